#pragma once
// A skill-level cube of the practice range: a tap on it (the pointer lifted where it went down, on the
// cube) chooses its skill level, stores it, and starts the range's wind afresh for it. The label, where the
// range gives one, names the level chosen.

#include "platform/object/script.h"
#include "platform/ui/widgets.h"

namespace toval {

class SkillCube : public Script {
public:
    // A tap lifts the pointer within this many pixels of where it went down; anything longer is a drag.
    static constexpr float kTapSlop = 12.0f;
    static constexpr float kReach = 100.0f;

    int level = 1;
    Ref<Label> chosenLabel;

    static void describe(ClassBuilder<SkillCube>& c);
    void firstFrame() override;
    void everyFrame() override;

private:
    bool tapped() const;
    void choose();
    void showChosen();
};

}  // namespace toval
