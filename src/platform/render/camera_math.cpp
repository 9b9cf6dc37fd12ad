/*
 * Turns a camera into matrices and maps points between screen and world. Both directions use the
 * same rounded viewport and the same combined matrix, so a ray through a pixel and the projection
 * of a point on it agree up to float precision.
 */
#include "platform/render/camera_math.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace toval {

glm::vec4 viewportPixels(const CameraView& camera, glm::vec2 screen) {
    // Both edges are rounded, not the size, so viewports sharing an edge leave no gap: split at
    // 0.3 on 101 pixels, they get 30 and 71.
    const glm::vec2 corner = glm::round(glm::vec2(camera.viewport.x, camera.viewport.y) * screen);
    const glm::vec2 far =
        glm::round(glm::vec2(camera.viewport.x + camera.viewport.z, camera.viewport.y + camera.viewport.w) * screen);
    return {corner, glm::max(far - corner, glm::vec2(1.0f))};
}

glm::mat4 viewMatrix(const CameraView& camera) {
    const glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), camera.position) * glm::mat4_cast(glm::normalize(camera.rotation));
    const glm::mat4 flipZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    return flipZ * glm::inverse(cameraToWorld);
}

glm::mat4 projectionMatrix(const CameraView& camera, float aspect) {
    // The limits keep far beyond near and the angle inside 0 to 180 degrees, where the projection
    // can be inverted.
    const float nearPlane = std::max(camera.nearPlane, 1e-4f);
    const float farPlane = std::max(camera.farPlane, nearPlane * 1.001f);
    const float fov = glm::radians(std::clamp(camera.fovY, 1.0f, 179.0f));
    return glm::perspectiveRH_NO(fov, std::max(aspect, 1e-4f), nearPlane, farPlane);
}

glm::mat4 viewProjection(const CameraView& camera, glm::vec2 screen) {
    const glm::vec4 vp = viewportPixels(camera, screen);
    return projectionMatrix(camera, vp.z / vp.w) * viewMatrix(camera);
}

Ray rayThroughPixel(const CameraView& camera, glm::vec2 pixel, glm::vec2 screen) {
    const glm::vec4 vp = viewportPixels(camera, screen);
    const glm::vec2 ndc = (pixel - glm::vec2(vp.x, vp.y)) / glm::vec2(vp.z, vp.w) * 2.0f - 1.0f;
    const glm::mat4 inverse = glm::inverse(viewProjection(camera, screen));
    // Depths -1 and 1 are OpenGL's near and far planes; each point needs its own division by w.
    const glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    const glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    const glm::vec3 origin = glm::vec3(nearPoint) / nearPoint.w;
    return {origin, glm::normalize(glm::vec3(farPoint) / farPoint.w - origin)};
}

std::optional<glm::vec2> worldToScreen(const CameraView& camera, glm::vec3 world, glm::vec2 screen) {
    const glm::vec4 clip = viewProjection(camera, screen) * glm::vec4(world, 1.0f);
    // At w = 0 the division fails, and a negative w would mirror a point behind the camera onto
    // the screen.
    if (clip.w <= 0.0f) return std::nullopt;
    const glm::vec4 vp = viewportPixels(camera, screen);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return glm::vec2(vp.x, vp.y) + (ndc * 0.5f + 0.5f) * glm::vec2(vp.z, vp.w);
}

}  // namespace toval
