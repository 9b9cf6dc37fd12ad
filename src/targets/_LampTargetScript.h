#pragma once
// A lamp, perhaps hanging on an object named "String": an arrow not yet spent bursts it in light, and the
// lamp goes with its string.

#include "platform/object/script.h"

namespace toval {

class _LampTargetScript : public Script {
public:
    ObjectRef _LightBlastPart;

    static void describe(ClassBuilder<_LampTargetScript>& c) {
        c.field("_LightBlastPart", &_LampTargetScript::_LightBlastPart);
    }
    void contactBegan(const Collision& collision) override;
};

}  // namespace toval
