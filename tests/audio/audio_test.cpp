/*
 * Loads small scenes written as JSON text, taps their buttons or presses keys on real frames, and
 * checks the music holders, the settings panel, a few sound scripts and the opening of the sound
 * card. The outcome is read from the stored preferences, the buttons' sprites and names, the state
 * of the SoundSource and the logged lines. In the store 0 stands for on and 1 for off. Some script
 * state lives in statics that outlive a scene, so a test that loops over cases makes a new engine
 * for each one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "audio/MusicScript.h"
#include "audio/SettingBtnAnimCntrl.h"
#include "audio/_SoundObjScript.h"
#include "audio/audio_fixture.h"
#include "navigation/keys/keys.h"
#include "platform/audio/sound_source.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/widgets.h"

namespace toval::test {
namespace {

// A holder of the given class with a looping music source, a probe after the holder script and a child.
std::string holderScene(const std::string& holderClass, const std::string& label) {
    // The label starts both probes' names, as in "first holder" and "first part", so one prefix
    // search of the log finds what the holder or its child did.
    return R"({"objects": [{"name": "Holder", "components": [
        {"class": "SoundSource", "clip": "music", "loop": true, "playOnLoad": true},
        {"class": ")" +
           holderClass + R"("},
        {"class": "Probe", "label": ")" +
           label + R"( holder", "logFrames": false}],
      "children": [{"name": "Part", "components": [
        {"class": "Probe", "label": ")" +
           label + R"( part", "logFrames": false}]}]}]})";
}

// A menu with a music holder and the settings panel; the panel's buttons before it renames them.
constexpr const char* kMenu = R"({"objects": [
    {"name": "MusicHolder", "components": [
        {"class": "SoundSource", "clip": "music", "loop": true, "playOnLoad": true},
        {"class": "MusicScript"}]},
    {"name": "Settings", "components": [{"class": "SettingBtnAnimCntrl",
        "musicObj": "UI/MusicBtn", "soundObj": "UI/SoundBtn", "btnList": ["UI/PlayBtn", "UI/ShopBtn"]}]},
    {"name": "UI", "children": [
        {"name": "MusicBtn", "position": [-200, 0, 0], "components": [
            {"class": "Sprite", "sprite": "MusicOn"},
            {"class": "Button", "target": "Settings", "operation": "onMusicClick"}]},
        {"name": "SoundBtn", "position": [200, 0, 0], "components": [
            {"class": "Sprite", "sprite": "SoundOn"},
            {"class": "Button", "target": "Settings", "operation": "onSoundClick"}]},
        {"name": "PlayBtn", "position": [0, 200, 0], "components": [{"class": "Sprite"}, {"class": "Button"}]},
        {"name": "ShopBtn", "position": [0, -200, 0], "components": [{"class": "Sprite"}, {"class": "Button"}]}]}]})";

// The sprite a button shows, the name its object carries and its four state sprites, when they all agree.
std::string shownBy(const SceneObject* button) {
    // A mismatch comes back as a sentence in place of the sprite name, so the caller's EXPECT_EQ
    // fails and prints which part disagrees, for example "object MusicOn showing MusicOff".
    const std::string& sprite = button->get<Sprite>()->spriteName;
    const Button* control = button->get<Button>();
    for (const std::string* state :
         {&control->normalSprite, &control->hoverSprite, &control->pressedSprite, &control->disabledSprite})
        if (*state != sprite) return "state sprite " + *state + " beside " + sprite;
    if (button->name() != sprite) return "object " + button->name() + " showing " + sprite;
    return sprite;
}

// Loads kMenu and keeps the objects the tests work with. The buttons are looked up straight after
// the load, while they still have the names in the JSON: once the panel has renamed one to its
// sprite, "UI/MusicBtn" no longer leads to it. A second loadMenu() points the members at the new
// page's buttons, while music_ is again the source of the holder that survived.
class Menu : public AudioTest {
protected:
    void loadMenu() {
        // A fatal gtest assertion returns from the function it stands in, so this helper has to
        // return void.
        ASSERT_TRUE(load(kMenu, "mainPage"));
        musicBtn_ = engine().findPath("UI/MusicBtn");
        soundBtn_ = engine().findPath("UI/SoundBtn");
        music_ = engine().findPath("MusicHolder")->get<SoundSource>();
    }
    SceneObject* musicBtn_ = nullptr;
    SceneObject* soundBtn_ = nullptr;
    SoundSource* music_ = nullptr;
};

// Both holders: the first loaded survives scene loads; a later copy goes as it loads, before any of its other
// scripts (or its children's) wake, and the first one's sound plays on without a restart or a second voice.
TEST_F(AudioTest, TheFirstHolderSurvivesAndLaterCopiesGoBeforeTheyWake) {
    struct Case {
        std::string holderClass;
        // The two classes keep their instance in statics of different names; the function hides
        // that and reads the static afresh on each call.
        std::function<SceneObject*()> instance;
    };
    const Case cases[] = {
        {"MusicScript", [] { return MusicScript::_musicInstance.object().get(); }},
        {"_SoundObjScript", [] { return _SoundObjScript::_soundInstance.object().get(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holderClass);
        makeEngine("");
        // Holds for the second case too: nothing from the engine before it may count as the first
        // holder.
        EXPECT_EQ(c.instance(), nullptr);
        ASSERT_TRUE(load(holderScene(c.holderClass, "first"), "mainPage"));
        SceneObject* first = engine().findPath("Holder");
        EXPECT_EQ(c.instance(), first);
        frames(60);
        // Sixty frames are about one second of play; 0.9 leaves room for the start.
        const double before = first->get<SoundSource>()->time();
        EXPECT_GT(before, 0.9);

        ASSERT_TRUE(load(holderScene(c.holderClass, "second"), "modePage"));
        frames(60);
        // Covers "second holder" and "second part" alike, so neither the copy's own probe nor its
        // child's may have logged anything.
        EXPECT_TRUE(linesStartingWith("second").empty()) << "the copy's other scripts ran";
        // Exactly one line means that the survivor was not loaded again along with the second
        // scene.
        EXPECT_EQ(linesStartingWith("first holder loaded").size(), 1u);
        size_t holders = 0;
        for (const SceneObject* root : engine().roots()) holders += root->name() == "Holder";
        EXPECT_EQ(holders, 1u);
        EXPECT_EQ(c.instance(), first);
        // Tells playing on from starting again: with `before` near 1.0 the time must pass about
        // 1.9, while a source restarted by the second load would stand near 1.0.
        EXPECT_GT(first->get<SoundSource>()->time(), before + 0.9);
        size_t voices = 0;
        // Counts over the whole engine, so a copy's source that went on playing after its object
        // left the roots would show as a second voice.
        engine().forEach<SoundSource>([&](SoundSource& source) { voices += source.isPlaying(); });
        EXPECT_EQ(voices, 1u);
    }
}

TEST_F(Menu, OnAFirstStartBothSwitchesShowOnAndTheMusicPlays) {
    loadMenu();
    frames(1);
    EXPECT_EQ(shownBy(musicBtn_), "MusicOn");
    EXPECT_EQ(shownBy(soundBtn_), "SoundOn");
    EXPECT_TRUE(music_->isPlaying());
    // Showing the default state must not write it: the keys stay absent until the first click.
    EXPECT_FALSE(prefs_->find(keys::kMusic));
    EXPECT_FALSE(prefs_->find(keys::kSound));
}

TEST_F(Menu, TheMusicSwitchPausesAndResumesWhereTheMusicWas) {
    loadMenu();
    frames(30);
    tap(musicBtn_);
    EXPECT_EQ(prefs_->getInt(keys::kMusic), 1);
    EXPECT_EQ(shownBy(musicBtn_), "MusicOff");
    EXPECT_FALSE(music_->isPlaying());
    // Read after the tap, because the music may still advance during the tap's own frames.
    const double pausedAt = music_->time();
    EXPECT_GT(pausedAt, 0.4);
    frames(60);
    // Exact equality is meant here: a paused source may not move at all in sixty frames.
    EXPECT_DOUBLE_EQ(music_->time(), pausedAt);

    tap(musicBtn_);
    EXPECT_EQ(prefs_->getInt(keys::kMusic), 0);
    EXPECT_EQ(shownBy(musicBtn_), "MusicOn");
    EXPECT_TRUE(music_->isPlaying());
    // Only the tap's own frames run after the resume, so the time may grow by a few sixtieths of a
    // second. A restart from zero would land below pausedAt, which is over 0.4.
    EXPECT_GT(music_->time(), pausedAt);
    EXPECT_LT(music_->time(), pausedAt + 0.1);
}

TEST_F(Menu, EachSoundClickWritesTheStoreAtOnce) {
    loadMenu();
    frames(1);
    tap(soundBtn_);
    EXPECT_EQ(prefs_->getInt(keys::kSound), 1);
    EXPECT_EQ(shownBy(soundBtn_), "SoundOff");
    tap(soundBtn_);
    EXPECT_EQ(prefs_->getInt(keys::kSound), 0);
    EXPECT_EQ(shownBy(soundBtn_), "SoundOn");
    // The sound switch leaves the music alone, in either position.
    EXPECT_TRUE(music_->isPlaying());
}

// A panel shows the stored state and loads its counters from it; a click then stores the counter's parity,
// so a stored value other than 0 and 1 shows off and may stay off after a click.
TEST_F(Menu, APanelShowsTheStoredStateAndClicksFollowTheCounters) {
    struct Case {
        int sound, music;
        const char* soundShown;
        const char* musicShown;
        int soundAfterClick, musicAfterClick;
    };
    // Only a stored 0 shows on. A click adds one to the counter and stores whether it is odd: 2
    // becomes 3 and stores 1, so the switch stays off, while 3 becomes 4 and stores 0, which turns
    // it on.
    for (const Case c : {Case{0, 0, "SoundOn", "MusicOn", 1, 1}, Case{1, 1, "SoundOff", "MusicOff", 0, 0},
                         Case{2, 2, "SoundOff", "MusicOff", 1, 1}, Case{3, 0, "SoundOff", "MusicOn", 0, 1}}) {
        SCOPED_TRACE("stored sound " + std::to_string(c.sound) + ", music " + std::to_string(c.music));
        makeEngine("");
        // The store has to be filled before loadMenu(), since the panel takes its counters from it
        // while loading.
        prefs_->setInt(keys::kSound, c.sound);
        prefs_->setInt(keys::kMusic, c.music);
        loadMenu();
        frames(1);
        EXPECT_EQ(shownBy(soundBtn_), c.soundShown);
        EXPECT_EQ(shownBy(musicBtn_), c.musicShown);
        EXPECT_EQ(music_->isPlaying(), c.music == 0);
        tap(soundBtn_);
        // Both switches are clicked before anything is checked, so a click that disturbed the
        // other switch's key or sprite would show.
        tap(musicBtn_);
        EXPECT_EQ(prefs_->getInt(keys::kSound), c.soundAfterClick);
        EXPECT_EQ(prefs_->getInt(keys::kMusic), c.musicAfterClick);
        EXPECT_EQ(shownBy(soundBtn_), c.soundAfterClick ? "SoundOff" : "SoundOn");
        EXPECT_EQ(shownBy(musicBtn_), c.musicAfterClick ? "MusicOff" : "MusicOn");
        EXPECT_EQ(music_->isPlaying(), c.musicAfterClick == 0);
    }
}

TEST_F(Menu, AClickTogglesTheCounterNotTheStoredValue) {
    loadMenu();
    frames(1);
    prefs_->setInt(keys::kMusic, 1);  // written behind the panel's back: its counter still says on
    tap(musicBtn_);
    // The counter goes from 0 to 1 and writes 1 over the 1 already there; flipping the stored
    // value would have written 0.
    EXPECT_EQ(prefs_->getInt(keys::kMusic), 1);
    EXPECT_EQ(shownBy(musicBtn_), "MusicOff");
}

TEST_F(Menu, MusicSwitchedOffStaysPausedInTheNextSceneWithItsOwnHolder) {
    loadMenu();
    frames(30);
    tap(musicBtn_);
    const double pausedAt = music_->time();
    // loadMenu() assigns music_ anew, so the old pointer is kept to show that the same source
    // comes back.
    const SoundSource* first = music_;
    loadMenu();  // the next page: a holder copy and a panel of its own
    frames(30);
    EXPECT_EQ(music_, first);
    EXPECT_FALSE(music_->isPlaying());
    EXPECT_DOUBLE_EQ(music_->time(), pausedAt);
    EXPECT_EQ(shownBy(musicBtn_), "MusicOff");
    tap(musicBtn_);  // the new panel loaded the counter from the store: one click turns it on
    EXPECT_TRUE(music_->isPlaying());
}

TEST_F(Menu, ThePanelSwitchesItsOwnAndTheMenusOtherButtons) {
    loadMenu();
    frames(1);
    auto* panel = engine().findPath("Settings")->get<SettingBtnAnimCntrl>();
    auto enabled = [&](const char* path) { return engine().findPath(path)->get<Button>()->enabled(); };
    // Reaches the buttons named in btnList; the panel's own two switches have a separate pair of
    // calls, childDisabledD and childEnabled.
    panel->otherBtnsDisabler();
    EXPECT_FALSE(enabled("UI/PlayBtn"));
    EXPECT_FALSE(enabled("UI/ShopBtn"));
    panel->childDisabledD();
    EXPECT_FALSE(musicBtn_->get<Button>()->enabled());
    EXPECT_FALSE(soundBtn_->get<Button>()->enabled());
    tap(musicBtn_);  // a switched-off button ignores the press
    // The key is still absent, so the click handler never ran; a click that got through would have
    // stored 1.
    EXPECT_FALSE(prefs_->find(keys::kMusic));
    panel->childEnabled();
    panel->otherBtnsEnabler();
    EXPECT_TRUE(musicBtn_->get<Button>()->enabled());
    EXPECT_TRUE(soundBtn_->get<Button>()->enabled());
    EXPECT_TRUE(enabled("UI/PlayBtn"));
    EXPECT_TRUE(enabled("UI/ShopBtn"));

    panel->onSettingClick();
    panel->onSettingClick();
    // The flag stays true after the second click, so it does not follow the parity of the count.
    EXPECT_EQ(SettingBtnAnimCntrl::settingClickCount, 2);
    EXPECT_TRUE(SettingBtnAnimCntrl::isSettingClicked);
    loadMenu();
    frames(1);
    // Both are statics and would carry over to the next page; loading a scene with a new panel
    // puts them back.
    EXPECT_EQ(SettingBtnAnimCntrl::settingClickCount, 0);
    EXPECT_FALSE(SettingBtnAnimCntrl::isSettingClicked);
}

// Without a music holder loaded yet the switches still work on the store.
TEST_F(AudioTest, TheMusicSwitchWithoutAHolderStillStoresItsState) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Settings", "components": [{"class": "SettingBtnAnimCntrl", "musicObj": "MusicBtn"}]},
        {"name": "MusicBtn", "components": [
            {"class": "Sprite", "sprite": "MusicOn"},
            {"class": "Button", "target": "Settings", "operation": "onMusicClick"}]}]})"));
    SceneObject* button = engine().findPath("MusicBtn");
    frames(1);
    tap(button);
    EXPECT_EQ(prefs_->getInt(keys::kMusic), 1);
    EXPECT_EQ(shownBy(button), "MusicOff");
}

TEST_F(AudioTest, TheResetButtonOpensTheResetPage) {
    // The click leads to another scene, so the engine gets a data folder. The path is joined from
    // adjacent literals, which needs TOVAL_SOURCE_DIR to be a string literal.
    makeEngine(TOVAL_SOURCE_DIR "/tests/audio/data");
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Settings", "components": [{"class": "SettingBtnAnimCntrl"}]},
        {"name": "ResetBtn", "components": [
            {"class": "Sprite"}, {"class": "Button", "target": "Settings", "operation": "onResetClick"}]}]})",
                     "mainPage"));
    tap(engine().findPath("ResetBtn"));
    EXPECT_EQ(engine().activeSceneName(), scenes::kResetPage);
    // The panel here names no musicObj, soundObj or btnList, and that must not be logged as an
    // error.
    EXPECT_TRUE(linesStartingWith("error").empty());
}

TEST_F(AudioTest, SoundOptionsOpensTheMenuStaysAndMutesOnEachReleaseOfM) {
    makeEngine(TOVAL_SOURCE_DIR "/tests/audio/data");
    ASSERT_TRUE(load(R"({"objects": [{"name": "SoundOptions", "components": [
        {"class": "SoundSource", "volume": 1}, {"class": "soundOptions"}]}]})",
                     "start"));
    // Taken before the first frame, while the start scene is still active, so that the comparison
    // below proves the object itself came along to the menu.
    const SoundSource* source = engine().findPath("SoundOptions")->get<SoundSource>();
    frames(2);
    EXPECT_EQ(engine().activeSceneName(), scenes::kMenu);
    EXPECT_EQ(engine().findPath("SoundOptions")->get<SoundSource>(), source);
    EXPECT_FLOAT_EQ(source->volume, 0.25f);

    // Press and release are spelled out instead of using pressAndRelease, because the volume is
    // checked between them.
    engine().input().beginFrame();
    engine().input().keyPress("m");
    engine().frame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(source->volume, 0.25f);  // a press alone changes nothing
    engine().input().beginFrame();
    engine().input().keyRelease("m");
    engine().frame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(source->volume, 0.0f);
    // An odd number of frames: if the one release were acted on again in each, the volume would go
    // 0.25, 0, 0.25 and end unmuted.
    frames(3);
    EXPECT_FLOAT_EQ(source->volume, 0.0f);
    pressAndRelease("m");
    // Unmuting returns to the script's 0.25, not to the 1 given in the scene.
    EXPECT_FLOAT_EQ(source->volume, 0.25f);
    EXPECT_TRUE(linesStartingWith("error").empty());
}

TEST_F(AudioTest, AOneShotSoundObjectGoesWhenItsClipHasPlayed) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "Pop", "components": [
        {"class": "SoundSource", "clip": "pop", "playOnLoad": true}, {"class": "soundObjKiller"}]}]})"));
    const double length = audioOf(engine())->findClip("pop")->lengthSeconds();
    // Guarantees at least six frames of clip, so the count of frames to run below stays positive.
    ASSERT_GT(length, 0.1);
    // An ObjectRef turns false when its object is gone; a plain pointer could not be tested after
    // that.
    const ObjectRef pop = engine().findPath("Pop");
    // Rounded down: a clip of 0.25 s gives 15 frames, so the object must still be there after 14
    // and be gone after 17.
    const int framesOfClip = int(length * 60.0);
    frames(framesOfClip - 1);
    EXPECT_TRUE(pop);
    frames(3);
    EXPECT_FALSE(pop);
}

// The sound card opens on another thread while the frames go on: the silent mixer keeps the music's time
// meanwhile, and then the card takes the mix over, or the game says why it stays silent.
struct CardCase {
    // Put into SDL_AUDIODRIVER, the variable by which SDL picks its audio driver.
    const char* driver;
    bool opens;
};
class SoundCard : public AudioTest, public testing::WithParamInterface<CardCase> {};

TEST_P(SoundCard, OpensBesideTheFramesAndTakesTheMixOver) {
    ASSERT_TRUE(load(holderScene("MusicScript", "music")));
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the text getenv returned; afterwards `previous` only
    // tells whether the variable was set.
    const std::string saved = previous ? previous : "";
    ::setenv("SDL_AUDIODRIVER", GetParam().driver, 1);
    AudioSystem& audio = *audioOf(engine());
    const SoundSource* music = engine().findPath("Holder")->get<SoundSource>();
    frames(6);
    const double before = music->time();
    // The variable must be set before this call, as the driver is chosen while the card opens.
    audio.openDevice();
    const auto refused = [&] { return !linesStartingWith("error: no sound: cannot").empty(); };
    // Ends on either outcome, or after 600 frames so that a card that never answers fails the test
    // instead of hanging it. The sleep gives the opening thread real time, at least three seconds
    // over the whole loop, since frames alone could be over too soon.
    for (int frame = 0; frame < 600 && !audio.deviceOpen() && !refused(); ++frame) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(audio.deviceOpen(), GetParam().opens);
    // Together with the check above, exactly one of the two may happen: an open card without the
    // error line, or the error line without a card.
    EXPECT_EQ(refused(), !GetParam().opens);
    EXPECT_GT(music->time(), before) << "the music plays on while the card opens";
    // Puts the environment back for the tests that follow. The checks after setenv are EXPECTs,
    // which do not return early, so a failure still gets here.
    previous ? ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1) : ::unsetenv("SDL_AUDIODRIVER");
}

// "dummy" is SDL's driver that needs no hardware, so opening succeeds on any machine; "none" names
// no SDL driver, so it fails. The driver's name also becomes the test's suffix, so it may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Drivers, SoundCard, testing::Values(CardCase{"dummy", true}, CardCase{"none", false}),
                         [](const auto& info) { return std::string(info.param.driver); });

}  // namespace
}  // namespace toval::test
