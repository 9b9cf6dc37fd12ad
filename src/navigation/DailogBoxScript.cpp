/*
 * Turns the static flags of shooot into a dialog by checking them every frame. The first one found
 * set fires the down animation, and one of three dress methods lays out the shared buttons and
 * texts. isOnceDown then blocks further dressing until onResumeClick clears it. Since all dresses
 * reuse the same objects, each must undo what an earlier one may have hidden or moved.
 */
#include "navigation/DailogBoxScript.h"

#include "audio/sound_once.h"
#include "navigation/keys/keys.h"
#include "platform/anim/animator.h"
#include "platform/input/input.h"
#include "platform/object/class_registry.h"
#include "platform/prefs/pref_store.h"
#include "shot/shooot.h"

namespace toval {

namespace {

void showAt(const ObjectRef& object, float x, float y) {
    if (!object) return;
    object->setActive(true);
    object->setLocalPosition({x, y, 0});
}

// Leaves the active state alone, unlike showAt, so an object that may have been hidden has to go
// through showAt or show.
void moveTo(const ObjectRef& object, float x, float y) {
    if (object) object->setLocalPosition({x, y, 0});
}

void hide(const ObjectRef& object) {
    if (object) object->setActive(false);
}

void show(const ObjectRef& object) {
    if (object) object->setActive(true);
}

}  // namespace

void DailogBoxScript::describe(ClassBuilder<DailogBoxScript>& c) {
    c.field("statusTxt", &DailogBoxScript::statusTxt)
        .field("nextBtn", &DailogBoxScript::nextBtn)
        .field("homeBtn", &DailogBoxScript::homeBtn)
        .field("reloadBtn", &DailogBoxScript::reloadBtn)
        .field("resumeBtn", &DailogBoxScript::resumeBtn)
        .field("pauseBtn", &DailogBoxScript::pauseBtn)
        .field("coinObj", &DailogBoxScript::coinObj)
        .field("bodyTxtLbl", &DailogBoxScript::bodyTxtLbl)
        .field("avalblCoin", &DailogBoxScript::avalblCoin)
        .field("rateItBtn", &DailogBoxScript::rateItBtn)
        .field("winSound", &DailogBoxScript::winSound)
        .field("loseSound", &DailogBoxScript::loseSound)
        .field("WinningFBX", &DailogBoxScript::WinningFBX)
        .field("LooseFBX", &DailogBoxScript::LooseFBX)
        .field("MusicOBJ", &DailogBoxScript::MusicOBJ)
        .field("SoundOBJ", &DailogBoxScript::SoundOBJ)
        .op("onResumeClick", &DailogBoxScript::onResumeClick)
        .op("onShopClick", &DailogBoxScript::onShopClick)
        .classField(&DailogBoxScript::gotCoins);
}

TOVAL_SCRIPT(DailogBoxScript);

// The flags are static and outlive a scene, so a result left from the level before would bring the
// dialog down at once if they were not cleared here.
void DailogBoxScript::firstFrame() {
    shooot::isLevelfailed = false;
    shooot::isLevelCompleted = false;
    shooot::isPaused = false;
    isOnceDown = false;
    failBodyTxt = "Oops! Dont Worry\n\nTry Again";
    pauseBodyTxt = "";
}

void DailogBoxScript::everyFrame() {
    // Before the dress: the press that pauses must not also resume.
    if (pausedDressDown_ && input().keyDown("back")) onResumeClick();
    // When several flags are set together, failed wins over completed and completed over paused.
    if (!isOnceDown && (shooot::isLevelfailed || shooot::isLevelCompleted || shooot::isPaused)) {
        if (auto* animator = sceneObject().get<Animator>()) animator->setTrigger("BoxDownTrigger");
        if (shooot::isLevelfailed)
            dressFailed();
        else if (shooot::isLevelCompleted)
            dressCompleted();
        else
            dressPaused();
        // The flags stay set while the dialog is down; without this latch the trigger, the dress
        // and its jingle would repeat every frame.
        isOnceDown = true;
    }
    gatePauseButton();
}

void DailogBoxScript::dressFailed() {
    if (statusTxt) statusTxt->spriteName = "LevelFailedTxt";
    if (bodyTxtLbl) bodyTxtLbl->text = failBodyTxt;
    hide(nextBtn);
    hide(resumeBtn);
    moveTo(reloadBtn, 170.77f, -141.9f);
    moveTo(homeBtn, -140.7f, -141.9f);
    hide(coinObj);
    show(avalblCoin);
    show(LooseFBX);
    hide(MusicOBJ);
    hide(SoundOBJ);
    hide(rateItBtn);
    playJingle(loseSound);
}

void DailogBoxScript::dressCompleted() {
    if (statusTxt) statusTxt->spriteName = "LevelCompletedTxt";
    // Counts below 1 take the fixed zero text, so a negative gotCoins also reads as 0.
    if (bodyTxtLbl)
        bodyTxtLbl->text = gotCoins >= 1 ? " Bonus Coins - " + std::to_string(gotCoins) : "  Bonus Coins - 0";
    // A pause earlier in the level hid this button, so it must be activated again as well as
    // moved.
    showAt(nextBtn, 202.5f, -157.4f);
    hide(resumeBtn);
    moveTo(reloadBtn, -1.6f, -157.4f);
    moveTo(homeBtn, -208.5f, -157.4f);
    show(avalblCoin);
    show(WinningFBX);
    hide(MusicOBJ);
    hide(SoundOBJ);
    hide(rateItBtn);
    playJingle(winSound);
}

void DailogBoxScript::dressPaused() {
    if (statusTxt) statusTxt->spriteName = "PausedTxt";
    if (bodyTxtLbl) bodyTxtLbl->text = pauseBodyTxt;
    hide(nextBtn);
    showAt(resumeBtn, 200.5f, 62.0f);
    moveTo(reloadBtn, -5.9f, 62.0f);
    moveTo(homeBtn, -206.7f, 62.0f);
    hide(coinObj);
    hide(avalblCoin);
    showAt(MusicOBJ, -115.3f, -122.8f);
    showAt(SoundOBJ, 108.2f, -122.8f);
    hide(rateItBtn);
    // Set only in this dress, so the back key does nothing while a failed or completed dress is
    // down.
    pausedDressDown_ = true;
}

void DailogBoxScript::playJingle(const ObjectRef& sound) {
    if (sound && soundIsOn(prefs())) spawn(*sound, Vec3(0.0f), Quat(1, 0, 0, 0));
}

// Matches the animator's state by name; in a state other than these four the button keeps its last
// setting.
void DailogBoxScript::gatePauseButton() {
    const Animator* animator = sceneObject().get<Animator>();
    if (!animator || !pauseBtn) return;
    const std::string_view state = animator->currentStateName();
    if (state == "DailogBoxStaticAnim")
        pauseBtn->setEnabled(true);
    else if (state == "DailogBoxDownAnim" || state == "DailogBoxUpAnim" || state == "DailogBoxDownStaticAnim")
        pauseBtn->setEnabled(false);
}

// isPaused must be cleared along with isOnceDown: with the latch open and the flag still set,
// everyFrame would send the dialog straight down again.
void DailogBoxScript::onResumeClick() {
    if (auto* animator = sceneObject().get<Animator>()) animator->setTrigger("BoxUpTrigger");
    shooot::isPaused = false;
    isOnceDown = false;
    pausedDressDown_ = false;
}

void DailogBoxScript::onShopClick() {
    loadScene(scenes::kAllShop);
}

}  // namespace toval
