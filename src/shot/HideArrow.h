#pragma once
// A fixed show-and-hide timeline on three objects, played once when the scene starts.

#include "platform/object/script.h"

namespace toval {

class HideArrow : public Script {
public:
    static constexpr float kFirstWait = 4.2f;
    static constexpr float kSecondWait = 1.3f;
    static constexpr float kThirdWait = 4.2f;

    ObjectRef Obj1;
    ObjectRef Obj2;
    ObjectRef ArrowObj;

    static void describe(ClassBuilder<HideArrow>& c);
    void firstFrame() override;

private:
    void showFirstPose(bool first);
    Sequence stepOne();
    Sequence stepTwo();
    Sequence stepThree();
};

}  // namespace toval
