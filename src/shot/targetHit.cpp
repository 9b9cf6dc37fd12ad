#include "shot/targetHit.h"

#include "platform/object/class_registry.h"

namespace toval {

void targetHit::describe(ClassBuilder<targetHit>& c) {
    c.field("risingText", &targetHit::risingText).field("gameManager", &targetHit::gameManager);
}

TOVAL_SCRIPT(targetHit);

// Arrow hits on these surfaces are scored by the arrow and the ring targets; this one only watches.
void targetHit::contactBegan(const Collision&) {}

}  // namespace toval
