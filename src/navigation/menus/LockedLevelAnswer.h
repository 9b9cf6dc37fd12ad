#pragma once
// A locked level's button answers a press it refuses: it shakes its head and the padlock clacks, so a
// player knows the press arrived and the level is shut, not that the game missed the tap.

#include <vector>

#include "platform/object/field_codec.h"
#include "platform/object/script.h"

namespace toval {

class LockedLevelAnswer : public Script {
public:
    ObjectRef levelButtons;  // the parent of the level buttons, each named like its level
    SoundClip lockSound;     // played on the sound source of this script's object

    static void describe(ClassBuilder<LockedLevelAnswer>& c);
    void everyFrame() override;

private:
    struct Shake {
        ObjectRef button;
        Vec3 restsAt;
        float age = 0.0f;
    };
    SceneObject* lockedLevelUnderPointer();
    void shake(SceneObject& button);
    void moveShakes();

    ObjectRef pressed_;
    std::vector<Shake> shakes_;
};

}  // namespace toval
