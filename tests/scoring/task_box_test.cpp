#include <gtest/gtest.h>

#include <cctype>
#include <regex>

#include "navigation/controls/_LevelReloadScript.h"
#include "navigation/keys/keys.h"
#include "platform/ui/widgets.h"
#include "scoring/level_judge.h"
#include "support/game_run.h"

namespace toval::test {
namespace {

// The whole numbers a line of the task box shows, in order ("Time : 00:50" shows 0 and 50).
std::vector<int> numbersIn(const std::string& text) {
    std::vector<int> found;
    const std::regex number("[0-9]+");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
        found.push_back(std::stoi(it->str()));
    return found;
}

std::vector<std::string> everyLevel() {
    std::vector<std::string> levels;
    for (const auto& [letter, count] : {std::pair{'T', keys::kTargetLevels}, std::pair{'L', keys::kRescueLevels},
                                        std::pair{'A', keys::kArcadeLevels}})
        for (int number = 1; number <= count; ++number) levels.push_back(levels::levelName(letter, number));
    for (int number = 1; number <= 10; ++number) levels.push_back(std::to_string(number));
    return levels;
}

// What the player reads in the task box is what the level's judge counts: the targets (or fruits and the
// score) to reach, the arrows allowed, the time on the clock. A line the objective has no use for is hidden
// or empty.
TEST(TaskBox, EveryLevelsTaskBoxSaysWhatItsJudgeCounts) {
    for (const std::string& level : everyLevel()) {
        SCOPED_TRACE(level);
        GameRun run({.scene = level});
        ASSERT_TRUE(run.ok());
        run.runUntil(0.1);
        const std::vector<LevelJudge*> judges = judgesOn(run.engine().find("scoreManager"));
        ASSERT_EQ(judges.size(), 1u);
        const Standing standing = judges.front()->standing();
        std::vector<int> target;
        if (standing.targets) target.push_back(*standing.targets);
        if (standing.scoreToReach) target.push_back(*standing.scoreToReach);
        std::vector<int> arrows;
        if (standing.arrowsAllowed) arrows.push_back(*standing.arrowsAllowed);
        std::vector<int> time;
        if (standing.timeAllowed) time = {int(standing.timeAllowed->minutes), int(standing.timeAllowed->seconds)};
        const struct {
            const char* line;
            std::vector<int> says;
        } lines[] = {{"Target", target}, {"Arrows", arrows}, {"Time", time}};
        for (const auto& [line, says] : lines) {
            const SceneObject* label = run.engine().findPath(std::string("UI/ToDoBox/") + line);
            ASSERT_NE(label, nullptr) << line;
            const std::vector<int> shown = label->active() ? numbersIn(label->get<Label>()->text) : std::vector<int>{};
            EXPECT_EQ(shown, says) << line << " reads \"" << label->get<Label>()->text << "\"";
        }
        EXPECT_TRUE(run.errors().empty()) << run.allLines();
    }
}

// While the player reads the task of a timed level its clock waits; the tap that dismisses the box starts it.
// (The numbered levels' box stays up beside the play, and their clock runs from the start.)
TEST(TaskBox, ATimedLevelsClockStartsWhenItsTaskBoxIsDismissed) {
    for (const std::string& level : everyLevel()) {
        if (std::isdigit(static_cast<unsigned char>(level.front()))) continue;
        GameRun run({.scene = level});
        ASSERT_TRUE(run.ok());
        run.runUntil(0.1);
        const Standing standing = judgesOn(run.engine().find("scoreManager")).front()->standing();
        if (!standing.timeAllowed) continue;
        SCOPED_TRACE(level);
        const Label& clock = *run.engine().find("TimeLbl")->get<Label>();
        const auto twoDigits = [](float value) { return (value < 10 ? "0" : "") + std::to_string(int(value)); };
        const std::string full =
            twoDigits(standing.timeAllowed->minutes) + ":" + twoDigits(standing.timeAllowed->seconds);
        run.runUntil(3.0);
        EXPECT_EQ(clock.text, full);
        run.app().inject({.kind = InputEvent::Kind::PointerDown, .position = Vec2(640, 400)});
        run.runUntil(3.05);
        run.app().inject({.kind = InputEvent::Kind::PointerUp});
        run.runUntil(3.2);
        EXPECT_EQ(run.engine().find("ToDoBox")->position(), _LevelReloadScript::kOffScreen);  // dismissed
        EXPECT_NE(clock.text, full);
        EXPECT_TRUE(run.errors().empty()) << run.allLines();
    }
}

}  // namespace
}  // namespace toval::test
