/*
 * Watches the animator each frame and leaves for the chosen level once the shooting state has
 * advanced past its start. The same step is open to outside callers as the op onAnimComp.
 */
#include "targets/_GirlAnimCtrlrScript.h"

#include "navigation/keys/keys.h"
#include "platform/anim/animator.h"
#include "platform/object/class_registry.h"
#include "platform/prefs/pref_store.h"

namespace toval {

void _GirlAnimCtrlrScript::describe(ClassBuilder<_GirlAnimCtrlrScript>& c) {
    c.op("onAnimComp", &_GirlAnimCtrlrScript::onAnimComp);
}

TOVAL_SCRIPT(_GirlAnimCtrlrScript);

void _GirlAnimCtrlrScript::everyFrame() {
    const Animator* animator = sceneObject().get<Animator>();
    if (animator && animator->isInState("GirlShoot") && animator->normalizedTime() > 0.0f) onAnimComp();
}

void _GirlAnimCtrlrScript::onAnimComp() {
    // Two lookups: the mode selects a key, and the string stored under that key names the scene; a
    // mode without a key loads nothing.
    if (const std::optional<const char*> key = levels::selectedLevelKey(prefs().getInt(keys::kModeValue)))
        loadScene(prefs().getString(*key));
}

}  // namespace toval
