#pragma once
// A ring target: the distance of a hit from the centre picks one of five rings worth 50 to 10 points; the
// ring lights for a second, a floating text shows the points and the level's judge is asked.

#include <array>

#include "platform/object/script.h"

namespace toval {

class _RapidTargetScript final : public Script {
public:
    static constexpr float kHighlightSeconds = 1.0f;
    // The ring target of the mixed levels: its hits are scored by rings, never counted as a fruit or a lap.
    static constexpr const char* kRapidTargetName = "RapidTarget";

    ObjectRef dustPart;
    inline static int scoreValue = 0;
    ObjectRef pointTxtObj;
    std::array<ObjectRef, 5> blinkSprites;
    ObjectRef scrManager;

    static void describe(ClassBuilder<_RapidTargetScript>& c);
    void firstFrame() override;
    void contactBegan(const Collision& collision) override;

    float distBtwArrowAndTarget(const Vec3& hitPos) const;
    void scoreCalculation(float dist, const Vec3& hitPoint);

private:
    Sequence blinkDeactivator(ObjectRef highlight);
};

}  // namespace toval
