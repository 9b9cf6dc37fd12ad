/*
 * Converts vectors, rotations and poses between glm and Bullet, copying values without changing
 * axes or units.
 */
#pragma once

#include <LinearMath/btTransform.h>

#include "platform/physics/physics_types.h"

namespace toval {

inline btVector3 toBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion toBt(const glm::quat& q) {
    // Bullet takes w last, while glm's constructor takes it first; mixing up the two orders would
    // give a different rotation without any error.
    return {q.x, q.y, q.z, q.w};
}
inline btTransform toBt(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(toBt(rotation), toBt(position));
}
inline btTransform toBt(const Pose& pose) {
    return toBt(pose.position, pose.rotation);
}

inline glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline glm::quat toGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
inline Pose toPose(const btTransform& t) {
    return {toGlm(t.getOrigin()), toGlm(t.getRotation())};
}

}  // namespace toval
