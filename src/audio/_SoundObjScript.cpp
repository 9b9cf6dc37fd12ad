/*
 * On load, an object either claims the class-wide slot and survives scene changes, or finds it
 * taken and destroys itself.
 */
#include "audio/_SoundObjScript.h"

#include "platform/engine/engine.h"
#include "platform/object/class_registry.h"

namespace toval {

void _SoundObjScript::describe(ClassBuilder<_SoundObjScript>& c) {
    c.classField(&_SoundObjScript::_soundInstance);
}

TOVAL_SCRIPT(_SoundObjScript);

void _SoundObjScript::loaded() {
    if (_soundInstance) {
        destroy(&sceneObject());
        // Leaving here keeps a duplicate from replacing the live holder in the slot.
        return;
    }
    engine().keepAcrossLoads(&sceneObject());
    _soundInstance = Ref<_SoundObjScript>(this);
}

}  // namespace toval
