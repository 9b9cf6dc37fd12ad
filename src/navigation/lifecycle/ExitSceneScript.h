#pragma once
// The exit page's buttons: "YesBtn" quits the app, "NoBtn" returns to "mainPage".

#include "platform/object/script.h"

namespace toval {

class ExitSceneScript : public Script {
public:
    static void describe(ClassBuilder<ExitSceneScript>& c);

    // Acts by the name of the control the current touch pressed; other controls ("RateIt") are left alone.
    void onClick();
};

}  // namespace toval
