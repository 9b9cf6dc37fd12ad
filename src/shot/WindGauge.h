#pragma once
// The wind read-out of a level's screen: an arrow turned the way the wind blows, as the archer looks down
// the range (up is downrange), and its strength. Its parts show only while a wind blows.

#include "platform/object/script.h"
#include "platform/ui/widgets.h"

namespace toval {

class LevelWind;

class WindGauge : public Script {
public:
    ObjectRef dial;  // a sprite pointing right when unturned
    Ref<Label> strength;

    static void describe(ClassBuilder<WindGauge>& c);
    void firstFrame() override;
    void everyFrame() override;

private:
    Ref<LevelWind> wind_;
};

}  // namespace toval
