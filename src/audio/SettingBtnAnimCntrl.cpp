/*
 * Runs the sound and music switches of a settings panel. A click flips a stored preference, where
 * 1 means off and 0 means on, and changes the button's picture; a music click also pauses or
 * resumes the holder that MusicScript keeps. Clicks take effect at once and raise a flag, and
 * everyFrame then draws the flagged switch again from the preferences. The click counts are seeded
 * from those preferences in firstFrame, which must come before the first click, because a count's
 * lowest bit decides the new state.
 */
#include "audio/SettingBtnAnimCntrl.h"

#include "audio/MusicScript.h"
#include "audio/sound_once.h"
#include "navigation/keys/keys.h"
#include "platform/object/class_registry.h"
#include "platform/prefs/pref_store.h"

namespace toval {

namespace {

constexpr const char* kSoundOn = "SoundOn";
constexpr const char* kSoundOff = "SoundOff";
constexpr const char* kMusicOn = "MusicOn";
constexpr const char* kMusicOff = "MusicOff";

SceneObject* objectOf(const Ref<Button>& button) {
    return button.object().get();
}

// A null button skips only the drawing; the click methods still store the preference.
void showOn(SceneObject* button, const char* spriteName) {
    if (button) SettingBtnAnimCntrl::btnChanger(*button, spriteName);
}

}  // namespace

void SettingBtnAnimCntrl::describe(ClassBuilder<SettingBtnAnimCntrl>& c) {
    c.field("btnList", &SettingBtnAnimCntrl::btnList)
        .field("musicObj", &SettingBtnAnimCntrl::musicObj)
        .field("soundObj", &SettingBtnAnimCntrl::soundObj)
        .field("settingPanel", &SettingBtnAnimCntrl::settingPanel)
        .op("onSettingClick", &SettingBtnAnimCntrl::onSettingClick)
        .op("childEnabled", &SettingBtnAnimCntrl::childEnabled)
        .op("childDisabledD", &SettingBtnAnimCntrl::childDisabledD)
        .op("otherBtnsEnabler", &SettingBtnAnimCntrl::otherBtnsEnabler)
        .op("otherBtnsDisabler", &SettingBtnAnimCntrl::otherBtnsDisabler)
        .op("onSoundClick", &SettingBtnAnimCntrl::onSoundClick)
        .op("onMusicClick", &SettingBtnAnimCntrl::onMusicClick)
        .op("onResetClick", &SettingBtnAnimCntrl::onResetClick)
        .classField(&SettingBtnAnimCntrl::settingClickCount)
        .classField(&SettingBtnAnimCntrl::musicClickCount)
        .classField(&SettingBtnAnimCntrl::soundClickCount)
        .classField(&SettingBtnAnimCntrl::isSettingClicked)
        .classField(&SettingBtnAnimCntrl::isMusicClicked)
        .classField(&SettingBtnAnimCntrl::isSoundClicked);
}

TOVAL_SCRIPT(SettingBtnAnimCntrl);

void SettingBtnAnimCntrl::firstFrame() {
    settingClickCount = 0;
    isSettingClicked = false;
    // Both flags start raised so that the first everyFrame shows the stored state and applies it
    // to music that kept playing across a scene load.
    isMusicClicked = true;
    isSoundClicked = true;
    // The stored 0 or 1 serves as the starting count: with 1 (off) stored, the next click makes 2,
    // which is even and turns the music on.
    musicClickCount = prefs().getInt(keys::kMusic);
    soundClickCount = prefs().getInt(keys::kSound);
}

void SettingBtnAnimCntrl::everyFrame() {
    if (isSoundClicked) {
        showOn(objectOf(soundObj), soundIsOn(prefs()) ? kSoundOn : kSoundOff);
        // Lowered once drawn, so frames without a click read no preferences.
        isSoundClicked = false;
    }
    if (isMusicClicked) {
        const bool off = prefs().getInt(keys::kMusic) != 0;
        showOn(objectOf(musicObj), off ? kMusicOff : kMusicOn);
        setMusicPlaying(!off);
        isMusicClicked = false;
    }
}

void SettingBtnAnimCntrl::onSettingClick() {
    settingClickCount += 1;
    isSettingClicked = true;
    // The switches fold away behind the settings button; each press opens or closes them.
    if (settingPanel) settingPanel->setActive(!settingPanel->ownActive());
}

void SettingBtnAnimCntrl::childEnabled() {
    setEnabled(musicObj, true);
    setEnabled(soundObj, true);
}

void SettingBtnAnimCntrl::childDisabledD() {
    setEnabled(musicObj, false);
    setEnabled(soundObj, false);
}

void SettingBtnAnimCntrl::otherBtnsEnabler() {
    for (const Ref<Button>& button : btnList) setEnabled(button, true);
}

void SettingBtnAnimCntrl::otherBtnsDisabler() {
    for (const Ref<Button>& button : btnList) setEnabled(button, false);
}

void SettingBtnAnimCntrl::onSoundClick() {
    soundClick(prefs(), objectOf(soundObj));
}

void SettingBtnAnimCntrl::onMusicClick() {
    musicClick(prefs(), objectOf(musicObj));
}

void SettingBtnAnimCntrl::onResetClick() {
    loadScene(scenes::kResetPage);
}

// The object takes the sprite's name as its own name too, so its name changes with each switch.
void SettingBtnAnimCntrl::btnChanger(SceneObject& button, const std::string& spriteName) {
    button.setName(spriteName);
    // All four button states get the same sprite; otherwise hovering or pressing would bring back
    // the old picture.
    if (auto* control = button.get<Button>())
        control->hoverSprite = control->pressedSprite = control->normalSprite = control->disabledSprite = spriteName;
    if (auto* face = button.get<Sprite>()) face->spriteName = spriteName;
}

void SettingBtnAnimCntrl::soundClick(PrefStore& prefs, SceneObject* button) {
    soundClickCount += 1;
    // Odd means off: from a count of 0 the first click gives 1 and stores 1, the second gives 2
    // and stores 0.
    const bool off = (soundClickCount & 1) != 0;
    prefs.setInt(keys::kSound, off ? 1 : 0);
    showOn(button, off ? kSoundOff : kSoundOn);
    // Has everyFrame draw soundObj from the store as well, which matters when the button passed in
    // was null or another object.
    isSoundClicked = true;
}

void SettingBtnAnimCntrl::musicClick(PrefStore& prefs, SceneObject* button) {
    musicClickCount += 1;
    const bool off = (musicClickCount & 1) != 0;
    prefs.setInt(keys::kMusic, off ? 1 : 0);
    showOn(button, off ? kMusicOff : kMusicOn);
    setMusicPlaying(!off);
    isMusicClicked = true;
}

// Skips a reference with no live button, so btnList may hold gaps.
void SettingBtnAnimCntrl::setEnabled(const Ref<Button>& button, bool enabled) {
    if (button) button->setEnabled(enabled);
}

void SettingBtnAnimCntrl::setMusicPlaying(bool playing) {
    MusicScript* music = MusicScript::_musicInstance.get();
    // With no holder loaded there is nothing to pause. The stored preference still counts, since
    // everyFrame applies it whenever the music flag is raised.
    if (!music) return;
    if (playing)
        music->musicOn();
    else
        music->musicOff();
}

}  // namespace toval
