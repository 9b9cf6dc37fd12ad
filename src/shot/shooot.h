#pragma once
// The shot controller: turns a hold above the shooting line into a drawn bow and a release into an arrow
// launched along the aiming camera. It owns the level flags every level script consults.

#include <string>
#include <vector>

#include "platform/camera/camera.h"
#include "platform/object/field_codec.h"
#include "platform/object/script.h"

namespace toval {

class shooot : public Script {
public:
    enum class GameStates { menu = 0, game = 1, gameOver = 2 };

    // Pointer heights at or below this (pixels from the bottom) leave the controls at the bottom alone.
    static constexpr float kShootingLine = 200.0f;
    static constexpr float kDrawDelay = 0.8f;
    static constexpr float kReleaseDelay = 0.7f;
    static constexpr float kZoomStep = 0.5f;
    static constexpr float kSpawnLift = 0.3f;
    static constexpr size_t kBowChild = 4;

    inline static bool isLevelCompleted = false;
    inline static bool isLevelfailed = false;
    inline static bool isPaused = false;

    ObjectRef arrow;
    Ref<Camera> aimCam;
    Ref<Camera> arrowCam;
    Ref<Camera> targetCam;
    ObjectRef risingText;
    ObjectRef crossHair;
    ObjectRef pauseButton;
    ObjectRef TovalHand;
    ObjectRef arrowGO;
    bool isShooting = false;
    bool isDrawingBow = false;
    SoundClip drawBow;
    SoundClip releaseBow;
    SoundClip fanfare;
    float fovMax = 60.0f;
    float fovMin = 50.0f;
    float fovAkt = 0.0f;
    float windSpeed = 0.0f;
    int arrowCount = 0;
    int level = 0;
    int distance = 0;
    std::vector<int> distances{-5, -5, -5, -5};
    ObjectRef scoreManagerObj;
    GameStates gameState = GameStates::game;
    float _tempTimeCount = 0.0f;
    bool _isOnceShoot = false;
    bool _isOverReady = false;
    bool _isDownReady = false;
    bool _isUpReady = false;
    bool handAnimOn = false;
    std::string checkStr;

    static void describe(ClassBuilder<shooot>& c);

    void firstFrame() override;
    void everyFrame() override;

    void loadMainMenu();
    void Shooting(bool Shooting);

private:
    static bool anyLevelFlag() { return isLevelfailed || isLevelCompleted || isPaused; }
    SceneObject* bow() const;
    void setBowTrigger(const char* trigger) const;
    void playSound(const SoundClip& clip) const;
    void holdBlock();
    void pressBlock();
    void releaseBlock();
    void fireArrow();
};

}  // namespace toval
