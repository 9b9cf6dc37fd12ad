#include "platform/math/euler.h"

#include <cmath>

namespace toval {

namespace {
constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;
}  // namespace

float wrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod of a tiny negative number plus 360 rounds to exactly 360.
    if (wrapped >= 360.0f) wrapped -= 360.0f;
    return wrapped;
}

Quat quatAngleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
}

Quat quatFromEuler(const Vec3& degrees) {
    const Quat yaw = glm::angleAxis(degrees.y * kDegToRad, Vec3(0, 1, 0));
    const Quat pitch = glm::angleAxis(degrees.x * kDegToRad, Vec3(1, 0, 0));
    // Most turns have no roll (every aim has none), and a turn by nothing is worth neither its sine nor its
    // product.
    if (degrees.z == 0.0f) return yaw * pitch;
    const Quat roll = glm::angleAxis(degrees.z * kDegToRad, Vec3(0, 0, 1));
    return yaw * pitch * roll;
}

Vec3 eulerFromQuat(const Quat& rotation) {
    // For R = Ry * Rx * Rz: m[1][2] = -sin(pitch), m[0][2] / m[2][2] give yaw, m[1][0] / m[1][1] give roll
    // (row, column). glm matrices are column-major, so m(row, col) is mat[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float sinPitch = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw = 0.0f;
    float roll = 0.0f;
    if (std::abs(sinPitch) < 0.99999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis, so put it all in yaw.
        yaw = std::atan2(-m[0][2], m[0][0]);
    }
    return Vec3(wrapDegrees(pitch * kRadToDeg), wrapDegrees(yaw * kRadToDeg), wrapDegrees(roll * kRadToDeg));
}

Quat quatLookRotation(const Vec3& forward, const Vec3& up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) return Quat(1, 0, 0, 0);
    const Vec3 f = forward / length;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f) r = Vec3(1, 0, 0);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

}  // namespace toval
