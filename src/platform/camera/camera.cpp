/*
 * Converts between screen pixels and world space for a camera, and picks the main camera of a
 * scene. Both conversions share screenSize() and verticalFieldOfView(), so they stay each other's
 * inverse; a change to one belongs in the other too.
 */
#include "platform/camera/camera.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/object/scene_object.h"

namespace toval {

void Camera::describe(ClassBuilder<Camera>& c) {
    c.field("fov", &Camera::fieldOfView)
        .field("near", &Camera::nearClip)
        .field("far", &Camera::farClip)
        .field("order", &Camera::order)
        .field("main", &Camera::main)
        .field("viewport", &Camera::viewport);
}

Vec2 Camera::screenSize() const {
    const Engine& e = engine();
    return {float(e.screenWidth()) * viewport.z, float(e.screenHeight()) * viewport.w};
}

float Camera::verticalFieldOfView() const {
    const Vec2 size = screenSize();
    // A wide or square view uses the field as it is; a width of zero would divide by zero below.
    if (size.y <= size.x || size.x <= 0.0f) return fieldOfView;
    // Tangents scale with the picture's sides, angles do not: 60 degrees on 1080x1920 gives 0.577
    // * 1.778 = 1.026, about 91.5 degrees vertically.
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f) * (size.y / size.x);
    return glm::degrees(2.0f * std::atan(tanHalf));
}

Ray Camera::rayThroughPixel(Vec2 pixel) const {
    const Vec2 size = screenSize();
    const Vec2 origin(float(engine().screenWidth()) * viewport.x, float(engine().screenHeight()) * viewport.y);
    // -1 to 1 across the camera's part of the screen; its middle gives 0, a ray straight along +z.
    const Vec2 ndc = (pixel - origin) / size * 2.0f - 1.0f;
    const float tanHalf = std::tan(glm::radians(verticalFieldOfView()) * 0.5f);
    const Vec3 local(ndc.x * tanHalf * (size.x / size.y), ndc.y * tanHalf, 1.0f);
    const SceneObject& object = sceneObject();
    return {object.position(), glm::normalize(object.rotation() * local)};
}

std::optional<Vec2> Camera::pixelOf(const Vec3& world) const {
    const SceneObject& object = sceneObject();
    const Vec3 local = glm::inverse(object.rotation()) * (world - object.position());
    // Points behind the camera or level with it have no pixel, and the divisions below need a
    // positive depth.
    if (local.z <= 1e-6f) return std::nullopt;
    const Vec2 size = screenSize();
    const float tanHalf = std::tan(glm::radians(verticalFieldOfView()) * 0.5f);
    const Vec2 ndc(local.x / (local.z * tanHalf * (size.x / size.y)), local.y / (local.z * tanHalf));
    const Vec2 origin(float(engine().screenWidth()) * viewport.x, float(engine().screenHeight()) * viewport.y);
    return origin + (ndc + 1.0f) * 0.5f * size;
}

Camera* Camera::findMain(const Engine& engine) {
    auto* system = engine.system<CameraSystem>();
    if (!system) return nullptr;
    Camera* first = nullptr;
    Camera* marked = nullptr;
    system->cameras().forEachLive([&](Camera& camera) {
        if (!first) first = &camera;
        // With several cameras marked, the first one met wins.
        if (camera.main && !marked) marked = &camera;
    });
    return marked ? marked : first;
}

}  // namespace toval
