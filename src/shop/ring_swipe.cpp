#include "shop/ring_swipe.h"

#include <algorithm>

#include "platform/camera/camera.h"
#include "platform/object/scene_object.h"

namespace toval::shop {

namespace {
constexpr float kDeadBand = 0.5f;    // of the cross component of a unit swipe
constexpr float kSmoothing = 20.0f;  // share of the way per second of frame time
}  // namespace

Vec2 swipeDirection(Vec2 press, Vec2 release) {
    const Vec2 swipe = release - press;
    return glm::length(swipe) > 0.0f ? glm::normalize(swipe) : Vec2(0.0f);
}

Swipe classifySwipe(Vec2 direction) {
    const bool upright = direction.x > -kDeadBand && direction.x < kDeadBand;
    const bool level = direction.y > -kDeadBand && direction.y < kDeadBand;
    if (direction.y > 0 && upright) return Swipe::up;
    if (direction.y < 0 && upright) return Swipe::down;
    if (direction.x < 0 && level) return Swipe::left;
    if (direction.x > 0 && level) return Swipe::right;
    return Swipe::none;
}

std::string_view swipeLogLine(Swipe swipe) {
    switch (swipe) {
        case Swipe::up:
            return "up swipe";
        case Swipe::down:
            return "down swipe";
        case Swipe::left:
            return "left swipe";
        case Swipe::right:
            return "right swipe";
        case Swipe::none:
            break;
    }
    return {};
}

Quat turnedBy(const Quat& lastTarget, float degrees) {
    return quatFromEuler({0.0f, eulerFromQuat(lastTarget).y + degrees, 0.0f});
}

// A ring that has turned past half a circle would otherwise spin almost all the way back to its target.
void settleTowards(SceneObject& ring, const Quat& target, float frameTime) {
    const Quat current = ring.rotation();
    const Quat near = glm::dot(current, target) < 0.0f ? -target : target;
    const float t = std::clamp(frameTime * kSmoothing, 0.0f, 1.0f);
    ring.setRotation(glm::normalize(current * (1.0f - t) + near * t));
}

std::optional<ColliderHit> castFromMainCamera(Engine& engine, Vec2 pixel, float reach) {
    const Camera* camera = Camera::findMain(engine);
    const PhysicsSystem* physics = physicsOf(engine);
    if (!camera || !physics) return std::nullopt;
    return physics->raycast(camera->rayThroughPixel(pixel), reach);
}

}  // namespace toval::shop
