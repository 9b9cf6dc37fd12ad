#pragma once
// A player who shoots at given points through the pointer alone: for each aim in turn it waits until the
// shot controller is free, presses above the shooting line, drags the aiming camera until the arrow's line
// passes through the point, holds until the bow is drawn and lets go. It does not lead moving targets.

#include <functional>
#include <string>
#include <vector>

#include "bot/aim.h"
#include "platform/camera/camera.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_driver.h"
#include "platform/time/time.h"
#include "shot/CamRot.h"
#include "shot/shooot.h"

namespace toval::test {

class AimedShots : public InputDriver {
public:
    struct Aim {
        // Constructed, not aggregate: gcc 12 at -O2 takes an aggregate's string in a table of cases for
        // uninitialised.
        Aim(std::string object, Vec3 offset = Vec3(0.0f)) : object(std::move(object)), offset(offset) {}
        std::string object;  // a scene path; the point is its world position plus `offset`
        Vec3 offset;
    };

    explicit AimedShots(std::vector<Aim> aims) : aims_(std::move(aims)) {}

    // Told of each arrow as it is launched (before its flight has touched anything).
    std::function<void(SceneObject& arrow)> onLaunch;
    int fired() const { return fired_; }
    std::optional<std::string> result() const override { return std::nullopt; }

    void drive(Engine& engine, double) override {
        shooot* controller = nullptr;
        engine.forEach<shooot>([&](shooot& found) { controller = &found; });
        if (!controller || engine.time().frameCount() == 0) return;
        Input& input = engine.input();
        const float now = engine.time().time();
        if (released_) {
            if (controller->isShooting && controller->arrowGO) {
                released_ = false;
                ++fired_;
                if (onLaunch) onLaunch(*controller->arrowGO);
            }
            return;
        }
        if (!holding_) {
            if (next_ >= aims_.size() || controller->isShooting || !controller->aimCam->enabled()) return;
            input.pointerPress({float(engine.screenWidth()) * 0.5f, float(engine.screenHeight()) * 0.6f});
            holding_ = true;
            pressedAt_ = now;
            return;
        }
        const SceneObject* target = engine.findPath(aims_[next_].object);
        if (!target) return;
        const AimAngles wanted = launchGeometryOf(*controller).aimThrough(target->position() + aims_[next_].offset);
        SceneObject& camera = controller->aimCam->sceneObject();
        const AimAngles current{turnBetween(0.0f, camera.localEuler().x), camera.localEuler().y};
        const float yaw = turnBetween(current.yaw, wanted.yaw);
        const float pitch = turnBetween(current.pitch, wanted.pitch);
        if (std::abs(yaw) < 0.02f && std::abs(pitch) < 0.02f && readyToLoose(*controller, pressedAt_, now)) {
            input.pointerRelease();
            holding_ = false;
            released_ = true;
            ++next_;
            return;
        }
        const float speed = camera.get<CamRot>()->dragSpeed();
        input.pointerMove(input.pointerPosition() + Vec2(yaw / speed, -pitch / speed));
    }

private:
    std::vector<Aim> aims_;
    size_t next_ = 0;
    bool holding_ = false;
    bool released_ = false;
    float pressedAt_ = 0.0f;
    int fired_ = 0;
};

}  // namespace toval::test
