#pragma once
// Places the three mode cards so that the last chosen mode sits in the middle, the cards 2.5 units apart.

#include "platform/object/script.h"

namespace toval {

class ModeScrollArrange : public Script {
public:
    ObjectRef targetMode;
    ObjectRef rescueMode;
    ObjectRef arcadeMode;
    Vec3 p1{0.0f};
    Vec3 p2{0.0f};
    Vec3 p3{0.0f};
    Vec3 p4{0.0f};
    Vec3 p5{0.0f};

    void firstFrame() override;
};

}  // namespace toval
