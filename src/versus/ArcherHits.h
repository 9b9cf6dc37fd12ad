#pragma once
// Tells the two archers' hits apart, which the level's judges do not: each arrow of a computer-archer level
// carries it, marked as the computer's or the player's, and counts its own hits on targets into the
// level's two tallies, which the result dialog shows.

#include "platform/object/script.h"

namespace toval {

class ArcherHits : public Script {
public:
    bool byComputer = false;

    inline static int playerHits = 0;
    inline static int computerHits = 0;

    static void describe(ClassBuilder<ArcherHits>& c);
    // A new level starts both tallies at nothing.
    static void resetTallies();
    // The arrow struck a target.
    void count() const;
};

}  // namespace toval
