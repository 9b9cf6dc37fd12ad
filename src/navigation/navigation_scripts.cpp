/*
 * Binds the navigation scripts' C++ types to text names in a ClassRegistry, so that a type can be
 * looked up by name. Nothing here creates a script; the function fills the registry it is given,
 * one entry per class.
 */
#include "navigation/navigation_scripts.h"

#include "navigation/DailogBoxScript.h"
#include "navigation/controls/_LevelReloadScript.h"
#include "navigation/menus/LevelLoadButtonClick.h"
#include "navigation/menus/LevelLockUnlock.h"
#include "navigation/menus/LevelNoTextScript1.h"
#include "navigation/menus/ModeScrollArrange.h"
#include "navigation/menus/_LavelLoaderScrpt.h"
#include "navigation/menus/_ModeLoader.h"
#include "navigation/menus/levelNoTextScript.h"
#include "navigation/menus/levelTilesNumScript.h"
#include "navigation/menus/menuScript.h"
#include "navigation/menus/mileStoneScript.h"
#include "navigation/menus/targetLevelLockUnlock.h"
#include "platform/object/class_registry.h"

namespace toval {

void registerNavigationScripts(ClassRegistry& registry) {
    // Each string repeats its class name letter for letter, odd spellings included. The compiler
    // does not compare the two, so renaming a class leaves its string as it was, and a new script
    // needs its own line here.
    registry.add<DailogBoxScript>("DailogBoxScript");
    registry.add<_ModeLoader>("_ModeLoader");
    registry.add<LevelLockUnlock>("LevelLockUnlock");
    registry.add<targetLevelLockUnlock>("targetLevelLockUnlock");
    registry.add<levelTilesNumScript>("levelTilesNumScript");
    registry.add<levelNoTextScript>("levelNoTextScript");
    registry.add<_LavelLoaderScrpt>("_LavelLoaderScrpt");
    registry.add<LevelLoadButtonClick>("LevelLoadButtonClick");
    registry.add<ModeScrollArrange>("ModeScrollArrange");
    registry.add<LevelNoTextScript1>("LevelNoTextScript1");
    registry.add<mileStoneScript>("mileStoneScript");
    registry.add<menuScript>("menuScript");
    registry.add<_LevelReloadScript>("_LevelReloadScript");
}

}  // namespace toval
