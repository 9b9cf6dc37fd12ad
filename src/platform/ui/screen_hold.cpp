#include "platform/ui/screen_hold.h"

#include <algorithm>
#include <cmath>

#include <glm/matrix.hpp>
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

glm::mat4 ScreenHold::lens() const {
    const Camera* camera = nullptr;
    for (const SceneObject* at = &sceneObject(); at && !camera; at = at->parent()) camera = at->get<Camera>();
    const Vec2 screen = camera ? camera->screenSize() : Vec2(0.0f);
    const float shorter = std::min(screen.x, screen.y);
    const float laidOutShorter = std::min(laidOutFor.x, laidOutFor.y);
    if (shorter <= 0.0f || laidOutShorter <= 0.0f) return glm::mat4(1.0f);
    // The field of view spans the shorter side, so a point at depth z shows (x / z) / tan(fov / 2) half shorter
    // sides off the centre. The point `to` lies further from the centre than on the laid-out screen by the
    // difference of the two shapes, in half shorter sides: the picture follows it when every point moves across
    // by that much of its depth (a shear along the line of sight, which keeps the perspective).
    const Vec2 further = sideOf(to) * std::tan(glm::radians(camera->fieldOfView) * 0.5f) *
                         (screen / shorter - laidOutFor / laidOutShorter);
    if (further == Vec2(0.0f)) return glm::mat4(1.0f);
    glm::mat4 shear(1.0f);
    shear[2][0] = further.x;
    shear[2][1] = further.y;
    const glm::mat4& eye = camera->sceneObject().worldMatrix();
    return eye * shear * glm::inverse(eye);
}

}  // namespace toval
