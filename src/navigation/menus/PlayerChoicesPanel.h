#pragma once
// The player's own choices beside the sound and music switches: the aim sensitivity (− and + step it, a
// label shows it), the ring style (a button switches the classic and the colour-safe ring face) and the
// skill level (− and + step it, a label names it). All are stored at once and read by every level when it
// starts.

#include "platform/object/script.h"
#include "platform/ui/widgets.h"

namespace toval {

class PlayerChoicesPanel : public Script {
public:
    Ref<Label> aimLabel;
    Ref<Label> ringLabel;
    Ref<Label> skillLabel;      // the level's number, between its - and +
    Ref<Label> skillNameLabel;  // the name its cube gives it

    static void describe(ClassBuilder<PlayerChoicesPanel>& c);
    void firstFrame() override;

    void onAimSlower();
    void onAimFaster();
    void onRingStyleClick();
    void onSkillLower();
    void onSkillHigher();

private:
    void stepAim(int direction);
    void stepSkill(int direction);
    void show();
};

}  // namespace toval
