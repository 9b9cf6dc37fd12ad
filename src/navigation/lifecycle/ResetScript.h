#pragma once
// The reset page's buttons: "YesBtn" deletes every stored value and returns to "mainPage", "NoBtn" returns
// to "modePage". Class-wide values (the advert counter, the switch counters) are not stored values and stay.

#include "platform/object/script.h"

namespace toval {

class ResetScript : public Script {
public:
    static void describe(ClassBuilder<ResetScript>& c);

    // Acts by the name of the control the current touch pressed; other controls are left alone.
    void onClick();
};

}  // namespace toval
