/*
 * Carries out the menu buttons' operations and maps the back key to the previous page. A mode
 * click stores the chosen mode and opens that mode's level page; a later level click reads the
 * mode back to decide under which key the level's name is stored. The script has no fields, so the
 * preferences are the only link between those two clicks, which happen on different pages.
 */
#include "navigation/menus/_ModeLoader.h"

#include "navigation/keys/keys.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/object/class_registry.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/ui_system.h"
#include "services/InterstitialAdsManager_NEW.h"

namespace toval {

// Operations are looked up by these strings, so the spelling, "onTragetModeClick" included, has to
// match what the scene's buttons call.
void _ModeLoader::describe(ClassBuilder<_ModeLoader>& c) {
    c.op("onPlayClick", &_ModeLoader::onPlayClick)
        .op("onTragetModeClick", &_ModeLoader::onTragetModeClick)
        .op("onRescueModeClick", &_ModeLoader::onRescueModeClick)
        .op("onArcadeModeClick", &_ModeLoader::onArcadeModeClick)
        .op("onLevelSelect", &_ModeLoader::onLevelSelect)
        .op("onShopClick", &_ModeLoader::onShopClick)
        .op("onExitClick", &_ModeLoader::onExitClick)
        .op("onResetClick1", &_ModeLoader::onResetClick1)
        .op("onResetClick", &_ModeLoader::onResetClick)
        .op("onBackButtonClick", &_ModeLoader::onBackButtonClick);
}

TOVAL_SCRIPT(_ModeLoader);

void _ModeLoader::everyFrame() {
    // The key takes the same route as the on-screen back button, so the two cannot drift apart.
    if (input().keyDown("back")) onBackButtonClick();
}

void _ModeLoader::onPlayClick() {
    loadScene(scenes::kModePage);
    // The adverts manager is optional: without one, play simply opens the mode page.
    if (InterstitialAdsManager_NEW* ads = InterstitialAdsManager_NEW::_Interstitial_Ads_Manager.get())
        ads->showInterstitial();
}

void _ModeLoader::onTragetModeClick() {
    loadScene(scenes::kTargetLevelPage);
    // This value outlives the page: onLevelSelect uses it to choose the level key, and the mode
    // page uses it to centre the card.
    prefs().setInt(keys::kModeValue, keys::kModeTarget);
}

void _ModeLoader::onRescueModeClick() {
    loadScene(scenes::kRescueLevelPage);
    prefs().setInt(keys::kModeValue, keys::kModeRescue);
}

void _ModeLoader::onArcadeModeClick() {
    loadScene(scenes::kArcadeLevelPage);
    prefs().setInt(keys::kModeValue, keys::kModeArcade);
}

// Records the pressed button's name as the selected level of the current mode, then opens the next
// scene.
void _ModeLoader::onLevelSelect() {
    // A stored mode without a level key gives an empty optional; then no level is stored and no
    // scene is loaded.
    if (const std::optional<const char*> key = levels::selectedLevelKey(prefs().getInt(keys::kModeValue))) {
        const UiSystem* ui = uiOf(engine());
        const SceneObject* pressed = ui ? ui->pressedControl() : nullptr;
        prefs().setString(*key, pressed ? pressed->name() : std::string());
        loadScene(scenes::kGirlScene);
    }
    // Set on both paths, whether or not a level was selected.
    prefs().setString(keys::kComingFromMain, keys::kTrue);
}

void _ModeLoader::onShopClick() {
    loadScene(scenes::kAllShop);
}

void _ModeLoader::onExitClick() {
    loadScene(scenes::kExitPage);
}

// Only opens the reset page, where the player still has to confirm; onResetClick below wipes the
// store at once and stays on the current page.
void _ModeLoader::onResetClick1() {
    loadScene(scenes::kResetPage);
}

void _ModeLoader::onResetClick() {
    prefs().deleteAll();
}

// Picks the parent page from the active scene's name. There are two chains: a mode's level page
// goes to the mode page, the main page and then the exit page, while the level page goes to the
// menu and then the main page. In any other scene the call does nothing, so a new menu page needs
// its own branch here.
void _ModeLoader::onBackButtonClick() {
    const std::string scene = activeSceneName();
    if (scene == scenes::kTargetLevelPage || scene == scenes::kRescueLevelPage || scene == scenes::kArcadeLevelPage)
        loadScene(scenes::kModePage);
    else if (scene == scenes::kModePage)
        loadScene(scenes::kMainPage);
    else if (scene == scenes::kMainPage)
        loadScene(scenes::kExitPage);
    else if (scene == scenes::kLevelPage)
        loadScene(scenes::kMenu);
    else if (scene == scenes::kMenu)
        loadScene(scenes::kMainPage);
}

}  // namespace toval
