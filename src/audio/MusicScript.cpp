/*
 * Keeps a single music holder through a class-wide reference that loaded() tests and then sets,
 * and passes pause and resume on to the sound source beside it.
 */
#include "audio/MusicScript.h"

#include "platform/audio/sound_source.h"
#include "platform/engine/engine.h"
#include "platform/object/class_registry.h"

namespace toval {

void MusicScript::describe(ClassBuilder<MusicScript>& c) {
    c.op("musicOff", &MusicScript::musicOff)
        .op("musicOn", &MusicScript::musicOn)
        .classField(&MusicScript::_musicInstance);
}

TOVAL_SCRIPT(MusicScript);

void MusicScript::loaded() {
    // A later copy removes its whole object and returns before it can replace the reference.
    if (_musicInstance) {
        destroy(&sceneObject());
        return;
    }
    engine().keepAcrossLoads(&sceneObject());
    _musicInstance = Ref<MusicScript>(this);
}

void MusicScript::musicOff() {
    // An object without a sound source is left alone.
    if (auto* source = sceneObject().get<SoundSource>()) source->pause();
}

void MusicScript::musicOn() {
    if (auto* source = sceneObject().get<SoundSource>()) source->unPause();
}

}  // namespace toval
