/*
 * Passes the pointer to the base swipe gesture while the panel is closed, and lets the ring settle
 * in both states.
 */
#include "shop/CircleRotation.h"

#include <utility>

#include "platform/input/input.h"
#include "platform/object/class_registry.h"
#include "shop/InsufficientCoinInShop.h"

namespace toval {

void CircleRotation::describe(ClassBuilder<CircleRotation>& c) {
    describeSwipe(c);
}

TOVAL_SCRIPT(CircleRotation);

void CircleRotation::everyFrame() {
    if (InsufficientCoinInShop::_noCoinOn) {
        if (input().pointerDown()) {
            pressTaken_ = true;
            press();
        }
        if (input().pointerUp() && std::exchange(pressTaken_, false)) release();
    } else {
        // A press still held when the panel opens is dropped, so its later release turns nothing.
        pressTaken_ = false;
    }
    settle();
}

}  // namespace toval
