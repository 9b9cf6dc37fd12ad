#pragma once
// A button that loads the scene named like its own object.

#include "platform/object/script.h"

namespace toval {

class LevelLoadButtonClick : public Script {
public:
    static void describe(ClassBuilder<LevelLoadButtonClick>& c);
    void onLevelButtonClick();
};

}  // namespace toval
