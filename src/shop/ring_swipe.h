#pragma once
// How a shop ring reads a swipe and turns. Once a swipe is long enough only its direction counts: within 30
// degrees of an axis it is that way, between two axes it is nothing.

#include <optional>
#include <string_view>

#include "platform/math/euler.h"
#include "platform/physics/physics_components.h"

namespace toval {

class SceneObject;

namespace shop {

enum class Swipe { none, up, down, left, right };

// The unit direction from press to release (zero when they are the same point).
Vec2 swipeDirection(Vec2 press, Vec2 release);
Swipe classifySwipe(Vec2 direction);
// "up swipe", "down swipe", "left swipe", "right swipe"; empty for none.
std::string_view swipeLogLine(Swipe swipe);

// The ring's next target: level, at the yaw of its last target plus `degrees`, so that however quickly the
// swipes come the ring comes to rest on a stand.
Quat turnedBy(const Quat& lastTarget, float degrees);
// Moves the ring a share of the way (frame time x 20, at most all of it) towards `target`, the short way round.
void settleTowards(SceneObject& ring, const Quat& target, float frameTime);

// What the ray from the main camera through `pixel` meets first within `reach`, triggers skipped.
std::optional<ColliderHit> castFromMainCamera(Engine& engine, Vec2 pixel, float reach);

}  // namespace shop
}  // namespace toval
