/*
 * Runs one hit through in order: strikeFigure starts the fall and attaches the arrow, then the
 * figure is detached, the failure and its reason are recorded, and removal is scheduled.
 */
#include "targets/_HangingFoxFallDown.h"

#include "navigation/FailReason.h"
#include "platform/object/class_registry.h"
#include "shot/shooot.h"
#include "targets/hits.h"

namespace toval {

TOVAL_SCRIPT(_HangingFoxFallDown);

void _HangingFoxFallDown::contactBegan(const Collision& collision) {
    SceneObject* arrow = collision.other.get();
    SceneObject* figure = sceneObject().parent();
    // A part without a parent has no figure to drop, so its hits are ignored.
    if (!isFreshArrow(arrow) || !figure) return;
    strikeFigure(sceneObject(), *figure, *arrow, collision, bloodSpray.get());
    figure->setParent(nullptr);
    shooot::isLevelfailed = true;
    FailReason::note(FailReason::kFoxHit);
    destroy(figure, kRemoveSeconds);
}

}  // namespace toval
