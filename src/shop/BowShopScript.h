#pragma once
// A bow on the shop's ring: its buy button can be pressed only while the balance pays for the bow and the
// bow is not owned yet. The green bow is free and has no buy button.

#include "platform/object/script.h"

namespace toval {

class BowShopScript : public Script {
public:
    ObjectRef buyObj;

    static void describe(ClassBuilder<BowShopScript>& c);
    void everyFrame() override;

    void btnEnableFn(SceneObject& btnObj) const;
    void btnDisableFn(SceneObject& btnObj) const;
};

}  // namespace toval
