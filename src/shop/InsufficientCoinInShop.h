#pragma once
// The panel of the gun and vehicle shops that slides in when the player cannot pay. While it is open the
// shops and their ring ignore presses; Cancel slides it out again, Play leaves for the selection page.

#include "platform/object/script.h"
#include "platform/tween/tween_components.h"

namespace toval {

class InsufficientCoinInShop : public Script {
public:
    // True while no panel is open, from the start of the program on: a scene without a panel must not
    // find its ring locked.
    inline static bool _noCoinOn = true;

    ObjectRef _insufficientCoin;
    Ref<MoveTween> _tp;

    static void describe(ClassBuilder<InsufficientCoinInShop>& c);
    void firstFrame() override;

    void Cancel();
    void Play();
};

}  // namespace toval
