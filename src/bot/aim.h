#pragma once
// The geometry of a shot as the level bot sees it: the aiming camera's angles for a direction, and where an
// arrow leaves the bow, so that the aim can be solved for a point the arrow must pass through.

#include <cstring>
#include <type_traits>

#include "platform/math/euler.h"

namespace toval {

// The aiming camera's local Euler x and y in degrees: a positive pitch looks down, yaw 90 looks along +x.
struct AimAngles {
    float pitch = 0.0f;
    float yaw = 0.0f;
};

// Whether two values of plain floats are the same to the bit: an iteration that gives back its input has
// settled, and so will every further pass (0.0 and -0.0 are not the same here).
template <class T>
bool sameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % sizeof(float) == 0, "floats only, no padding");
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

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
