#include "app/game.h"

#include "audio/audio_scripts.h"
#include "bot/level_bot.h"
#include "navigation/keys/keys.h"
#include "navigation/lifecycle/lifecycle_scripts.h"
#include "navigation/navigation_scripts.h"
#include "platform/app/engine_parts.h"
#include "platform/object/class_registry.h"
#include "scoring/scoring_scripts.h"
#include "services/services.h"
#include "shop/shop_scripts.h"
#include "shot/shot_scripts.h"
#include "targets/targets_scripts.h"

namespace toval {

void registerGameClasses(ClassRegistry& classes) {
    registerEngineClasses(classes);
    registerShotScripts(classes);
    registerScoringScripts(classes);
    registerNavigationScripts(classes);
    registerTargetScripts(classes);
    registerServiceScripts(classes);
    registerAudioScripts(classes);
    registerLifecycleScripts(classes);
    registerShopScripts(classes);
}

const ClassRegistry& gameClasses() {
    static const ClassRegistry registry = [] {
        ClassRegistry classes;
        registerGameClasses(classes);
        return classes;
    }();
    return registry;
}

// Taken before main(), while every class-wide field still holds its program-start value.
[[maybe_unused]] const ClassRegistry& kProgramStartClasses = gameClasses();

GameDefinition gameDefinition() { return {&gameClasses(), scenes::kSplash, [] { return makeLevelBot(); }}; }

}  // namespace toval
