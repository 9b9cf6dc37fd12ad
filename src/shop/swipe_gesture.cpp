/*
 * Keeps a target rotation in _rot that swipes move by whole steps, while settle() eases the object
 * towards it. press() records the point that release() measures from, so it has to run first. Both
 * read the pointer position at the moment they are called.
 */
#include "shop/swipe_gesture.h"

#include "navigation/keys/keys.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/time/time.h"
#include "shop/ring_swipe.h"
#include "shop/shop_items.h"

namespace toval {

void SwipeGesture::firstFrame() {
    // Without this, settle() would turn the ring away from its scene pose towards the identity
    // rotation.
    _rot = sceneObject().rotation();
}

void SwipeGesture::press() {
    firstPressPos = input().pointerPosition();
    hit = shop::castFromMainCamera(engine(), firstPressPos, shop::kPressReach);
    if (hit && hit->object().name() == kHomeObject) {
        log("left");
        loadScene(scenes::kCarouselMenu);
    }
}

void SwipeGesture::release() {
    secondPressPos = input().pointerPosition();
    currentSwipe = shop::swipeDirection(firstPressPos, secondPressPos);
    // With the default share of 0.05 on a screen 1000 pixels wide, travel under 50 pixels is no
    // swipe.
    const bool meant = glm::distance(firstPressPos, secondPressPos) >= shortestSwipe * float(engine().screenWidth());
    const shop::Swipe swipe = meant ? shop::classifySwipe(currentSwipe) : shop::Swipe::none;
    if (swipe == shop::Swipe::none) return;
    log(shop::swipeLogLine(swipe));
    if (swipe == shop::Swipe::left) _rot = shop::turnedBy(_rot, step_);
    if (swipe == shop::Swipe::right) _rot = shop::turnedBy(_rot, -step_);
}

void SwipeGesture::settle() {
    shop::settleTowards(sceneObject(), _rot, time().frameTime());
}

}  // namespace toval
