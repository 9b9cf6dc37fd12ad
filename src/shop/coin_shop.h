#pragma once
// What the gun shop and the vehicle shop do alike: they take presses on their 3D buttons only while no
// insufficient-coins panel is open, show stored counts on 3D texts and slide the panel in when coins are short.

#include <optional>

#include "platform/object/object_ref.h"
#include "platform/physics/physics_components.h"
#include "platform/tween/tween_components.h"
#include "platform/visual/visuals.h"

namespace toval {

class Engine;

namespace shop {

// What the press of this frame meets, by a ray from the main camera; nothing without a press, with the panel
// open, or when the ray meets nothing.
std::optional<ColliderHit> shopPress(Engine& engine);

void setShown(const ObjectRef& object, bool shown);
void showCount(const Ref<Text3D>& text, int count);

// The panel slides in and the shops and their ring stop taking presses until it is closed.
void openNoCoinPanel(const Ref<MoveTween>& panel);

// The position tween of the panel object, looked up once.
Ref<MoveTween> panelTween(const ObjectRef& panel);

}  // namespace shop
}  // namespace toval
