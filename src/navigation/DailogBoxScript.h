#pragma once
// The level's result dialog: it rests out of sight and, the first time a level flag is set, slides down
// once in its failed, completed or paused dress; the back key, like the resume button, takes the paused
// dress up again. It also keeps the pause button usable only at rest.

#include <string>

#include "platform/object/script.h"
#include "platform/ui/widgets.h"

namespace toval {

class DailogBoxScript : public Script {
public:
    inline static int gotCoins = 0;

    bool isOnceDown = false;
    Ref<Sprite> statusTxt;
    ObjectRef nextBtn;
    ObjectRef homeBtn;
    ObjectRef reloadBtn;
    ObjectRef resumeBtn;
    Ref<Button> pauseBtn;
    ObjectRef coinObj;
    Ref<Label> bodyTxtLbl;
    std::string failBodyTxt;
    std::string pauseBodyTxt;
    ObjectRef avalblCoin;
    ObjectRef rateItBtn;
    ObjectRef winSound;
    ObjectRef loseSound;
    ObjectRef WinningFBX;
    ObjectRef LooseFBX;
    ObjectRef MusicOBJ;
    ObjectRef SoundOBJ;

    static void describe(ClassBuilder<DailogBoxScript>& c);
    void firstFrame() override;
    void everyFrame() override;

    void onResumeClick();
    void onShopClick();

private:
    void dressFailed();
    void dressCompleted();
    void dressPaused();
    void gatePauseButton();
    void playJingle(const ObjectRef& sound);

    bool pausedDressDown_ = false;
};

}  // namespace toval
