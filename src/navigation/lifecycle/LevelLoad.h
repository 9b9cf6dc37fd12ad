#pragma once
// The splash: it opens "mainPage" after a fixed wait in game time. The class also keeps the run's count of
// level transitions that paces the interstitial adverts.

#include <string>

#include "platform/object/script.h"

namespace toval {

class LevelLoad : public Script {
public:
    static constexpr float kSplashSeconds = 5.0f;  // game time

    // Level transitions through the in-level retry, next and home buttons since the program started; the
    // reset page leaves it alone.
    inline static int AdsCounter = 0;

    std::string LevelName;  // the scene Level2Load opens

    static void describe(ClassBuilder<LevelLoad>& c);
    void firstFrame() override;

    void Level2Load();

private:
    Sequence LoadLevel();
};

}  // namespace toval
