/*
 * A fresh arrow fells the parent figure through strikeFigure(), then the listed objects are
 * destroyed and the level fails.
 */
#include "targets/FoxFallDown.h"

#include "navigation/FailReason.h"
#include "platform/object/class_registry.h"
#include "shot/shooot.h"
#include "targets/hits.h"

namespace toval {

TOVAL_SCRIPT(FoxFallDown);

void FoxFallDown::contactBegan(const Collision& collision) {
    SceneObject* arrow = collision.other.get();
    SceneObject* figure = sceneObject().parent();
    if (!isFreshArrow(arrow) || !figure) return;
    strikeFigure(sceneObject(), *figure, *arrow, collision, bloodSpray.get());
    // The failure is set inside the loop, so a figure with an empty list falls without failing the
    // level.
    for (const ObjectRef& listed : fruitList) {
        destroy(listed.get());
        shooot::isLevelfailed = true;
        FailReason::note(FailReason::kFoxHit);
    }
}

}  // namespace toval
