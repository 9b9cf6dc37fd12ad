#pragma once
// The shot controller: turns a hold above the shooting line into a drawn bow and a release into an arrow
// launched along the aiming camera. It owns the level flags every level script consults, and pauses a level
// the player can no longer see.

#include <string>

#include "shot/bow_gesture.h"

namespace toval {

class shooot : public BowGesture {
public:
    enum class GameStates { menu = 0, game = 1, gameOver = 2 };

    // Pointer heights at or below this (pixels from the bottom) leave the controls at the bottom alone.
    static constexpr float kShootingLine = 200.0f;

    inline static bool isLevelCompleted = false;
    inline static bool isLevelfailed = false;
    inline static bool isPaused = false;

    ObjectRef pauseButton;
    ObjectRef TovalHand;
    GameStates gameState = GameStates::game;
    bool handAnimOn = false;
    std::string checkStr;

    shooot() : BowGesture({.shootingLine = kShootingLine}) {}

    static void describe(ClassBuilder<shooot>& c);

    void firstFrame() override;
    void everyFrame() override;
    void focusChanged(bool focused) override;
    void pauseChanged(bool paused) override;

    bool levelCompleted() const override { return isLevelCompleted; }
    bool levelFailed() const override { return isLevelfailed; }
    bool inputBlocked() const override { return BowGesture::inputBlocked() || isPaused; }

protected:
    void reached(GestureStage stage) override;

private:
    void pauseUnseen();
};

}  // namespace toval
