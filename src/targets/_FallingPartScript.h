#pragma once
// A loose part that falls away: it is removed when it touches the object "polySurface58", and only then.

#include "platform/object/script.h"

namespace toval {

class _FallingPartScript : public Script {
public:
    void contactBegan(const Collision& collision) override;
};

}  // namespace toval
