#pragma once
// The computer-archer variant's sound object: it lives across scene loads, opens "menu" on its first frame,
// and the M key mutes and unmutes its own sound source.

#include "platform/object/script.h"

namespace toval {

class soundOptions : public Script {
public:
    static constexpr float kVolume = 0.25f;

    bool isMuted = false;

    void firstFrame() override;
    void everyFrame() override;
};

}  // namespace toval
