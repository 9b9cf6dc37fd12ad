/*
 * Works on three levels: the part is struck, its topmost ancestor stops moving, and its direct
 * parent is destroyed.
 */
#include "targets/_SkullScript.h"

#include "platform/anim/animator.h"
#include "platform/object/class_registry.h"
#include "platform/tween/tween_components.h"
#include "targets/hits.h"

namespace toval {

TOVAL_SCRIPT(_SkullScript);

void _SkullScript::contactBegan(const Collision& collision) {
    SceneObject* arrow = collision.other.get();
    if (!isArrow(arrow)) return;
    log("iNSIDE Skull Fall Down");
    if (skullPart) spawn(*skullPart, sceneObject().position(), quatFromEuler({-90.0f, 0.0f, 0.0f}));
    // The animator or tweens are looked for at the very top, which may lie above the destroyed
    // parent; a part without a parent is its own root.
    SceneObject* root = &sceneObject();
    while (root->parent()) root = root->parent();
    if (sceneObject().name() == "dipSkull") {
        if (auto* animator = root->get<Animator>()) animator->setEnabled(false);
    } else {
        stopTweens(*root);
    }
    destroy(sceneObject().parent());
    // The arrow is not tagged, so it can still strike other targets until then.
    destroy(arrow, kArrowLife);
}

}  // namespace toval
