/*
 * Looks up the length of the source's clip on the first frame and schedules the object's
 * destruction that many seconds later.
 */
#include "audio/soundObjKiller.h"

#include "platform/audio/sound_source.h"
#include "platform/engine/engine.h"
#include "platform/object/class_registry.h"

namespace toval {

void soundObjKiller::describe(ClassBuilder<soundObjKiller>& c) {
    c.op("objDestryer", &soundObjKiller::objDestryer);
}

TOVAL_SCRIPT(soundObjKiller);

void soundObjKiller::firstFrame() {
    const auto* source = sceneObject().get<SoundSource>();
    const AudioSystem* audio = audioOf(engine());
    const Clip* clip = source && audio ? audio->findClip(source->clip.name) : nullptr;
    // With no source, audio system or matching clip the delay is 0, so the object does not linger.
    callAfter(clip ? float(clip->lengthSeconds()) : 0.0f, [this] { objDestryer(); });
}

void soundObjKiller::objDestryer() {
    destroy(&sceneObject());
}

}  // namespace toval
