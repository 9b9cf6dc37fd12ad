/*
 * Waits for the registered op to be called, then destroys the parent before the object itself.
 */
#include "targets/_DestroyAfterAnimComplete.h"

#include "platform/object/class_registry.h"

namespace toval {

TOVAL_SCRIPT(_DestroyAfterAnimComplete);

void _DestroyAfterAnimComplete::onAnimCompleted() {
    destroy(sceneObject().parent());
    destroy(&sceneObject());
}

}  // namespace toval
