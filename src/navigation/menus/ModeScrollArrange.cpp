/*
 * Lays out the three mode cards once, from the stored mode. The cards are taken by child order
 * (target, rescue, arcade), and that order must hold in the scene. The row keeps its order from
 * left to right and slides as a whole to bring the chosen card to x = 0.
 */
#include "navigation/menus/ModeScrollArrange.h"

#include "navigation/keys/keys.h"
#include "platform/object/class_registry.h"
#include "platform/prefs/pref_store.h"

namespace toval {

void ModeScrollArrange::firstFrame() {
    p1 = {0, 0, 0};
    p2 = {-2.5f, 0, 0};
    p3 = {-5, 0, 0};
    p4 = {2.5f, 0, 0};
    p5 = {5, 0, 0};
    targetMode = ObjectRef(sceneObject().child(0));
    rescueMode = ObjectRef(sceneObject().child(1));
    arcadeMode = ObjectRef(sceneObject().child(2));
    auto place = [&](const Vec3& target, const Vec3& rescue, const Vec3& arcade) {
        if (targetMode) targetMode->setPosition(target);
        if (rescueMode) rescueMode->setPosition(rescue);
        if (arcadeMode) arcadeMode->setPosition(arcade);
    };
    switch (prefs().getInt(keys::kModeValue)) {
        case keys::kModeTarget:
            // Target in the middle puts rescue at 2.5 and arcade at 5; for rescue the row is -2.5,
            // 0, 2.5, and for arcade -5, -2.5, 0.
            place(p1, p4, p5);
            break;
        case keys::kModeRescue:
            place(p2, p1, p4);
            break;
        case keys::kModeArcade:
            place(p3, p2, p1);
            break;
        default:
            // A stored value that is none of the three modes leaves the cards where the scene put
            // them.
            break;
    }
}

TOVAL_SCRIPT(ModeScrollArrange);

}  // namespace toval
