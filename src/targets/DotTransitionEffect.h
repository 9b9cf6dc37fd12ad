#pragma once
// An indicator dot that is fully opaque while its object stands near the horizontal centre
// (-0.5 <= x <= 0.5, both ends included) and half faded elsewhere.

#include "platform/object/script.h"
#include "platform/ui/widgets.h"

namespace toval {

class DotTransitionEffect : public Script {
public:
    static constexpr float kCentreHalfWidth = 0.5f;
    static constexpr float kDimmed = 0.5f;

    ObjectRef dotObj;
    Ref<Sprite> dotSprite;

    static void describe(ClassBuilder<DotTransitionEffect>& c) { c.field("dotObj", &DotTransitionEffect::dotObj); }
    void firstFrame() override;
    void everyFrame() override;
};

}  // namespace toval
