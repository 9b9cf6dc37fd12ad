/*
 * Chains three sequences, each starting the next once its wait is over, to switch the objects
 * between two opposite poses.
 */
#include "shot/HideArrow.h"

#include "platform/object/class_registry.h"

namespace toval {

void HideArrow::describe(ClassBuilder<HideArrow>& c) {
    c.field("Obj1", &HideArrow::Obj1).field("Obj2", &HideArrow::Obj2).field("ArrowObj", &HideArrow::ArrowObj);
}

TOVAL_SCRIPT(HideArrow);

void HideArrow::firstFrame() {
    startSequence("stepOne", stepOne());
}

void HideArrow::showFirstPose(bool first) {
    Obj1->setActive(first);
    ArrowObj->setActive(first);
    Obj2->setActive(!first);
}

// The waits add up: the first pose comes at about 4.2 s, the second at 5.5 s and the first again
// at 9.7 s. Until the first wait ends the objects keep their scene state.
Sequence HideArrow::stepOne() {
    co_await waitSeconds(kFirstWait);
    showFirstPose(true);
    startSequence("stepTwo", stepTwo());
}

Sequence HideArrow::stepTwo() {
    co_await waitSeconds(kSecondWait);
    showFirstPose(false);
    startSequence("stepThree", stepThree());
}

Sequence HideArrow::stepThree() {
    co_await waitSeconds(kThirdWait);
    showFirstPose(true);
}

}  // namespace toval
