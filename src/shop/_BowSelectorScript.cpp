/*
 * Reads the stored selection once, on the first frame, and uses it as an index for the bow, its
 * arrow and the height of the rise. A selection changed later is not picked up by this holder.
 */
#include "shop/_BowSelectorScript.h"

#include "navigation/keys/keys.h"
#include "platform/object/class_registry.h"
#include "platform/prefs/pref_store.h"
#include "platform/tween/tween_components.h"

namespace toval {

void _BowSelectorScript::describe(ClassBuilder<_BowSelectorScript>& c) {
    c.field("greenBow", &_BowSelectorScript::greenBow)
        .field("snowBow", &_BowSelectorScript::snowBow)
        .field("lavaBow", &_BowSelectorScript::lavaBow)
        .field("greenArrow", &_BowSelectorScript::greenArrow)
        .field("snowArrow", &_BowSelectorScript::snowArrow)
        .field("lavaArrow", &_BowSelectorScript::lavaArrow);
}

TOVAL_SCRIPT(_BowSelectorScript);

void _BowSelectorScript::firstFrame() {
    static constexpr float kHeights[] = {kGreenHeight, kSnowHeight, kLavaHeight};
    const int selection = prefs().getInt(keys::kBowSelection);
    // Guards the array indexes below; outside 0 to 2 the models and the rise stay as the scene set
    // them.
    if (selection < 0 || selection > 2) return;
    const ObjectRef* bows[] = {&greenBow, &snowBow, &lavaBow};
    const ObjectRef* arrows[] = {&greenArrow, &snowArrow, &lavaArrow};
    for (int bow = 0; bow < 3; ++bow) {
        if (SceneObject* model = bows[bow]->get()) model->setActive(bow == selection);
        if (SceneObject* arrow = arrows[bow]->get()) arrow->setActive(bow == selection);
    }
    // Selection 1, for example, shows the snow bow and ends the rise at -0.35.
    riseTo(kHeights[selection]);
}

// Only the end of the rise changes; the tween goes on playing as the level set it up.
void _BowSelectorScript::riseTo(float height) {
    auto* rise = sceneObject().get<MoveTween>();
    if (!rise) return;
    TweenCurve<Vec3> curve = rise->curve();
    curve.to.y = height;
    // Read before the curve is replaced, so a holder at rest is not set moving.
    const bool playing = rise->isPlaying();
    rise->setCurve(curve);
    if (playing) rise->playForward();
}

}  // namespace toval
