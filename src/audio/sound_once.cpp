/*
 * Gates one-shot sounds on the stored switch, read afresh at each call, so a change applies from
 * the next sound on.
 */
#include "audio/sound_once.h"

#include "navigation/keys/keys.h"
#include "platform/audio/sound_source.h"
#include "platform/object/scene_object.h"
#include "platform/prefs/pref_store.h"

namespace toval {

bool soundIsOn(const PrefStore& prefs) {
    return prefs.getInt(keys::kSound) == 0;
}

void playSoundOnce(const SceneObject& object, const SoundClip& clip, const PrefStore& prefs) {
    if (!soundIsOn(prefs)) return;
    // An object without a sound source stays silent.
    if (auto* source = object.get<SoundSource>()) source->playOnce(clip);
}

}  // namespace toval
