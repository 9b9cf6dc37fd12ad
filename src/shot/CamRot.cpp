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

void CamRot::everyFrame() {
    const Input& pointer = input();
    const Vec3 position(pointer.pointerPosition(), 0.0f);
    SceneObject& camera = sceneObject();
    if (pointer.pointerHeld() && !pointer.pointerDown() && !shooot::isLevelfailed && !shooot::isLevelCompleted &&
        !shooot::isPaused) {
        const float speed = MouseSpeed * playerSpeedFactor_;
        camera.rotate({1, 0, 0}, -speed * (position.y - m_v3MousePosition.y), Frame::Local);
        camera.orbit(camera.position(), {0, 1, 0}, speed * (position.x - m_v3MousePosition.x));
        isScreenTouched = true;
    }
    if (pointer.pointerUp()) isScreenTouched = false;
    m_v3MousePosition = position;
    const Vec3 angles = camera.euler();
    camera.setRotation(quatFromEuler(
        {ClampAngle(angles.x, minimumY, maximumY), ClampAngle(angles.y, minimumX, maximumX), angles.z}));
    if (pointer.keyHeld("back") && !isScreenTouched) shooot::isPaused = true;
}

float CamRot::ClampAngle(float angle, float min, float max) {
    if (angle < 90.0f || angle > 270.0f) {
        if (angle > 180.0f) angle -= 360.0f;
        if (min > 180.0f) min -= 360.0f;
        if (max > 180.0f) max -= 360.0f;
    }
    const float clamped = glm::clamp(angle, min, max);
    return clamped < 0.0f ? clamped + 360.0f : clamped;
}

}  // namespace toval
