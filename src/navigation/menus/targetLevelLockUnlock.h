#pragma once
// Enables the first buttons of a list by a stored count.

#include <vector>

#include "platform/object/script.h"

namespace toval {

class targetLevelLockUnlock : public Script {
public:
    std::vector<ObjectRef> levelList;

    static void describe(ClassBuilder<targetLevelLockUnlock>& c);
    void firstFrame() override;
};

}  // namespace toval
