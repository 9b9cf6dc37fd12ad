#include "targets/FruitBlastScript.h"

#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/object/class_registry.h"
#include "platform/physics/physics_components.h"
#include "targets/hits.h"

namespace toval {

TOVAL_SCRIPT(FruitBlastScript);

void FruitBlastScript::firstFrame() {
    isArrowHit = false;
    const SceneObject* juice = sceneObject().child(kJuiceChild);
    juicePart = Ref<ParticleEffect>(juice ? juice->get<ParticleEffect>() : nullptr);
}

void FruitBlastScript::contactBegan(const Collision& collision) {
    SceneObject* arrow = collision.other.get();
    if (!isArrow(arrow)) return;
    SceneObject& fruit = sceneObject();
    isArrowHit = true;
    log("iNSIDE fRUITE bLAST");
    destroy(fruit.child(kWholeFruitChild));
    if (juicePart) juicePart->play();
    if (fruitblast) spawn(*fruitblast, fruit.position() + kBurstOffset, Quat(1, 0, 0, 0));
    if (auto* animator = fruit.get<Animator>()) engine().destroyComponent(animator);
    knockArrowAway(*arrow);
    if (auto* collider = fruit.get<Collider>()) collider->setEnabled(false);
    destroy(&fruit, kRemoveSeconds);
    stopCarryingFollower(fruit);
}

}  // namespace toval
