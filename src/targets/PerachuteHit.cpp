/*
 * A fresh arrow stops the parent's tweens, fails the level at once and shrinks this object to
 * nothing. Only when the shrink ends does onFinished() destroy the parent, and this object with
 * it.
 */
#include "targets/PerachuteHit.h"

#include "navigation/FailReason.h"
#include "platform/object/class_registry.h"
#include "platform/tween/tween_components.h"
#include "shot/shooot.h"
#include "targets/hits.h"

namespace toval {

TOVAL_SCRIPT(PerachuteHit);

void PerachuteHit::contactBegan(const Collision& collision) {
    SceneObject* arrow = collision.other.get();
    if (!isFreshArrow(arrow)) return;
    log("iNSIDE Perachute Fall Down");
    arrow->setTag("ArrowTag");
    // Halts the parent's tweened motion while the shrink plays on this child.
    if (SceneObject* parachute = sceneObject().parent()) stopTweens(*parachute);
    auto* shrink = ScaleTween::begin<ScaleTween>(sceneObject(), sceneObject().localScale(), Vec3(0.0f), kShrinkSeconds);
    shooot::isLevelfailed = true;
    FailReason::note(FailReason::kParachuteHit);
    shrink->addOnFinished([this] { onFinished(); });
}

void PerachuteHit::onFinished() {
    if (SceneObject* parachute = sceneObject().parent()) destroy(parachute);
}

}  // namespace toval
