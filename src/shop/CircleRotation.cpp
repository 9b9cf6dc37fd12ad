#include "shop/CircleRotation.h"

#include <utility>

#include "navigation/keys/keys.h"
#include "platform/input/input.h"
#include "platform/object/class_registry.h"
#include "platform/time/time.h"
#include "shop/InsufficientCoinInShop.h"
#include "shop/ring_swipe.h"
#include "shop/shop_items.h"

namespace toval {

void CircleRotation::describe(ClassBuilder<CircleRotation>&) {}

TOVAL_SCRIPT(CircleRotation);

void CircleRotation::firstFrame() {
    _rot = sceneObject().rotation();
}

void CircleRotation::everyFrame() {
    if (InsufficientCoinInShop::_noCoinOn) {
        if (input().pointerDown()) press();
        if (input().pointerUp()) release();
    } else {
        pressTaken_ = false;
    }
    shop::settleTowards(sceneObject(), _rot, time().frameTime());
}

void CircleRotation::press() {
    firstPressPos = input().pointerPosition();
    pressTaken_ = true;
    hit = shop::castFromMainCamera(engine(), firstPressPos, shop::kPressReach);
    if (hit && hit->object().name() == kHomeObject) {
        log("left");
        loadScene(scenes::kCarouselMenu);
    }
}

void CircleRotation::release() {
    if (!std::exchange(pressTaken_, false)) return;
    secondPressPos = input().pointerPosition();
    currentSwipe = shop::swipeDirection(firstPressPos, secondPressPos);
    const shop::Swipe swipe = shop::classifySwipe(currentSwipe);
    if (swipe == shop::Swipe::none) return;
    log(shop::swipeLogLine(swipe));
    if (swipe == shop::Swipe::left) _rot = shop::turnedBy(sceneObject(), kStep);
    if (swipe == shop::Swipe::right) _rot = shop::turnedBy(sceneObject(), -kStep);
}

}  // namespace toval
