#pragma once
// What the targets share: how they know an arrow, and what a burst does to the arrow and the follower
// that carries the target along a path.

#include "platform/object/collision.h"
#include "platform/object/scene_object.h"

namespace toval {

// Any arrow, spent or not.
bool isArrow(const SceneObject* other);
// An arrow that has not yet spent its effect on a target ("ArrowTag").
bool isFreshArrow(const SceneObject* other);
// The arrow goes in 4 s; until then it is let go (no constraints, under gravity) and pushed on along its
// own x axis (a force of 1000 for one physics step), out of the burst.
void knockArrowAway(SceneObject& arrow);
// A burst target riding on a bird's path follower stops the follower and its tweens.
void stopCarryingFollower(SceneObject& target);
// What every struck figure does: its "FallTrigger", blood where the arrow struck `part`, and the blood and
// the arrow held by the figure's child 0, so that they fall with it.
void strikeFigure(const SceneObject& part, SceneObject& figure, SceneObject& arrow, const Collision& collision,
                  const SceneObject* bloodSpray);

}  // namespace toval
