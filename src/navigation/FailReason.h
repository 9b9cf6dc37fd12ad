#pragma once
// The line under a failed level's title that says why it was lost. What fails a level notes its reason as
// it does; the first noted since the level started is the one the result dialog shows.

#include <string>
#include <string_view>

#include "platform/object/script.h"
#include "platform/ui/widgets.h"

namespace toval {

class FailReason : public Script {
public:
    static constexpr const char* kFoxHit = "The fox was hit";
    static constexpr const char* kParachuteHit = "A parachute was hit";
    static constexpr const char* kTimeUp = "Time is up";
    static constexpr const char* kOutOfArrows = "Out of arrows";

    Ref<Label> line;

    inline static std::string why;

    static void describe(ClassBuilder<FailReason>& c);
    static void note(std::string_view reason);

    void firstFrame() override;
    void everyFrame() override;
};

}  // namespace toval
