#pragma once

#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/draw_list.h"

namespace toval {

// The camera's viewport on a screen of `screen` pixels: x, y (bottom-left corner), width, height, pixels.
glm::vec4 viewportPixels(const CameraView& camera, glm::vec2 screen);

// World to OpenGL eye space. This is the one place where the game's left-handed world becomes OpenGL's
// right-handed frame: the camera's forward (+z) turns into OpenGL's -z.
glm::mat4 viewMatrix(const CameraView& camera);

// OpenGL clip space from eye space for a viewport of `aspect` = width / height.
glm::mat4 projectionMatrix(const CameraView& camera, float aspect);

// projection * view for the camera's viewport on a screen of `screen` pixels.
glm::mat4 viewProjection(const CameraView& camera, glm::vec2 screen);

struct Ray {
    glm::vec3 origin{0.0f};     // world, on the near plane
    glm::vec3 direction{0.0f};  // world, unit length
};

// The world ray through screen point `pixel` (origin bottom-left) for presses on 3D things.
Ray rayThroughPixel(const CameraView& camera, glm::vec2 pixel, glm::vec2 screen);

// Where world point `world` shows on screen, pixels with the origin bottom-left; nullopt behind the camera.
std::optional<glm::vec2> worldToScreen(const CameraView& camera, glm::vec3 world, glm::vec2 screen);

}  // namespace toval
