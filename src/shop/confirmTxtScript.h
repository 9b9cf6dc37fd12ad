#pragma once
// The confirmation of a purchase goes by itself after a while.

#include "platform/object/script.h"

namespace toval {

class confirmTxtScript : public Script {
public:
    static constexpr float kLifetime = 2.0f;  // seconds

    void firstFrame() override;
};

}  // namespace toval
