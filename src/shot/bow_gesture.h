#pragma once
// The gesture machine of the player's bow, shared by the shot controllers: a hold above the shooting line
// starts a clock, after the draw delay the bow is drawn, and a release once the draw animation has played
// through looses an arrow along the aiming camera and counts the shot on the level's judge. Each controller
// runs the three blocks when and in the order it likes, says which flags block input, and marks the stages.

#include <optional>
#include <vector>

#include "platform/camera/camera.h"
#include "platform/object/field_codec.h"
#include "platform/object/script.h"

namespace toval {

// The points of a gesture a controller may mark (a stage marker, a log line, the pause button).
enum class GestureStage {
    held,               // every held frame that may draw
    clockStarted,       // the hold clock started
    drawBegun,          // the bow is drawn
    pressAccepted,      // a press in the shooting area
    released,           // every release
    releaseAccepted,    // a release that may fire
    drawPlayedThrough,  // ... with the draw animation played through
    aboutToFire,        // ... and held long enough: the arrow goes now
    fired,              // the arrow is off and counted
    releaseDone,        // the end of every accepted release, before the bow goes back
};

struct GestureRules {
    std::optional<float> shootingLine;  // holds and presses count only above this pointer height (pixels)
};

class BowGesture : public Script {
public:
    static constexpr float kDrawDelay = 0.8f;
    static constexpr float kReleaseDelay = 0.7f;
    static constexpr float kZoomStep = 0.5f;
    static constexpr float kSpawnLift = 0.3f;
    static constexpr size_t kBowChild = 4;
    // Loosed arrows stay where they strike, but a scene holds only so many bodies (512): the most a scene may
    // ask to keep standing, leaving room for the scene's own.
    static constexpr int kMostArrowsKeptStanding = 400;

    ObjectRef arrow;  // template; it carries an arrow flight
    Ref<Camera> aimCam;
    Ref<Camera> arrowCam;
    Ref<Camera> targetCam;
    ObjectRef risingText;
    ObjectRef crossHair;
    ObjectRef arrowGO;
    bool isShooting = false;
    bool isDrawingBow = false;
    SoundClip drawBow;
    SoundClip releaseBow;
    SoundClip fanfare;
    float fovMax = 60.0f;
    float fovMin = 50.0f;
    float fovAkt = 0.0f;
    // Past this many loosed arrows, a new one takes the place of the oldest, so the range never stops shooting.
    int arrowsKeptStanding = 200;
    float windSpeed = 0.0f;  // the strength of the level's wind as it blows now (LevelWind keeps it)
    int arrowCount = 0;
    int level = 0;
    int distance = 0;
    std::vector<int> distances{-5, -5, -5, -5};
    ObjectRef scoreManagerObj;
    double _tempTimeCount = 0.0;
    bool _isOnceShoot = false;
    bool _isOverReady = false;
    bool _isDownReady = false;
    bool _isUpReady = false;

    // How far the held press has drawn the bow, for the player to see it coming: from 0 at the press, 0.5
    // when the bow starts drawing, to 1 when a release looses the arrow; nothing while no press draws.
    std::optional<float> drawProgress() const;

    void loadMainMenu();
    void Shooting(bool Shooting) { isShooting = Shooting; }

    // The level flags this controller answers to: a set flag stops holds, presses and shots.
    virtual bool levelCompleted() const = 0;
    virtual bool levelFailed() const = 0;
    virtual bool inputBlocked() const { return levelFailed() || levelCompleted(); }

protected:
    explicit BowGesture(GestureRules rules) : rules_(rules) {}

    // The first-frame steps of every controller: idle, nothing drawn, the aiming camera on, the judge found.
    void readyGesture();
    void holdBlock();
    void pressBlock();
    void releaseBlock();
    // The player has gone (the app lost the focus or went to the background): a drawn bow goes back
    // unloosed, and the next hold starts afresh.
    void letGoOfTheBow();

    virtual void reached(GestureStage stage) { (void)stage; }

private:
    bool inShootingArea() const;
    bool touchOnAControl() const;
    bool sightShown() const;
    SceneObject* bow() const;
    void setBowTrigger(const char* trigger) const;
    void makeRoomForAnArrow();
    void fireArrow();
    void prepareArrows();

    GestureRules rules_;
    std::vector<ObjectRef> arrowsLoosed_;  // the latest arrowsKeptStanding, oldest at `oldestArrow_`
    size_t oldestArrow_ = 0;
};

}  // namespace toval
