#pragma once
// A camera on a scene object: it looks along the object's +z with +y up. Every switched-on camera is drawn,
// in the order of `order` (lower first); the main camera is the one the scene marks "main".

#include <optional>

#include "platform/engine/component_set.h"
#include "platform/engine/engine.h"
#include "platform/math/euler.h"
#include "platform/object/class_registry.h"
#include "platform/object/component.h"

namespace toval {

class Engine;

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
};

class Camera;

// Keeps the scene's cameras, for the main-camera lookup and the renderer.
class CameraSystem final : public EngineSystem {
public:
    ComponentSet<Camera>& cameras() { return cameras_; }

private:
    ComponentSet<Camera> cameras_;
};

class Camera final : public KeptInSet<Camera, &CameraSystem::cameras> {
public:
    static constexpr const char* kClassName = "Camera";

    float fieldOfView = 60.0f;  // degrees across the shorter side of the camera's part of the screen
    float nearClip = 0.1f;
    float farClip = 500.0f;
    int order = 0;
    bool main = false;
    Vec4 viewport{0, 0, 1, 1};  // x, y, width, height as fractions of the screen

    static void describe(ClassBuilder<Camera>& c);

    // The vertical field of view the picture has, degrees: on a screen taller than wide, fieldOfView spans
    // its width, so that held upright the view keeps what it shows across.
    float verticalFieldOfView() const;
    // The ray from the camera through a screen point (pixels from the bottom-left).
    Ray rayThroughPixel(Vec2 pixel) const;
    // Where a world point appears on the screen, in pixels from the bottom-left; nothing when behind.
    std::optional<Vec2> pixelOf(const Vec3& world) const;

    // The switched-on camera marked main on an active object, else the first switched-on camera.
    static Camera* findMain(const Engine& engine);

    // The camera's part of the screen, pixels.
    Vec2 screenSize() const;
};

}  // namespace toval
