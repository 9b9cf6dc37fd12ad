/*
 * Lets a single music object survive scene loads: awake claims the shared reference, or destroys
 * its own object if a holder is already there. The two switches do nothing on an object without an
 * AudioSource.
 */
#include "audio/MusicScript.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"

namespace toval {

void MusicScript::describe(ClassBuilder<MusicScript>& c) {
    c.op("musicOff", &MusicScript::musicOff)
        .op("musicOn", &MusicScript::musicOn)
        .classField(&MusicScript::_musicInstance);
}

void MusicScript::awake() {
    if (_musicInstance) {
        // Returning here keeps the duplicate from being kept across loads or replacing the holder.
        destroy(&gameObject());
        return;
    }
    engine().keepAcrossLoads(&gameObject());
    _musicInstance = Ref<MusicScript>(this);
}

void MusicScript::musicOff() {
    if (auto* source = gameObject().get<AudioSource>()) source->pause();
}

void MusicScript::musicOn() {
    if (auto* source = gameObject().get<AudioSource>()) source->unPause();
}

}  // namespace toval
