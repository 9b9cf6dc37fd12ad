/*
 * Waits for islapOn to be set from outside, then compares the judge's hit count with the two lap
 * counts that suit the level. On a match lapAction() shows the dialog and starts the delayed move,
 * which place() carries out. islapOn is static, so all instances share the request, and this class
 * only ever clears it.
 */
#include "targets/LapModeScript.h"

#include <array>
#include <optional>

#include "platform/anim/animator.h"
#include "platform/object/class_registry.h"
#include "platform/ui/widgets.h"
#include "scoring/level_judge.h"

namespace toval {

namespace {

// Each letter belongs to the entry of foxObjs at the same index. Here entries 0 and 2 go to
// ySetPos and entry 1 to yPos, while entry 3, the dialog in a level of four, is left alone.
constexpr LapModeScript::Placement kFoxCount43{{'S', 'Y', 'S', '-', '-', '-'}};
constexpr LapModeScript::Placement kFoxCount46{{'S', 'S', 'Y', '-', '-', '-'}};
constexpr LapModeScript::Placement kFoxCount73{{'S', 'Y', 'Y', 'S', 'S', 'S'}};
constexpr LapModeScript::Placement kFoxCount79{{'S', 'S', 'S', 'Y', 'Y', 'Y'}};

constexpr const char* kCastleRoundOne = "Well Played!\nRound One Completed";
constexpr const char* kCastleRoundTwo = "Well Played!\nRound Two Completed";
constexpr const char* kRoundOne = "Well Played!\n\nRound One Completed";
constexpr const char* kRoundTwo = "Well Played!\n\nRound Two Completed";

}  // namespace

void LapModeScript::describe(ClassBuilder<LapModeScript>& c) {
    c.field("foxObjs", &LapModeScript::foxObjs)
        .field("isCastle", &LapModeScript::isCastle)
        .field("ySetPos", &LapModeScript::ySetPos)
        .classField(&LapModeScript::islapOn);
}

TOVAL_SCRIPT(LapModeScript);

void LapModeScript::firstFrame() {
    islapOn = false;
    // Read before any placement moves the entry, since this starting height serves every 'Y'
    // later. It stays 0 when the first entry is missing.
    if (!foxObjs.empty() && foxObjs[0]) yPos = foxObjs[0]->position().y;
    log(std::to_string(foxObjs.size()));
    foxCount = int(foxObjs.size());
    scrManager = find("scoreManager");
}

void LapModeScript::everyFrame() {
    if (!islapOn || !scrManager) return;
    // The laps follow the hits a targets judge counts, or, in a level without one, those of a fruits judge.
    const LevelJudge* arrowJudge = nullptr;
    const LevelJudge* mixedJudge = nullptr;
    // The first judge found of each kind is kept; later ones are ignored.
    forEachJudge(scrManager.get(), [&](const LevelJudge* judge) {
        if (!arrowJudge && judge->objective() == Objective::targets) arrowJudge = judge;
        if (!mixedJudge && judge->objective() == Objective::fruitsAndScore) mixedJudge = judge;
    });
    struct Rule {
        int firstLap;
        int secondLap;
        size_t dialog;
        const char* firstText;
        const char* secondText;
        const char* firstSequence;
        const char* secondSequence;
        const Placement* firstPlacement;
        const Placement* secondPlacement;
    };
    std::optional<Rule> rule;
    int counter = 0;
    // The rule depends on the castle flag, the number of entries and the kind of judge. With four
    // entries and a targets judge, a castle ends its second round at 9 hits, other levels at 6. A
    // judge without a hit count gives 0, which matches no lap.
    if (isCastle && foxCount == 4 && arrowJudge) {
        rule = Rule{3, 9, 3, kCastleRoundOne, kCastleRoundTwo, "count43", "count46", &kFoxCount43, &kFoxCount46};
        counter = arrowJudge->standing().targetsHit.value_or(0);
    } else if (!isCastle && foxCount == 4 && arrowJudge) {
        rule = Rule{3, 6, 3, kRoundOne, kRoundTwo, "count43", "count46", &kFoxCount43, &kFoxCount46};
        counter = arrowJudge->standing().targetsHit.value_or(0);
    } else if (!isCastle && foxCount == 4 && mixedJudge) {
        rule = Rule{2, 4, 3, kRoundOne, kRoundTwo, "count43", "count46", &kFoxCount43, &kFoxCount46};
        counter = mixedJudge->standing().targetsHit.value_or(0);
    } else if (!isCastle && foxCount == 7 && arrowJudge) {
        rule = Rule{3, 9, 6, kRoundOne, kRoundTwo, "count73", "count79", &kFoxCount73, &kFoxCount79};
        counter = arrowJudge->standing().targetsHit.value_or(0);
    }
    // When no rule fits, islapOn stays set and the choice is made again next frame.
    if (!rule) return;
    // Only an exact count ends a round: under the 3 and 6 rule, 3 hits announce round one, while 4
    // hits just clear the flag.
    if (counter == rule->firstLap)
        lapAction(rule->dialog, rule->firstText, rule->firstSequence, *rule->firstPlacement);
    else if (counter == rule->secondLap)
        lapAction(rule->dialog, rule->secondText, rule->secondSequence, *rule->secondPlacement);
    else
        islapOn = false;
}

void LapModeScript::lapAction(size_t dialogEntry, const char* text, const char* sequence, const Placement& placement) {
    // Without a dialog the announcement is skipped, but the objects still move.
    SceneObject* dialog = dialogEntry < foxObjs.size() ? foxObjs[dialogEntry].get() : nullptr;
    if (dialog) {
        if (auto* animator = dialog->get<Animator>()) animator->setTrigger("LapDailogTrigger");
        if (SceneObject* child = dialog->child(0))
            if (auto* label = child->get<Label>()) label->text = text;
    }
    startSequence(sequence, count(kPlacementDelay, &placement));
    // Cleared at once, or the round would be announced again every frame while the count stands at
    // the lap.
    islapOn = false;
}

// The sequence keeps only a pointer across the wait, so the placement must outlive it; the
// constants above do, a local would not.
Sequence LapModeScript::count(float seconds, const Placement* placement) {
    co_await waitSeconds(seconds);
    place(*placement);
}

void LapModeScript::place(const Placement& placement) {
    // Stops at the shorter of the two lists. In a level of seven, the six heights cover entries 0
    // to 5 and leave the dialog at index 6 in place.
    for (size_t i = 0; i < placement.heights.size() && i < foxObjs.size(); ++i) {
        const char height = placement.heights[i];
        SceneObject* entry = foxObjs[i].get();
        if (height == '-' || !entry) continue;
        Vec3 position = entry->position();
        position.y = height == 'S' ? ySetPos : yPos;
        entry->setPosition(position);
    }
}

}  // namespace toval
