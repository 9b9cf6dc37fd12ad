#pragma once
// Dresses a ring target's face in the ring style the player chose: the classic face, or the colour-safe
// one (points and a pattern on every ring) when the stored style says so.

#include <string>

#include "platform/object/script.h"

namespace toval {

class RingFaceStyle : public Script {
public:
    std::string clearFace;  // the texture of the colour-safe face

    static void describe(ClassBuilder<RingFaceStyle>& c);
    void firstFrame() override;
};

}  // namespace toval
