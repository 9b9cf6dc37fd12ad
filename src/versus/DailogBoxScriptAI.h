#pragma once
// The result dialog of the computer-archer levels: it slides down once when the level is won or lost and
// shows only its title; its close button slides it up for good.

#include "platform/object/script.h"
#include "platform/ui/widgets.h"

namespace toval {

class DailogBoxScriptAI : public Script {
public:
    bool isOnceDown = false;
    Ref<Label> statusTxt;

    static void describe(ClassBuilder<DailogBoxScriptAI>& c);
    void firstFrame() override;
    void everyFrame() override;

    void onCrossClick();
};

}  // namespace toval
