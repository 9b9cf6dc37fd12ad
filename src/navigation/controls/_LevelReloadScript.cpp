#include "navigation/controls/_LevelReloadScript.h"

#include "audio/MusicScript.h"
#include "audio/SettingBtnAnimCntrl.h"
#include "audio/sound_once.h"
#include "navigation/keys/keys.h"
#include "navigation/lifecycle/LevelLoad.h"
#include "platform/input/input.h"
#include "platform/object/class_registry.h"
#include "platform/prefs/pref_store.h"
#include "scoring/level_judge.h"
#include "services/InterstitialAdsManager_NEW.h"
#include "shot/shooot.h"

namespace toval {

namespace {

// The last level number of each mode, plus one.
int levelLimit(int mode) {
    switch (mode) {
        case keys::kModeTarget:
            return keys::kTargetLevels + 1;
        case keys::kModeRescue:
            return keys::kRescueLevels + 1;
        case keys::kModeArcade:
            return keys::kArcadeLevels + 1;
        default:
            return 0;
    }
}

}  // namespace

void _LevelReloadScript::describe(ClassBuilder<_LevelReloadScript>& c) {
    c.field("musicObj", &_LevelReloadScript::musicObj)
        .field("soundObj", &_LevelReloadScript::soundObj)
        .field("toDoDialog", &_LevelReloadScript::toDoDialog)
        .field("hintText", &_LevelReloadScript::hintText)
        .op("isReloadClick", &_LevelReloadScript::isReloadClick)
        .op("onHomeClick", &_LevelReloadScript::onHomeClick)
        .op("onNextClick", &_LevelReloadScript::onNextClick)
        .op("onPrevClick", &_LevelReloadScript::onPrevClick)
        .op("onPauseClick", &_LevelReloadScript::onPauseClick)
        .op("onSoundClick", &_LevelReloadScript::onSoundClick)
        .op("onMusicClick", &_LevelReloadScript::onMusicClick);
}

TOVAL_SCRIPT(_LevelReloadScript);

void _LevelReloadScript::firstFrame() {
    scrManager = find("scoreManager");
    // The score read-out belongs to the objectives with a score; a timed level leaves it as it is.
    const std::vector<LevelJudge*> judges = judgesOn(scrManager.get());
    if (SceneObject* readout = sceneObject().child(kScoreReadoutChild); readout && !judges.empty()) {
        // The first judge alone decides for the read-out, while the task box below is announced to
        // every judge.
        const Objective objective = judges.front()->objective();
        if (objective == Objective::ringScore || objective == Objective::fruitsAndScore)
            readout->setActive(true);
        else if (objective == Objective::targets)
            readout->setActive(false);
    }
    if (toDoDialog) {
        toDoDialog->setPosition(kOnScreen);
        for (LevelJudge* judge : judges) judge->taskBoxShown(true);
    }
}

void _LevelReloadScript::everyFrame() {
    if (soundObj) SettingBtnAnimCntrl::btnChanger(*soundObj, soundIsOn(prefs()) ? "SoundOn" : "SoundOff");
    SettingBtnAnimCntrl::isSoundClicked = false;
    MusicScript* music = MusicScript::_musicInstance.get();
    // The stored value is inverted: non-zero means music off, zero means on.
    if (prefs().getInt(keys::kMusic) != 0) {
        if (musicObj) SettingBtnAnimCntrl::btnChanger(*musicObj, "MusicOff");
        if (music) music->musicOff();
    } else {
        if (musicObj) SettingBtnAnimCntrl::btnChanger(*musicObj, "MusicOn");
        if (music) music->musicOn();
    }
    SettingBtnAnimCntrl::isMusicClicked = false;

    // A press while the pointer is over this object is ignored, so using the strip does not
    // dismiss the box or the hint.
    if (!input().pointerDown() || MouseOnObject) return;
    // The box is already gone, so this tap and later ones only put the hint away.
    if (!ToDoDialog) {
        if (hintText) hintText->setPosition(kOffScreen);
        return;
    }
    if (toDoDialog) toDoDialog->setPosition(kOffScreen);
    // The hint follows the box only when the preference still says the player came from the main
    // page; onNextClick sets it to false, so levels reached that way skip the hint.
    if (prefs().getString(keys::kComingFromMain) == keys::kTrue && hintText) hintText->setPosition(kOnScreen);
    ToDoDialog = false;
    for (LevelJudge* judge : judgesOn(scrManager.get())) judge->taskBoxShown(false);
}

void _LevelReloadScript::isReloadClick() {
    log("Banner is loaded");
    loadScene(activeSceneName());
    advertStep();
}

void _LevelReloadScript::onHomeClick() {
    loadScene(scenes::kMainPage);
    advertStep();
}

void _LevelReloadScript::onNextClick() {
    const std::optional<int> level = levels::levelNumber(activeSceneName());
    if (!level) return;
    const int next = *level + 1;
    const int mode = prefs().getInt(keys::kModeValue);
    // The limit is exclusive: in target mode it is 16, so "T14" leads to "T15", while "T15" gives
    // 16 and opens the mode page. With an unknown mode no scene is loaded, but the preference and
    // the advert count still change.
    if (const std::optional<char> letter = levels::modeLetter(mode))
        loadScene(next < levelLimit(mode) ? levels::levelName(*letter, next) : std::string(scenes::kModePage));
    prefs().setString(keys::kComingFromMain, keys::kFalse);
    advertStep();
}

// Works on scenes named by a bare number: "3" opens "2", while "1" and lettered names such as "T3"
// give no neighbour and do nothing. This move is not counted for adverts.
void _LevelReloadScript::onPrevClick() {
    if (const std::optional<std::string> previous = levels::numberedNeighbour(activeSceneName(), -1))
        loadScene(*previous);
}

// Only raises the flag; DailogBoxScript sees it in its own everyFrame and brings the dialog down.
void _LevelReloadScript::onPauseClick() {
    shooot::isPaused = true;
}

// The in-level switches work exactly as the settings panel's.
void _LevelReloadScript::onSoundClick() {
    SettingBtnAnimCntrl::soundClick(prefs(), soundObj.get());
}

void _LevelReloadScript::onMusicClick() {
    SettingBtnAnimCntrl::musicClick(prefs(), musicObj.get());
}

// Counts first, then tests, so starting from 0 the adverts fall on transitions 4, 8 and so on. The
// count rises even when there is no adverts manager, and that turn is then passed over.
void _LevelReloadScript::advertStep() {
    LevelLoad::AdsCounter += 1;
    if (LevelLoad::AdsCounter >= 1 && LevelLoad::AdsCounter % kTransitionsPerAdvert == 0)
        if (InterstitialAdsManager_NEW* ads = InterstitialAdsManager_NEW::_Interstitial_Ads_Manager.get())
            ads->showInterstitial();
}

}  // namespace toval
