#include "app/game.h"

#include "bot/level_bot.h"
#include "navigation/keys/keys.h"
#include "platform/app/engine_parts.h"
#include "platform/object/class_registry.h"

namespace toval {

const ClassRegistry& gameClasses() {
    // Kept to the end of the process, as the scripts' registry is.
    static const ClassRegistry& registry = *[] {
        auto* classes = new ClassRegistry(&scriptClasses());
        registerEngineClasses(*classes);
        return classes;
    }();
    return registry;
}

GameDefinition gameDefinition() {
    return {&gameClasses(), scenes::kSplash, [] { return makeLevelBot(); }};
}

}  // namespace toval
