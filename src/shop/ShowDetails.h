#pragma once
// The volume in front of the shop's ring: an item of the ring that turns into it shows its details and
// fades in; one that turns out of it hides them and fades out.

#include "platform/object/script.h"

namespace toval {

class ShowDetails : public Script {
public:
    // The ring whose items have details.
    static constexpr const char* kRing = "Roller";

    void triggerEntered(Component& other) override;
    void triggerLeft(Component& other) override;

private:
    static void show(SceneObject& item, bool shown);
};

}  // namespace toval
