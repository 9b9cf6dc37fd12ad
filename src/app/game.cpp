#include "app/game.h"

#include "navigation/keys/keys.h"
#include "platform/object/class_registry.h"

namespace toval {

const ClassRegistry& gameClasses() {
    static const ClassRegistry registry = [] {
        ClassRegistry classes;
        return classes;
    }();
    return registry;
}

GameDefinition gameDefinition() { return {&gameClasses(), scenes::kSplash}; }

}  // namespace toval
