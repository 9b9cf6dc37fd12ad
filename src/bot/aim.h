#pragma once
// The geometry of a shot as the level bot sees it: the aiming camera's angles for a direction, and where an
// arrow leaves the bow, so that the aim can be solved for a point the arrow must pass through.

#include "platform/math/euler.h"

namespace toval {

// The aiming camera's local Euler x and y in degrees: a positive pitch looks down, yaw 90 looks along +x.
struct AimAngles {
    float pitch = 0.0f;
    float yaw = 0.0f;
};

// The angles of a view along `direction` (need not be unit length); pitch in (-90, 90), yaw in [0, 360).
AimAngles aimAnglesOf(const Vec3& direction);
// The unit direction the camera looks along (and an arrow launched with these angles flies along).
Vec3 aimDirection(const AimAngles& angles);
// The shortest turn from `from` to `to` in degrees, within (-180, 180].
float turnBetween(float from, float to);

// Where an arrow starts for a given aim: the bow sits at a fixed offset in the camera's own space and the
// arrow is spawned `lift` units above it.
struct LaunchGeometry {
    Vec3 camera{0.0f};     // the camera's world position
    Vec3 bowOffset{0.0f};  // the bow in the camera's own space (units)
    float lift = 0.0f;     // world units up from the bow

    Vec3 start(const AimAngles& angles) const;
    // The aim whose arrow line passes through `point`.
    AimAngles aimThrough(const Vec3& point) const;
};

class BowGesture;
// The launch geometry of the shot controller's aiming camera and bow as they stand.
LaunchGeometry launchGeometryOf(const BowGesture& controller);

// Game seconds a bow is held before a release: the draw and its animation.
inline constexpr float kDrawSeconds = 1.6f;
// Whether a bow held since game time `pressedAt` is drawn far enough to loose an arrow at `now`.
bool readyToLoose(const BowGesture& controller, float pressedAt, float now);

}  // namespace toval
