#pragma once
// The game's angle convention: y-up, left-handed world; Euler angles (x, y, z) in degrees are applied as
// roll about z first, then pitch about x, then yaw about y. A positive pitch looks down, yaw +90 turns
// the view from +z to +x. Angles read back from a rotation lie in [0, 360).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace toval {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

// Rotation from Euler angles in degrees.
Quat quatFromEuler(const Vec3& degrees);

// Euler angles in degrees, each in [0, 360), of a rotation.
Vec3 eulerFromQuat(const Quat& rotation);

// An angle in degrees mapped into [0, 360).
float wrapDegrees(float degrees);

// Rotation of `degrees` about `axis` (need not be unit length).
Quat quatAngleAxis(float degrees, const Vec3& axis);

// Rotation that looks along `forward` (+z of the rotated frame) with `up` as close to +y as it can be.
Quat quatLookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));

}  // namespace toval
