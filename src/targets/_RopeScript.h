#pragma once
// A rope drawn as a line to the object it leads to: its first end stays where that object stood on the
// first frame, its second end follows the object, so a falling object pulls the rope out after it.

#include "platform/object/script.h"
#include "platform/visual/visuals.h"

namespace toval {

class _RopeScript : public Script {
public:
    Ref<LineDrawer> ropeRndr;
    ObjectRef targetObj;

    static void describe(ClassBuilder<_RopeScript>& c) { c.field("targetObj", &_RopeScript::targetObj); }
    void firstFrame() override;
    void everyFrame() override;
};

}  // namespace toval
