/*
 * Registers five audio script types with the class registry, each under a string key spelled
 * exactly like its C++ type, odd capitals and leading underscore included.
 */
#include "audio/audio_scripts.h"

#include "audio/MusicScript.h"
#include "audio/SettingBtnAnimCntrl.h"
#include "audio/_SoundObjScript.h"
#include "audio/soundObjKiller.h"
#include "audio/soundOptions.h"
#include "platform/object/class_registry.h"

namespace toval {

void registerAudioScripts(ClassRegistry& registry) {
    registry.add<SettingBtnAnimCntrl>("SettingBtnAnimCntrl");
    registry.add<MusicScript>("MusicScript");
    registry.add<_SoundObjScript>("_SoundObjScript");
    registry.add<soundOptions>("soundOptions");
    registry.add<soundObjKiller>("soundObjKiller");
}

}  // namespace toval
