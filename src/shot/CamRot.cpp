#include "shot/CamRot.h"

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/object/class_registry.h"
#include "shot/aim_speed.h"
#include "shot/shooot.h"

namespace toval {

void CamRot::describe(ClassBuilder<CamRot>& c) {
    c.field("MouseSpeed", &CamRot::MouseSpeed)
        .field("minimumX", &CamRot::minimumX)
        .field("maximumX", &CamRot::maximumX)
        .field("minimumY", &CamRot::minimumY)
        .field("maximumY", &CamRot::maximumY);
}

TOVAL_SCRIPT(CamRot);

void CamRot::firstFrame() {
    m_v3MousePosition = Vec3(input().pointerPosition(), 0.0f);
    isScreenTouched = false;
    playerSpeedFactor_ = float(storedAimSpeedPercent(prefs(), engine().log())) / 100.0f;
}

float CamRot::dragSpeed() const {
    return MouseSpeed * playerSpeedFactor_;
}

void CamRot::everyFrame() {
    const Input& pointer = input();
    const Vec3 position(pointer.pointerPosition(), 0.0f);
    SceneObject& camera = sceneObject();
    // A press turns from where it went down, so a quick drag that moves on its first frame is not lost and a
    // finger landing far from the last one does not jerk the view.
    const Vec3 from = pointer.pointerDown() ? Vec3(pointer.pressPosition(), 0.0f) : m_v3MousePosition;
    if (pointer.pointerHeld() && !shooot::isLevelfailed && !shooot::isLevelCompleted && !shooot::isPaused) {
        camera.rotate({1, 0, 0}, -dragSpeed() * (position.y - from.y), Frame::Local);
        camera.orbit(camera.position(), {0, 1, 0}, dragSpeed() * (position.x - from.x));
        isScreenTouched = true;
    }
    if (pointer.pointerUp()) isScreenTouched = false;
    m_v3MousePosition = position;
    const Vec3 angles = camera.euler();
    camera.setRotation(
        quatFromEuler({ClampAngle(angles.x, minimumY, maximumY), ClampAngle(angles.y, minimumX, maximumX), angles.z}));
    // A press of the back key pauses a running level; the one that resumes the paused dialog (which may run
    // before this script in the frame) must not pause it again.
    if (pointer.keyDown("back") && !isScreenTouched && !pausedLastFrame_) shooot::isPaused = true;
    pausedLastFrame_ = shooot::isPaused;
}

float CamRot::ClampAngle(float angle, float min, float max) {
    // With limits -60 and 60, an angle of 280 becomes -80, is clamped to -60 and returns as 300.
    if (angle < 90.0f || angle > 270.0f) {
        if (angle > 180.0f) angle -= 360.0f;
        if (min > 180.0f) min -= 360.0f;
        if (max > 180.0f) max -= 360.0f;
    }
    const float clamped = glm::clamp(angle, min, max);
    return clamped < 0.0f ? clamped + 360.0f : clamped;
}

}  // namespace toval
