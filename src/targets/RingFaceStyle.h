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
    void loaded() override;
    void firstFrame() override;

    // Wears the stored style now; the settings panel asks every face on screen when the player switches it.
    void dress();

private:
    std::string classicFace_;  // the face's own texture, from the scene
};

}  // namespace toval
