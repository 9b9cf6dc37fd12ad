/*
 * Creates a label under each mode card at the first frame and fills it with the won and total
 * level counts. A fixed table pairs each card index with the mode's level letter and number of
 * levels, and the scoring code counts the wins from the stored results. The text is not updated
 * later, so it reflects the store as it was when the page opened.
 */
#include "navigation/menus/ModeWinCounts.h"

#include <array>

#include "navigation/keys/keys.h"
#include "platform/engine/engine.h"
#include "platform/object/class_registry.h"
#include "platform/ui/widgets.h"
#include "scoring/best_result.h"

namespace toval {

namespace {

struct ModeLevels {
    char letter;
    int count;
};
// The order here is the order of the cards' children: entry i describes child i, so reordering one
// without the other would put counts on the wrong cards.
constexpr std::array<ModeLevels, 3> kModes{
    {{'T', keys::kTargetLevels}, {'L', keys::kRescueLevels}, {'A', keys::kArcadeLevels}}};
constexpr Vec3 kUnderTheText{0.0f, -118.0f, 0.0f};
constexpr float kFontSize = 34.0f;
constexpr Vec4 kGold{1.0f, 0.85f, 0.3f, 1.0f};
constexpr int kAboveCard = 3;

}  // namespace

void ModeWinCounts::describe(ClassBuilder<ModeWinCounts>& c) {
    c.field("cards", &ModeWinCounts::cards);
}

TOVAL_SCRIPT(ModeWinCounts);

void ModeWinCounts::firstFrame() {
    SceneObject* holder = cards.get();
    if (!holder) return;
    for (size_t i = 0; i < kModes.size(); ++i) {
        SceneObject* card = holder->child(i);
        // A missing card ends the whole loop, as children are numbered without gaps and no later
        // one can exist.
        if (!card) return;
        SceneObject* count = engine().createObject("WonCount", card);
        count->setLocalPosition(kUnderTheText);
        auto* label = count->add<Label>();
        label->text = std::to_string(levelsWon(prefs(), kModes[i].letter, kModes[i].count)) + "/" +
                      std::to_string(kModes[i].count) + " WON";
        label->fontSize = kFontSize;
        label->color = kGold;
        label->depth = kAboveCard;
    }
}

}  // namespace toval
