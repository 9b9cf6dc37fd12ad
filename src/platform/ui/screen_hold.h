#pragma once
// Things held in front of a camera, as the bow in the archer's hands, that keep their place on the screen
// whatever its shape.

#include <vector>

#include "platform/math/euler.h"
#include "platform/object/class_registry.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widgets.h"

namespace toval {

// Turns the parts its object holds about the camera above it, so that on any screen each keeps the place it
// has on a screen `laidOutFor` pixels large, counted from the screen point `to` in the screen's shorter side,
// as a read-out pinned there does: on a squarer screen the bow stays as clear of the corner's read-outs, held
// upright it stays in the corner. Turned rather than slid across, the parts look on the screen as they do
// laid out, at the same size; the object itself keeps its place (the arrow leaves from it). Nothing else may
// move the parts.
class ScreenHold final : public KeptInSet<ScreenHold, &UiSystem::holds> {
public:
    static constexpr const char* kClassName = "ScreenHold";

    ScreenPoint to = ScreenPoint::Centre;
    Vec2 laidOutFor{1280, 720};

    static void describe(ClassBuilder<ScreenHold>& c);
    // Puts the parts where the screen as it is now wants them.
    void place();

private:
    struct Pose {
        Vec3 position;
        Quat rotation;
    };
    std::vector<Pose> laidOut_;  // each part's own place as the data lays it out, by child number
};

}  // namespace toval
