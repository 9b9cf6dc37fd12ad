/*
 * Moves the bird first, then derives its heading from the distance to an older position. That
 * sample, prevPos, is renewed whenever count reaches rotFraction.
 */
#include "targets/_BirdMovement.h"

#include <cmath>

#include "platform/anim/animator.h"
#include "platform/object/class_registry.h"

namespace toval {

namespace {
constexpr float kRadToDeg = 57.29578f;
}  // namespace

TOVAL_SCRIPT(_BirdMovement);

void _BirdMovement::firstFrame() {
    PathFollower::firstFrame();
    cueFox();
}

void _BirdMovement::everyFrame() {
    SceneObject& bird = sceneObject();
    if (stepAlongPath(bird, bird, flyingSpeed)) cueFox();
    // With rotFraction 3 at 60 frames a second, the sample is renewed about every third frame;
    // moveDirection is then zero and the rotation stays as it was.
    if (count >= rotFraction) {
        prevPos = bird.position();
        count = 0.0f;
    }
    count += tunedFrames();
    moveDirection = bird.position() - prevPos;
    // Only x and z count, so the bird never pitches: moving along +z gives 0 degrees, along +x
    // gives 90.
    if (moveDirection != Vec3(0.0f) && !bird.hasTag("MovingFruit"))
        bird.setEuler({0.0f, std::atan2(moveDirection.x, moveDirection.z) * kRadToDeg, 0.0f});
}

void _BirdMovement::cueFox() const {
    SceneObject* parent = sceneObject().parent();
    if (!parent || parent->name() != "FoxChar") return;
    if (auto* animator = parent->get<Animator>()) animator->setTrigger("RightTrigger");
}

}  // namespace toval
