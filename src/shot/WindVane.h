#pragma once
// A flag on the range that shows the wind: while a wind blows the flag turns so that its cloth streams
// the way it blows; in still air it stands as the level placed it.

#include "platform/object/script.h"

namespace toval {

class LevelWind;

class WindVane : public Script {
public:
    static void describe(ClassBuilder<WindVane>& c);
    void firstFrame() override;
    void everyFrame() override;

private:
    Ref<LevelWind> wind_;
};

}  // namespace toval
