#pragma once
// A one-shot sound object: it removes itself once the clip of its own sound source has played.

#include "platform/object/script.h"

namespace toval {

class soundObjKiller : public Script {
public:
    static void describe(ClassBuilder<soundObjKiller>& c);
    void firstFrame() override;

    // Destroys this script's object.
    void objDestryer();
};

}  // namespace toval
