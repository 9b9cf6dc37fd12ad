/*
 * Keeps one mute flag and derives the source's volume from it on every update.
 */
#include "audio/soundOptions.h"

#include "navigation/keys/keys.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"

namespace toval {

void soundOptions::start() {
    // Marked before the load is requested, so that this object outlives it.
    engine().keepAcrossLoads(&gameObject());
    isMuted = false;
    loadScene(scenes::kMenu);
}

void soundOptions::update() {
    if (input().keyUp("m")) isMuted = !isMuted;
    if (auto* source = gameObject().get<AudioSource>()) source->setVolume(isMuted ? 0.0f : kVolume);
}

}  // namespace toval
