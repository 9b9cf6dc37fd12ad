/*
 * Both trigger events pass through onTheRing and end in show, which switches the details and runs
 * the fade forward or backward.
 */
#include "shop/ShowDetails.h"

#include "platform/object/class_registry.h"
#include "platform/tween/tween_components.h"

namespace toval {

TOVAL_SCRIPT(ShowDetails);

namespace {

// Only direct children of the ring count; a collider deeper inside an item, or one without a
// parent, is ignored.
bool onTheRing(const SceneObject& object) {
    return object.parent() && object.parent()->name() == ShowDetails::kRing;
}

}  // namespace

void ShowDetails::triggerEntered(Component& other) {
    SceneObject& item = other.sceneObject();
    if (onTheRing(item)) show(item, true);
}

void ShowDetails::triggerLeft(Component& other) {
    SceneObject& item = other.sceneObject();
    log("NAMEEEEEEEEEEEEEEEEEEEE::::::::::" + item.name());
    if (onTheRing(item)) show(item, false);
}

// An item without a details group or without a fade simply has less to show.
void ShowDetails::show(SceneObject& item, bool shown) {
    // The details must be the item's first child.
    if (SceneObject* details = item.child(0)) details->setActive(shown);
    if (auto* fade = item.get<FadeTween>()) {
        if (shown)
            fade->playForward();
        else
            fade->playBackward();
    }
}

}  // namespace toval
