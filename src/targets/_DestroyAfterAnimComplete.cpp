#include "targets/_DestroyAfterAnimComplete.h"

namespace toval {

void _DestroyAfterAnimComplete::onAnimCompleted() {
    destroy(sceneObject().parent());
    destroy(&sceneObject());
}

}  // namespace toval
