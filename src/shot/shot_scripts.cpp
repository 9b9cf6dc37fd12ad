/*
 * Records eight script classes in the registry, each under a string equal to its class name, from
 * the shot controller and camera to the arrow and range scripts. A further script needs its header
 * and its own add line here.
 */
#include "shot/shot_scripts.h"

#include "platform/object/class_registry.h"
#include "shot/CamRot.h"
#include "shot/HideArrow.h"
#include "shot/_UltraSlowMotionEffect.h"
#include "shot/arrowScript.h"
#include "shot/groundhit.h"
#include "shot/shooot.h"
#include "shot/targetHit.h"
#include "shot/targetRange.h"

namespace toval {

void registerShotScripts(ClassRegistry& registry) {
    registry.add<shooot>("shooot");
    registry.add<CamRot>("CamRot");
    registry.add<arrowScript>("arrowScript");
    registry.add<_UltraSlowMotionEffect>("_UltraSlowMotionEffect");
    registry.add<targetRange>("targetRange");
    registry.add<targetHit>("targetHit");
    registry.add<groundhit>("groundhit");
    registry.add<HideArrow>("HideArrow");
}

}  // namespace toval
