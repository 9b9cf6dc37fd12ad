#pragma once
// The level's control strip: retry, next, previous, home, pause and the sound and music switches. It keeps
// the switches' faces with the stored settings, dismisses the objective box and then the hint on the
// first taps, and counts level transitions so that every fourth one shows an advert.

#include "platform/object/script.h"

namespace toval {

class _LevelReloadScript : public Script {
public:
    static constexpr int kTransitionsPerAdvert = 4;
    static constexpr Vec3 kOnScreen{0.0f, 0.0f, 0.0f};
    static constexpr Vec3 kOffScreen{0.0f, 1400.0f, 0.0f};
    static constexpr size_t kScoreReadoutChild = 6;

    ObjectRef scrManager;
    ObjectRef musicObj;
    ObjectRef soundObj;
    ObjectRef toDoDialog;
    ObjectRef hintText;
    bool MouseOnObject = false;
    bool ToDoDialog = true;

    static void describe(ClassBuilder<_LevelReloadScript>& c);
    void firstFrame() override;
    void everyFrame() override;
    void pointerEntered() override { MouseOnObject = true; }
    void pointerLeft() override { MouseOnObject = false; }

    void isReloadClick();
    void onHomeClick();
    void onNextClick();
    void onPrevClick();
    void onPauseClick();
    void onSoundClick();
    void onMusicClick();

private:
    void advertStep();
};

}  // namespace toval
