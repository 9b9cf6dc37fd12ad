/*
 * Watches the parent fruit every frame instead of being told of the hit. firstFrame sets
 * isReadyForBlast and the throw clears it, which keeps the impulse from being repeated on each
 * later frame.
 */
#include "targets/_FruitPartScript.h"

#include "platform/object/class_registry.h"
#include "platform/physics/physics_components.h"
#include "platform/random/random.h"
#include "targets/FruitBlastScript.h"

namespace toval {

void _FruitPartScript::describe(ClassBuilder<_FruitPartScript>& c) {
    // everyFrame reads isArrowHit from the parent's FruitBlastScript, so a piece placed anywhere
    // else would never be thrown.
    c.check([](const _FruitPartScript& piece) -> std::string {
        const SceneObject* fruit = piece.sceneObject().parent();
        return fruit && fruit->get<FruitBlastScript>()
                   ? ""
                   : "a fruit piece must be a child of a whole fruit (FruitBlastScript)";
    });
}

TOVAL_SCRIPT(_FruitPartScript);

void _FruitPartScript::everyFrame() {
    const SceneObject* fruit = sceneObject().parent();
    const FruitBlastScript* whole = fruit ? fruit->get<FruitBlastScript>() : nullptr;
    if (!whole || !whole->isArrowHit || !isReadyForBlast) return;
    log(std::string(41, 'X'));
    // Integer ranges leave out their upper bound: up is 1 and sideways is -1 or 0, so the push is
    // (0, 1, -1) or (0, 1, 0).
    const int up = random().range(1, 2);
    const int sideways = random().range(-1, 1);
    if (auto* body = sceneObject().get<RigidBody>()) {
        body->push(Vec3(0.0f, float(up), float(sideways)), Push::impulse);
        body->setUseGravity(true);
    }
    if (auto* collider = sceneObject().get<Collider>()) collider->setTrigger(false);
    isReadyForBlast = false;
}

}  // namespace toval
