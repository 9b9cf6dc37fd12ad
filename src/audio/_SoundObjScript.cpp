/*
 * Lets a single sound object survive scene loads: awake claims _soundInstance, or destroys its own
 * object when a live holder already has it.
 */
#include "audio/_SoundObjScript.h"

#include "platform/engine/engine.h"

namespace toval {

void _SoundObjScript::describe(ClassBuilder<_SoundObjScript>& c) {
    c.classField(&_SoundObjScript::_soundInstance);
}

void _SoundObjScript::awake() {
    if (_soundInstance) {
        destroy(&gameObject());
        return;
    }
    engine().keepAcrossLoads(&gameObject());
    _soundInstance = Ref<_SoundObjScript>(this);
}

}  // namespace toval
