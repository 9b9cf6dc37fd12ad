#pragma once
// The player's shot controller in the computer-archer levels: the bow's gesture machine run every physics
// step, releases first, without a shooting line or a pause. It owns the two result flags of these levels.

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

    bool levelCompleted() const override { return isAILevelCompleted; }
    bool levelFailed() const override { return isAILevelfailed; }

protected:
    void reached(GestureStage stage) override;

private:
    // A frame without a physics step keeps its press and release for the next step, so none is lost.
    long steppedFrame_ = -1;
    bool pressWaiting_ = false;
    bool releaseWaiting_ = false;
};

}  // namespace toval
