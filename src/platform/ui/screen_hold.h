#pragma once
// Things held in front of a camera, as the bow in the archer's hands, that keep their place on the screen
// whatever its shape.

#include <glm/mat4x4.hpp>

#include "platform/math/euler.h"
#include "platform/object/class_registry.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widgets.h"

namespace toval {

// Draws what its object holds slid across the view of the camera above it, so that on any screen the picture
// of it keeps the place it has on a screen `laidOutFor` pixels large, counted from the screen point `to` in
// the screen's shorter side, as a read-out pinned there does: on a squarer screen the bow stays as clear of
// the corner's read-outs, held upright it stays in the corner. The picture is the laid-out one, at the same
// size and in the same perspective, moved whole (the camera's lens shifted for these parts alone); the parts
// themselves stay where the data puts them, so the arrow still leaves from the bow's place.
class ScreenHold final : public KeptInSet<ScreenHold, &UiSystem::holds> {
public:
    static constexpr const char* kClassName = "ScreenHold";

    ScreenPoint to = ScreenPoint::Centre;
    Vec2 laidOutFor{1280, 720};

    static void describe(ClassBuilder<ScreenHold>& c);
    // Where the world points of what it holds are drawn, for the screen as it is now: the identity on the
    // laid-out shape or without a camera above.
    glm::mat4 lens() const;
};

}  // namespace toval
