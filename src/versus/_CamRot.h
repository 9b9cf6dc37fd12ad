#pragma once
// The computer archer, on its aiming pivot: it picks a random target, turns smoothly towards it, and once
// its line of sight meets exactly that target it aims a little higher and looses an arrow a second later.
// The end of any arrow's flight makes it pick again (a shot still waiting is then not loosed), and so does a
// target it has not had in sight for a while (a screen may hide it for good). It stops when the level is
// decided. Its arrows leave the player's cameras alone: no cut to the follow camera, no slow motion, no aim
// put back at the end of their flight. It aims off against the level's wind.

#include <optional>
#include <vector>

#include "platform/object/script.h"
#include "platform/physics/physics_components.h"

namespace toval {

class _CamRot : public Script {
public:
    static constexpr size_t kBowChild = 4;
    static constexpr float kShotDelay = 1.0f;  // game seconds from sighting the target to the arrow
    static constexpr float kSpawnLift = 0.3f;
    // The aim is raised above the target's centre by a random height in this range (units).
    static constexpr float kAimRiseMin = 0.4f;
    static constexpr float kAimRiseMax = 1.0f;
    // Far beyond any range: the line of sight has no end a level could reach.
    static constexpr float kSightRange = 10000.0f;
    // Game seconds turned to its pick (within the angle, degrees) without the target in sight before it
    // picks another.
    static constexpr float kGiveUpAfter = 3.0f;
    static constexpr float kFacingWithin = 2.0f;

    inline static bool isSystemReady = false;
    inline static bool isGotTarget = false;

    float minimumX = -360.0f;
    float maximumX = 360.0f;
    float minimumY = -60.0f;
    float maximumY = 60.0f;
    std::vector<ObjectRef> targetObjs;
    ObjectRef sourceObj;
    ObjectRef arrow;  // template; it carries arrowScriptAI
    ObjectRef arrowGO;
    Quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::optional<ColliderHit> hitInfo;
    ObjectRef tempTarget;
    ObjectRef gameManager;

    static void describe(ClassBuilder<_CamRot>& c);

    void firstFrame() override;
    void everyFrame() override;
    void physicsStep() override;

    // An arrow's flight has ended: pick again, and turn again.
    static void rearm();

private:
    static bool levelDecided();
    void pickTarget();
    void giveUpAHiddenTarget();
    Vec3 intoTheWind(const Vec3& aim) const;
    Sequence waitForArrowShoot();

    double facingSince_ = 0.0;
    ObjectRef givenUp_;  // the target last given up, not picked again while there is another
};

}  // namespace toval
