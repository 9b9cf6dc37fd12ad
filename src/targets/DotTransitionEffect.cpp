/*
 * Looks up the dot's sprite once on the first frame, then sets its alpha every frame from this
 * object's own x position.
 */
#include "targets/DotTransitionEffect.h"

#include "platform/object/class_registry.h"
#include "platform/text/number_format.h"

namespace toval {

TOVAL_SCRIPT(DotTransitionEffect);

void DotTransitionEffect::firstFrame() {
    log(sceneObject().name() + "  transform.position.x" + plainNumber(sceneObject().position().x));
    dotSprite = Ref<Sprite>(dotObj ? dotObj->get<Sprite>() : nullptr);
}

void DotTransitionEffect::everyFrame() {
    // Stays empty when no dot object is set or it has no sprite.
    if (!dotSprite) return;
    const float x = sceneObject().position().x;
    dotSprite->setAlpha(x >= -kCentreHalfWidth && x <= kCentreHalfWidth ? 1.0f : kDimmed);
}

}  // namespace toval
