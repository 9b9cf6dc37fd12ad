#pragma once
// Lap levels: after set numbers of target hits a dialog announces the end of a round, and 2 s later the
// level's movable objects move to the next round's heights.

#include <array>
#include <vector>

#include "platform/object/script.h"

namespace toval {

class LapModeScript : public Script {
public:
    static constexpr const char* kClassName = "LapModeScript";
    static constexpr float kPlacementDelay = 2.0f;

    std::vector<ObjectRef> foxObjs;
    bool isCastle = false;
    inline static bool islapOn = false;
    float yPos = 0.0f;
    float ySetPos = 0.0f;
    int foxCount = 0;
    ObjectRef scrManager;

    // Which height each movable entry takes in a placement: 'S' the second height, 'Y' the first, '-' untouched.
    struct Placement {
        std::array<char, 6> heights;
    };

    static void describe(ClassBuilder<LapModeScript>& c);
    void firstFrame() override;
    void everyFrame() override;

private:
    void lapAction(size_t dialogEntry, const char* text, const char* sequence, const Placement& placement);
    void place(const Placement& placement);
    Sequence count(float seconds, const Placement* placement);
};

}  // namespace toval
