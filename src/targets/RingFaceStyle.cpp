#include "targets/RingFaceStyle.h"

#include "navigation/keys/player_keys.h"
#include "platform/object/class_registry.h"
#include "platform/prefs/pref_store.h"
#include "platform/visual/visuals.h"

namespace toval {

void RingFaceStyle::describe(ClassBuilder<RingFaceStyle>& c) {
    c.field("clearFace", &RingFaceStyle::clearFace);
}

TOVAL_SCRIPT(RingFaceStyle);

void RingFaceStyle::firstFrame() {
    if (prefs().getInt(playerKeys::kRingStyle) != playerKeys::kRingStyleClear) return;
    if (auto* face = sceneObject().get<MeshDrawer>()) face->texture = clearFace;
}

}  // namespace toval
