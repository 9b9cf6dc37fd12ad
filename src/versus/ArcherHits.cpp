/*
 * Keeps two class-wide tallies to which each struck target adds one, chosen by the arrow's own
 * byComputer flag; being static they outlive arrows and scenes, hence resetTallies.
 */
#include "versus/ArcherHits.h"

#include "platform/object/class_registry.h"

namespace toval {

void ArcherHits::describe(ClassBuilder<ArcherHits>& c) {
    c.field("byComputer", &ArcherHits::byComputer)
        .classField(&ArcherHits::playerHits)
        .classField(&ArcherHits::computerHits);
}

TOVAL_SCRIPT(ArcherHits);

void ArcherHits::resetTallies() {
    playerHits = 0;
    computerHits = 0;
}

void ArcherHits::count() const {
    if (byComputer)
        computerHits += 1;
    else
        playerHits += 1;
}

}  // namespace toval
