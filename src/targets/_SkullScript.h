#pragma once
// A part of a skull (its parent): any arrow, spent or not, bursts the skull. A part named "dipSkull"
// stops the dipping animation of the skull's root; any other stops the root's tweens.

#include "platform/object/script.h"

namespace toval {

class _SkullScript : public Script {
public:
    static constexpr float kArrowLife = 2.0f;

    ObjectRef skullPart;

    static void describe(ClassBuilder<_SkullScript>& c) { c.field("skullPart", &_SkullScript::skullPart); }
    void contactBegan(const Collision& collision) override;
};

}  // namespace toval
