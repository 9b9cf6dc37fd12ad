/*
 * Converts between view directions and camera angles, and solves the aim for an arrow that starts
 * at the bow instead of the camera. launchGeometryOf takes a snapshot of camera and bow, on which
 * aimThrough alternates start and aimAnglesOf. readyToLoose stands apart: it checks the
 * controller's timers and the bow's animation.
 */
#include "bot/aim.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animator.h"
#include "shot/bow_gesture.h"

namespace toval {

namespace {
constexpr float kDegrees = 57.2957795f;
// Each pass moves the start by the change of the bow's place; three make it exact to float precision.
constexpr int kAimPasses = 3;
}  // namespace

AimAngles aimAnglesOf(const Vec3& direction) {
    const Vec3 d = glm::normalize(direction);
    // Rounding can push y just past 1, where asin gives NaN, hence the clamp.
    return {-std::asin(std::clamp(d.y, -1.0f, 1.0f)) * kDegrees, wrapDegrees(std::atan2(d.x, d.z) * kDegrees)};
}

Vec3 aimDirection(const AimAngles& angles) {
    return quatFromEuler({angles.pitch, angles.yaw, 0.0f}) * Vec3(0, 0, 1);
}

float turnBetween(float from, float to) {
    const float turn = wrapDegrees(to - from);
    // From 10 to 350 the wrapped turn is 340, which becomes -20.
    return turn > 180.0f ? turn - 360.0f : turn;
}

Vec3 LaunchGeometry::start(const AimAngles& angles) const {
    return camera + quatFromEuler({angles.pitch, angles.yaw, 0.0f}) * bowOffset + Vec3(0, lift, 0);
}

AimAngles LaunchGeometry::aimThrough(const Vec3& point) const {
    // The first guess aims from the camera itself; turning the camera also moves the bow, so each
    // pass aims again from the start the last angles give.
    AimAngles angles = aimAnglesOf(point - camera);
    for (int pass = 0; pass < kAimPasses; ++pass) {
        const AimAngles next = aimAnglesOf(point - start(angles));
        // Settled: every further pass would give these very bits again.
        if (sameBits(next, angles)) break;
        angles = next;
    }
    return angles;
}

LaunchGeometry launchGeometryOf(const BowGesture& controller) {
    const SceneObject& camera = controller.aimCam->sceneObject();
    const SceneObject* bow = camera.child(BowGesture::kBowChild);
    LaunchGeometry geometry;
    geometry.camera = camera.position();
    // Undoing the camera's rotation makes the offset valid for any aim that start() tries.
    geometry.bowOffset = bow ? glm::inverse(camera.rotation()) * (bow->position() - camera.position()) : Vec3(0.0f);
    geometry.lift = BowGesture::kSpawnLift;
    return geometry;
}

bool readyToLoose(const BowGesture& controller, float pressedAt, float now) {
    if (!controller._isOverReady || now - pressedAt < kDrawSeconds) return false;
    if (now - controller._tempTimeCount <= BowGesture::kReleaseDelay) return false;
    const SceneObject* bow = controller.aimCam->sceneObject().child(BowGesture::kBowChild);
    const Animator* animator = bow ? bow->get<Animator>() : nullptr;
    // A normalized time above 1 means the draw animation has played through once.
    return animator && animator->isInState("BowString") && animator->normalizedTime() > 1.0f;
}

}  // namespace toval
