#pragma once
// A collider part of a standing figure: an arrow not yet spent that strikes the figure plays its fall and
// removes the listed objects, each of which fails the level. The figure stays where it fell.

#include <vector>

#include "platform/object/script.h"

namespace toval {

class FoxFallDown : public Script {
public:
    std::vector<ObjectRef> fruitList;
    ObjectRef bloodSpray;

    static void describe(ClassBuilder<FoxFallDown>& c) {
        c.field("fruitList", &FoxFallDown::fruitList).field("bloodSpray", &FoxFallDown::bloodSpray);
    }
    void contactBegan(const Collision& collision) override;
};

}  // namespace toval
