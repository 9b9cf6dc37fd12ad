/*
 * Adds star sprites to the level buttons once, at the page's first frame. It walks the children of
 * the levelButtons object, skips those that are not level buttons or have no stars yet, and reads
 * each level's best result by the button's name. Nothing is refreshed afterwards, so a new result
 * shows when the page is next loaded.
 */
#include "navigation/menus/LevelStarsBadges.h"

#include "navigation/keys/keys.h"
#include "platform/engine/engine.h"
#include "platform/object/class_registry.h"
#include "platform/ui/widgets.h"
#include "scoring/best_result.h"

namespace toval {

namespace {

constexpr float kStarSize = 32.0f;
// Distance between star centres; with stars 32 wide this leaves 2 units between neighbours.
constexpr float kStarGap = 34.0f;
constexpr float kBelowNumber = -36.0f;
// The number makes room for the stars in the button's face.
constexpr float kNumberRaised = 12.0f;
constexpr int kAboveButton = 4;
constexpr Vec4 kLit{1, 1, 1, 1};
constexpr Vec4 kDim{0.1f, 0.1f, 0.16f, 0.6f};

}  // namespace

void LevelStarsBadges::describe(ClassBuilder<LevelStarsBadges>& c) {
    c.field("levelButtons", &LevelStarsBadges::levelButtons);
}

TOVAL_SCRIPT(LevelStarsBadges);

void LevelStarsBadges::firstFrame() {
    SceneObject* holder = levelButtons.get();
    if (!holder) return;
    const std::vector<SceneObject*> buttons = holder->children();
    for (SceneObject* button : buttons) {
        // The holder may have other children, so a child needs both a Button and a name that
        // parses as a level.
        if (!button->get<Button>() || !levels::levelNumber(button->name())) continue;
        const int stars = bestStars(prefs(), button->name());
        if (stars == 0) continue;
        // The number moves relative to where it stands, so this must run just once per button; a
        // second pass would raise it by another 12.
        if (SceneObject* number = button->findChild("Number"))
            number->setLocalPosition(number->localPosition() + Vec3(0.0f, kNumberRaised, 0.0f));
        for (int i = 0; i < kMostStars; ++i) {
            SceneObject* star = engine().createObject("Star" + std::to_string(i + 1), button);
            // Subtracting 1 centres a row of three: i = 0, 1, 2 gives x = -34, 0, 34.
            star->setLocalPosition({(float(i) - 1.0f) * kStarGap, kBelowNumber, 0.0f});
            auto* sprite = star->add<Sprite>();
            sprite->spriteName = "Star";
            sprite->size = {kStarSize, kStarSize};
            sprite->depth = kAboveButton;
            // With stars = 2, indexes 0 and 1 are lit and index 2 is dim.
            sprite->color = i < stars ? kLit : kDim;
        }
    }
}

}  // namespace toval
