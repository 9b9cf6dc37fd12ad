#pragma once
// The skill-level panel: while the crosshair points at one of six cubes, it describes that level.

#include "platform/object/script.h"
#include "platform/ui/widgets.h"

namespace toval {

class levelInfo : public Script {
public:
    static constexpr float kRayLength = 40.0f;

    ObjectRef crossHair;
    ObjectRef levelInf;
    Ref<Label> Level;
    Ref<Label> LevelDesc;
    Ref<Label> Wind;
    Ref<Label> WindChange;
    Ref<Label> WindDisplay;
    Ref<Label> crossH;

    static void describe(ClassBuilder<levelInfo>& c);
    void everyFrame() override;
};

}  // namespace toval
