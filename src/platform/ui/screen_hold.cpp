#include "platform/ui/screen_hold.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <nlohmann/json.hpp>

#include "platform/camera/camera.h"
#include "platform/object/scene_object.h"

namespace toval {

void ScreenHold::describe(ClassBuilder<ScreenHold>& c) {
    c.field("laidOutFor", &ScreenHold::laidOutFor)
        .extra({"to"}, [](ScreenHold& hold, const nlohmann::json& data, FieldReader&) {
            return data.contains("to") ? readScreenPoint(hold.to, data["to"]) : std::string();
        });
}

void ScreenHold::place() {
    SceneObject& holder = sceneObject();
    const Camera* camera = nullptr;
    for (const SceneObject* at = &holder; at && !camera; at = at->parent()) camera = at->get<Camera>();
    const Vec2 screen = camera ? camera->screenSize() : Vec2(0.0f);
    const float shorter = std::min(screen.x, screen.y);
    const float laidOutShorter = std::min(laidOutFor.x, laidOutFor.y);
    if (shorter <= 0.0f || laidOutShorter <= 0.0f) return;
    // The camera's field of view spans the shorter side, so a part at depth z lies z * tan(fov / 2) * (its
    // offset from the centre in half shorter sides) off the line of sight. How much further than on the laid-out
    // screen the point `to` lies from the centre, in those terms, is how far each part follows it.
    const Vec2 further = sideOf(to) * std::tan(glm::radians(camera->fieldOfView) * 0.5f) *
                         (screen / shorter - laidOutFor / laidOutShorter);
    const SceneObject& eye = camera->sceneObject();
    for (size_t i = 0; i < holder.childCount(); ++i) {
        SceneObject& part = *holder.child(i);
        if (i == laidOut_.size()) laidOut_.push_back({part.localPosition(), part.localRotation()});
        part.setLocalPosition(laidOut_[i].position);
        part.setLocalRotation(laidOut_[i].rotation);
        const Vec3 seen = eye.toLocal(part.position());
        const Vec3 from = glm::normalize(part.position() - eye.position());
        const Vec3 to = glm::normalize(eye.toWorld(seen + Vec3(further * seen.z, 0.0f)) - eye.position());
        const Vec3 axis = glm::cross(from, to);
        // On the laid-out shape, and wherever the turn is too small to show, the parts stay as the data put them.
        if (glm::length(axis) < 1e-6f) continue;
        const Quat turn = glm::angleAxis(std::acos(std::clamp(glm::dot(from, to), -1.0f, 1.0f)), glm::normalize(axis));
        part.setPosition(eye.position() + turn * (part.position() - eye.position()));
        part.setRotation(turn * part.rotation());
    }
}

}  // namespace toval
