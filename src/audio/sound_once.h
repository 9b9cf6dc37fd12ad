#pragma once
// The game's one-shot sounds and the sound switch: with the stored "soundPref" at 0 the sound is on.

#include "platform/object/field_codec.h"

namespace toval {

class PrefStore;
class SceneObject;

bool soundIsOn(const PrefStore& prefs);

// Plays `clip` once on the object's sound source, when the sound is on.
void playSoundOnce(const SceneObject& object, const SoundClip& clip, const PrefStore& prefs);

}  // namespace toval
