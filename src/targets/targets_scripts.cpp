/*
 * Enters the target scripts into the registry, each under a string equal to its class name. The
 * string is written separately from the type, so renaming a class does not change the name it is
 * registered under.
 */
#include "targets/targets_scripts.h"

#include "platform/object/class_registry.h"
#include "targets/DotTransitionEffect.h"
#include "targets/FoxFallDown.h"
#include "targets/FruitBlastScript.h"
#include "targets/LapModeScript.h"
#include "targets/ParticleAutoDeleteScript.h"
#include "targets/PerachuteHit.h"
#include "targets/SmoothRotScript.h"
#include "targets/SpiningScript.h"
#include "targets/WheelRotation.h"
#include "targets/_ArcherTargetScript.h"
#include "targets/_BirdArrowHitScript.h"
#include "targets/_BirdMovement.h"
#include "targets/_DestroyAfterAnimComplete.h"
#include "targets/_FallingPartScript.h"
#include "targets/_FruitBlastScript.h"
#include "targets/_FruitPartScript.h"
#include "targets/_GirlAnimCtrlrScript.h"
#include "targets/_HangingFoxFallDown.h"
#include "targets/_HangingtargetFall.h"
#include "targets/_KiteMovement.h"
#include "targets/_LampTargetScript.h"
#include "targets/_ParachuteMovement.h"
#include "targets/_RopeScript.h"
#include "targets/_SkullDipScript.h"
#include "targets/_SkullMovement.h"
#include "targets/_SkullScript.h"

namespace toval {

void registerTargetScripts(ClassRegistry& registry) {
    registry.add<LapModeScript>("LapModeScript");
    registry.add<_GirlAnimCtrlrScript>("_GirlAnimCtrlrScript");
    // These three share stepAlongPath; the bird and the parachute move their own object, the kite
    // moves its parent.
    registry.add<_BirdMovement>("_BirdMovement");
    registry.add<_KiteMovement>("_KiteMovement");
    registry.add<_ParachuteMovement>("_ParachuteMovement");
    // Belongs on a child of the bird, since it looks for _BirdMovement on its parent.
    registry.add<_BirdArrowHitScript>("_BirdArrowHitScript");
    registry.add<PerachuteHit>("PerachuteHit");
    // FruitBlastScript and _FruitBlastScript are different classes whose names differ only by the
    // underscore; mixing up the strings would attach the wrong behaviour. The pieces,
    // _FruitPartScript, work only under the first.
    registry.add<FruitBlastScript>("FruitBlastScript");
    registry.add<_FruitPartScript>("_FruitPartScript");
    registry.add<_FruitBlastScript>("_FruitBlastScript");
    registry.add<_LampTargetScript>("_LampTargetScript");
    // _SkullScript accepts any arrow and destroys its parent; _SkullMovement needs a fresh one and
    // destroys its own object.
    registry.add<_SkullScript>("_SkullScript");
    registry.add<_SkullMovement>("_SkullMovement");
    registry.add<_SkullDipScript>("_SkullDipScript");
    registry.add<_ArcherTargetScript>("_ArcherTargetScript");
    registry.add<_FallingPartScript>("_FallingPartScript");
    registry.add<_DestroyAfterAnimComplete>("_DestroyAfterAnimComplete");
    registry.add<ParticleAutoDeleteScript>("ParticleAutoDeleteScript");
    registry.add<_RopeScript>("_RopeScript");
    // The first goes on the holder, the second on a collider part directly under the figure; of
    // these two only the second fails the level.
    registry.add<_HangingtargetFall>("_HangingtargetFall");
    registry.add<_HangingFoxFallDown>("_HangingFoxFallDown");
    registry.add<FoxFallDown>("FoxFallDown");
    // Both run Spinner::everyFrame and differ only in their default speed, 0 and 30 rpm.
    registry.add<WheelRotation>("WheelRotation");
    registry.add<SpiningScript>("SpiningScript");
    registry.add<DotTransitionEffect>("DotTransitionEffect");
    registry.add<SmoothRotScript>("SmoothRotScript");
}

}  // namespace toval
