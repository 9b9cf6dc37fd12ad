#pragma once
// The menus' settings panel: the sound and music switches, which keep their state in the stored keys
// "soundPref" and "musicPref" (0 on, anything else off), the reset button and the enabling of the menu's
// other buttons. The toggle counters are class-wide: the in-level sound and music buttons share them.

#include <string>
#include <vector>

#include "platform/object/script.h"
#include "platform/ui/widgets.h"

namespace toval {

class SettingBtnAnimCntrl : public Script {
public:
    // Presses of the settings button; nothing reads it.
    inline static int settingClickCount = 0;
    // Music and sound clicks since a panel last loaded them from the store; odd means off.
    inline static int musicClickCount = 0;
    inline static int soundClickCount = 0;
    inline static bool isSettingClicked = false;
    // Redraw the button (and, for music, pause or resume the holder) from the store on the next frame.
    inline static bool isMusicClicked = false;
    inline static bool isSoundClicked = false;

    std::vector<Ref<Button>> btnList;  // the menu's other buttons
    Ref<Button> musicObj;
    Ref<Button> soundObj;
    ObjectRef settingPanel;  // holds the switches; the settings button opens and closes it

    static void describe(ClassBuilder<SettingBtnAnimCntrl>& c);
    void firstFrame() override;
    void everyFrame() override;

    void onSettingClick();
    void childEnabled();
    void childDisabledD();
    void otherBtnsEnabler();
    void otherBtnsDisabler();
    void onSoundClick();
    void onMusicClick();
    void onResetClick();

    // Shows `spriteName` on a button in every state and names its object after the sprite.
    static void btnChanger(SceneObject& button, const std::string& spriteName);
    // One click of the sound or music switch on the shared counters, stored at once and shown on `button`
    // (when there is one); the music click also pauses or resumes the music holder.
    static void soundClick(PrefStore& prefs, SceneObject* button);
    static void musicClick(PrefStore& prefs, SceneObject* button);

private:
    static void setEnabled(const Ref<Button>& button, bool enabled);
    static void setMusicPlaying(bool playing);
};

}  // namespace toval
