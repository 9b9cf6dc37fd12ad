/*
 * Switches one mesh between two textures: loaded() saves the scene's texture before firstFrame()
 * can replace it through dress(), so a later dress() can still bring it back.
 */
#include "targets/RingFaceStyle.h"

#include "navigation/keys/player_keys.h"
#include "platform/object/class_registry.h"
#include "platform/prefs/pref_store.h"
#include "platform/visual/visuals.h"

namespace toval {

void RingFaceStyle::describe(ClassBuilder<RingFaceStyle>& c) {
    c.field("clearFace", &RingFaceStyle::clearFace, Named::Texture);
}

TOVAL_SCRIPT(RingFaceStyle);

void RingFaceStyle::loaded() {
    if (auto* face = sceneObject().get<MeshDrawer>()) classicFace_ = face->texture();
}

void RingFaceStyle::firstFrame() {
    dress();
}

void RingFaceStyle::dress() {
    const bool clear = prefs().getInt(playerKeys::kRingStyle) == playerKeys::kRingStyleClear;
    // Any stored value but the clear style falls back to the saved texture.
    if (auto* face = sceneObject().get<MeshDrawer>()) face->setTexture(clear ? clearFace : classicFace_);
}

}  // namespace toval
