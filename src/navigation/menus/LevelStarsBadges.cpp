#include "navigation/menus/LevelStarsBadges.h"

#include "navigation/keys/keys.h"
#include "platform/engine/engine.h"
#include "platform/object/class_registry.h"
#include "platform/ui/widgets.h"
#include "scoring/best_result.h"

namespace toval {

namespace {

constexpr float kStarSize = 36.0f;
constexpr float kStarGap = 38.0f;
constexpr float kBelowNumber = -46.0f;
constexpr int kAboveButton = 4;
constexpr Vec4 kLit{1, 1, 1, 1};
constexpr Vec4 kDim{0.15f, 0.15f, 0.2f, 0.55f};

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
        if (!button->get<Button>() || !levels::levelNumber(button->name())) continue;
        const int stars = bestStars(prefs(), button->name());
        for (int i = 0; i < kMostStars; ++i) {
            SceneObject* star = engine().createObject("Star" + std::to_string(i + 1), button);
            star->setLocalPosition({(float(i) - 1.0f) * kStarGap, kBelowNumber, 0.0f});
            auto* sprite = star->add<Sprite>();
            sprite->spriteName = "Star";
            sprite->size = {kStarSize, kStarSize};
            sprite->depth = kAboveButton;
            sprite->color = i < stars ? kLit : kDim;
        }
    }
}

}  // namespace toval
