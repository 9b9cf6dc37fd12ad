#pragma once
// The exit page's back key: quits the app on every frame the key is held, one held over from the page
// before included.

#include "platform/object/script.h"

namespace toval {

class _ExitScript : public Script {
public:
    void everyFrame() override;
};

}  // namespace toval
