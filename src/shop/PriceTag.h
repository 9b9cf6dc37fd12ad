#pragma once
// The price line of a bow in the shop, once the bow is bought: it reads OWNED instead of a price no one pays
// again. It sits on the bow's details, which are named after the bow's stored key ("Bow2").

#include "platform/object/script.h"
#include "platform/visual/visuals.h"

namespace toval {

class PriceTag : public Script {
public:
    static constexpr const char* kOwned = "OWNED";

    Ref<Text3D> price;

    static void describe(ClassBuilder<PriceTag>& c);
    void everyFrame() override;
};

}  // namespace toval
