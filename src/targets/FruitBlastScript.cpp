/*
 * On an arrow's contact the fruit loses its whole mesh, plays its juice, may spawn a burst effect,
 * and is destroyed after a delay. The juice is found on the first frame, so contacts can use it
 * directly.
 */
#include "targets/FruitBlastScript.h"

#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/object/class_registry.h"
#include "platform/physics/physics_components.h"
#include "targets/hits.h"

namespace toval {

void FruitBlastScript::describe(ClassBuilder<FruitBlastScript>& c) {
    // An empty string means the fruit is sound; otherwise the text says which children it lacks.
    c.field("fruitblast", &FruitBlastScript::fruitblast).check([](const FruitBlastScript& fruit) -> std::string {
        const SceneObject* juice = fruit.sceneObject().child(kJuiceChild);
        if (fruit.sceneObject().child(kWholeFruitChild) && juice && juice->get<ParticleEffect>()) return {};
        return "a whole fruit needs its whole-fruit mesh as child 10 and its juice (a ParticleEffect) as child 11";
    });
}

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
    // The optional burst appears 0.3 below the fruit's position, unrotated.
    if (fruitblast) spawn(*fruitblast, fruit.position() + kBurstOffset, Quat(1, 0, 0, 0));
    if (auto* animator = fruit.get<Animator>()) engine().destroyComponent(animator);
    knockArrowAway(*arrow);
    // The object stays for another 3 s, and with its collider on a second arrow could burst it
    // again.
    if (auto* collider = fruit.get<Collider>()) collider->setEnabled(false);
    // The delay gives the juice time to play, since it is a child and goes with the fruit.
    destroy(&fruit, kRemoveSeconds);
    stopCarryingFollower(fruit);
}

}  // namespace toval
