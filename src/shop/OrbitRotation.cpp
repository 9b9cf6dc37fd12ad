#include "shop/OrbitRotation.h"

#include <algorithm>

#include "navigation/keys/keys.h"
#include "platform/camera/camera.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/object/class_registry.h"
#include "platform/physics/physics_components.h"
#include "platform/prefs/pref_store.h"
#include "platform/time/time.h"
#include "platform/ui/ui_system.h"
#include "shop/shop_items.h"

namespace toval {

void OrbitRotation::describe(ClassBuilder<OrbitRotation>& c) {
    c.field("coinsTxt", &OrbitRotation::coinsTxt).op("onClick", &OrbitRotation::onClick);
}

TOVAL_SCRIPT(OrbitRotation);

void OrbitRotation::firstFrame() {
    _rot = sceneObject().rotation();
}

void OrbitRotation::everyFrame() {
    if (coinsTxt) coinsTxt->text = "available Coins : " + std::to_string(prefs().getInt(keys::kCoins));
    if (input().pointerDown()) press();
    if (input().pointerUp()) release();
    settle();
}

void OrbitRotation::onClick() {
    const UiSystem* ui = uiOf(engine());
    const SceneObject* pressed = ui ? ui->pressedControl() : nullptr;
    if (!pressed) return;
    if (pressed->name() == "Home")
        loadScene(scenes::kMainPage);
    else if (pressed->name() == "Next")
        loadScene(scenes::kModePage);
}

void OrbitRotation::press() {
    firstPressPos = input().pointerPosition();
    const Camera* camera = Camera::findMain(engine());
    const PhysicsSystem* physics = physicsOf(engine());
    if (!camera || !physics) return;
    const std::optional<ColliderHit> hit = physics->raycast(camera->rayThroughPixel(firstPressPos), shop::kPressReach);
    if (hit && hit->object().name() == kHomeObject) {
        log("left");
        loadScene(scenes::kCarouselMenu);
    }
}

// Only the direction counts: within 30 degrees of an axis it is that way, between two axes it is nothing.
void OrbitRotation::release() {
    secondPressPos = input().pointerPosition();
    const Vec2 swipe = secondPressPos - firstPressPos;
    currentSwipe = glm::length(swipe) > 0.0f ? glm::normalize(swipe) : Vec2(0.0f);
    const bool upright = currentSwipe.x > -kDeadBand && currentSwipe.x < kDeadBand;
    const bool level = currentSwipe.y > -kDeadBand && currentSwipe.y < kDeadBand;
    if (currentSwipe.y > 0 && upright) log("up swipe");
    if (currentSwipe.y < 0 && upright) log("down swipe");
    if (currentSwipe.x < 0 && level) {
        log("left swipe");
        turnBy(kStep);
    }
    if (currentSwipe.x > 0 && level) {
        log("right swipe");
        turnBy(-kStep);
    }
}

void OrbitRotation::turnBy(float degrees) {
    _rot = quatFromEuler({0.0f, sceneObject().localEuler().y + degrees, 0.0f});
}

// The target is taken the short way round: a ring that has turned past a full circle would otherwise spin
// almost all the way back to reach it.
void OrbitRotation::settle() {
    const Quat current = sceneObject().rotation();
    const Quat target = glm::dot(current, _rot) < 0.0f ? -_rot : _rot;
    const float t = std::clamp(time().frameTime() * kSmoothing, 0.0f, 1.0f);
    sceneObject().setRotation(glm::normalize(current * (1.0f - t) + target * t));
}

}  // namespace toval
