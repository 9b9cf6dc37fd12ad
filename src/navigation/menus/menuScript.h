#pragma once
// A single button that opens the practice range.

#include "platform/object/script.h"

namespace toval {

class menuScript : public Script {
public:
    static void describe(ClassBuilder<menuScript>& c);
    void loadGame();
};

}  // namespace toval
