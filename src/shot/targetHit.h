#pragma once
// Sits on impact surfaces and only looks at arrow contacts.

#include "platform/object/script.h"

namespace toval {

class targetHit : public Script {
public:
    ObjectRef risingText;
    ObjectRef gameManager;

    static void describe(ClassBuilder<targetHit>& c);
    void contactBegan(const Collision& collision) override;
};

}  // namespace toval
