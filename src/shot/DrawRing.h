#pragma once
// Shows the player the bow drawing: a ring of dots round the aim fills while a press is held, all lit when
// a release will loose the arrow. A release before that looses nothing, and a short hint says to hold.

#include <optional>
#include <vector>

#include "platform/object/script.h"
#include "platform/ui/widgets.h"

namespace toval {

class DrawRing : public Script {
public:
    ObjectRef hint;  // shown a moment after a release that drew too little

    static void describe(ClassBuilder<DrawRing>& c);
    void firstFrame() override;
    void everyFrame() override;

private:
    void showProgress(float progress);
    void showHint(float seconds);

    ObjectRef controller_;  // "GameManager", which carries the level's shot controller
    std::vector<Sprite*> dots_;
    std::optional<float> lastProgress_;
    bool letGo_ = false;  // the press that was drawing was let go last frame
    float hintAge_ = 0.0f;
    bool hintShown_ = false;
};

}  // namespace toval
