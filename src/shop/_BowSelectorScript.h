#pragma once
// The bow holder of a level: shows the selected bow with its arrow, and sets how high the holder rises to,
// since each bow sits differently in the hand.

#include "platform/object/script.h"

namespace toval {

class _BowSelectorScript : public Script {
public:
    static constexpr float kGreenHeight = -0.37f;
    static constexpr float kSnowHeight = -0.35f;
    static constexpr float kLavaHeight = -0.33f;

    ObjectRef greenBow;
    ObjectRef snowBow;
    ObjectRef lavaBow;
    ObjectRef greenArrow;
    ObjectRef snowArrow;
    ObjectRef lavaArrow;

    static void describe(ClassBuilder<_BowSelectorScript>& c);
    void firstFrame() override;

private:
    void riseTo(float height);
};

}  // namespace toval
