/*
 * Opens the menu once, then turns the mute flag into a volume of 0 or 0.25 on every frame.
 */
#include "audio/soundOptions.h"

#include "navigation/keys/keys.h"
#include "platform/audio/sound_source.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/object/class_registry.h"

namespace toval {

void soundOptions::firstFrame() {
    // Comes before the menu load, which would otherwise take this object with the old scene.
    engine().keepAcrossLoads(&sceneObject());
    isMuted = false;
    loadScene(scenes::kMenu);
}

void soundOptions::everyFrame() {
    if (input().keyUp("m")) isMuted = !isMuted;
    if (auto* source = sceneObject().get<SoundSource>()) source->setVolume(isMuted ? 0.0f : kVolume);
}

TOVAL_SCRIPT(soundOptions);

}  // namespace toval
