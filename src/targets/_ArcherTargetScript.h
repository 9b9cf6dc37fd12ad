#pragma once
// A breakable board: an arrow not yet spent raises dust, leaves a crack where it struck and breaks the
// board 2 s later.

#include "platform/object/script.h"

namespace toval {

class _ArcherTargetScript : public Script {
public:
    static constexpr float kBreakSeconds = 2.0f;
    static constexpr float kCrackScale = 0.2f;

    ObjectRef dustPart;
    ObjectRef crckPatch;

    static void describe(ClassBuilder<_ArcherTargetScript>& c) {
        c.field("dustPart", &_ArcherTargetScript::dustPart).field("crckPatch", &_ArcherTargetScript::crckPatch);
    }
    void contactBegan(const Collision& collision) override;
};

}  // namespace toval
