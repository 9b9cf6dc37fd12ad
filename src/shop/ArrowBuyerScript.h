#pragma once
// An arrow pack's buy button: a press adds the pack's arrows to those waiting for the next level, takes its
// price and shows a confirmation. The button can be pressed only while the balance pays for the pack.

#include "platform/object/script.h"

namespace toval {

class ArrowBuyerScript : public Script {
public:
    // Where the confirmation of a purchase appears.
    static constexpr Vec3 kConfirmationAt{0.0f, 1.2f, -7.0f};

    ObjectRef confPbj;

    static void describe(ClassBuilder<ArrowBuyerScript>& c);
    void everyFrame() override;

    void btnEnableFn(SceneObject& btnObj) const;
    void btnDisableFn(SceneObject& btnObj) const;

private:
    const SceneObject* pack() const;
    void buy();
    void testPrice();
};

}  // namespace toval
