/*
 * Schedules the destruction of its own object on the first frame, kLifetime seconds ahead.
 */
#include "shop/confirmTxtScript.h"

#include "platform/object/class_registry.h"
namespace toval {

TOVAL_SCRIPT(confirmTxtScript);

void confirmTxtScript::firstFrame() {
    destroy(&sceneObject(), kLifetime);
}

}  // namespace toval
