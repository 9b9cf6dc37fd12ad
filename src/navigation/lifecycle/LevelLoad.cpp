/*
 * Starts a named sequence on the first frame that waits and then changes scene; Level2Load is a
 * separate, immediate way to open the scene held in LevelName.
 */
#include "navigation/lifecycle/LevelLoad.h"

#include "navigation/keys/keys.h"
#include "platform/object/class_registry.h"

namespace toval {

void LevelLoad::describe(ClassBuilder<LevelLoad>& c) {
    c.field("LevelName", &LevelLoad::LevelName)
        .op("Level2Load", &LevelLoad::Level2Load)
        .classField(&LevelLoad::AdsCounter);
}

TOVAL_SCRIPT(LevelLoad);

void LevelLoad::firstFrame() {
    startSequence("LoadLevel", LoadLevel());
}

void LevelLoad::Level2Load() {
    loadScene(LevelName);
}

Sequence LevelLoad::LoadLevel() {
    co_await waitSeconds(kSplashSeconds);
    loadScene(scenes::kMainPage);
    stopSequences("LoadLevel");
}

}  // namespace toval
