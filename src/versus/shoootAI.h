#pragma once
// The player's shot controller in the computer-archer levels: the bow's gesture machine run every physics
// step, releases first, without a shooting line or a pause. It owns the two result flags of these levels.

#include <optional>

#include "shot/bow_gesture.h"

namespace toval {

class shoootAI : public BowGesture {
public:
    enum class GameStates { menu = 0, game = 1, gameOver = 2 };

    inline static bool isAILevelCompleted = false;
    inline static bool isAILevelfailed = false;

    GameStates gameState = GameStates::game;

    shoootAI() : BowGesture({}) {}

    static void describe(ClassBuilder<shoootAI>& c);

    void firstFrame() override;
    void everyFrame() override;
    void physicsStep() override;
    void focusChanged(bool focused) override;
    void pauseChanged(bool paused) override;

    bool levelCompleted() const override { return isAILevelCompleted; }
    bool levelFailed() const override { return isAILevelfailed; }

protected:
    void reached(GestureStage stage) override;

private:
    void holdWhileAway();

    // These levels have no pause: while the app is without the focus or in the background, game time stands
    // still (the computer archer, the clock, the arrows) and afterwards runs on at the scale it had.
    bool unfocused_ = false;
    bool inBackground_ = false;
    std::optional<float> heldTimeScale_;
    // A frame without a physics step keeps its press and release for the next step, so none is lost.
    long steppedFrame_ = -1;
    bool pressWaiting_ = false;
    bool releaseWaiting_ = false;
};

}  // namespace toval
