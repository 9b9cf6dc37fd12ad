#include <gtest/gtest.h>

#include "platform/ui/widgets.h"
#include "scoring/level_judge.h"
#include "support/game_fixture.h"
#include "targets/LapModeScript.h"

namespace toval::test {
namespace {

class LevelJudgeRoad : public GameFixture {};

// What each judge does with each event of the road. The scene has three "Target" and two "Fruit" objects; an
// evaluation of an arrow-counting judge writes "noOfHittedArrows:", one of the timed judge "Inside Method".
TEST_F(LevelJudgeRoad, EachJudgeTakesEachEventItsObjectiveNeeds) {
    struct Case {
        std::string judge;  // the judge's component in scene data
        Objective objective;
        Standing start;        // after its first frame
        Standing afterEvents;  // after a shot, a hit on "Box", a hit on "RapidTarget", a miss and a ring score
        int evaluations;       // lines the events made the judge write
    };
    const Case cases[] = {
        {R"({"class": "_RapidScore", "noOfArrows": 5, "targetScore": 100})",
         Objective::ringScore,
         {.arrowsAllowed = 5, .arrowsShot = 0, .scoreToReach = 100},
         {.arrowsAllowed = 5, .arrowsShot = 1, .scoreToReach = 100},
         2},  // the miss and the ring score
        {R"({"class": "_ArrowBassedScore", "noOfArrows": 5})",
         Objective::targets,
         {.arrowsAllowed = 5, .arrowsShot = 0, .targets = 3, .targetsHit = 0},
         {.arrowsAllowed = 5, .arrowsShot = 1, .targets = 3, .targetsHit = 2},
         3},  // both hits and the miss
        {R"({"class": "ArrowAndTargetBassed", "_noOfArrows": 5, "_targetScore": 60})",
         Objective::fruitsAndScore,
         {.arrowsAllowed = 5, .arrowsShot = 0, .targets = 2, .targetsHit = 0, .scoreToReach = 60},
         // the ring target is never a fruit
         {.arrowsAllowed = 5, .arrowsShot = 1, .targets = 2, .targetsHit = 1, .scoreToReach = 60},
         3},
        {R"({"class": "_ScoreManager", "minutes": 1})",
         Objective::targetsInTime,
         {.targets = 3, .targetsHit = 0},
         {.targets = 3, .targetsHit = 2},
         2},  // shots and misses are not its business
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.judge);
        makeEngine("");
        const std::string holder = R"({"name": "scoreManager", "components": [)" + c.judge + "]}";
        ASSERT_TRUE(load(R"({"objects": [)" + holder + R"(,
            {"name": "Box", "tag": "Target"}, {"name": "Crate", "tag": "Target"},
            {"name": "RapidTarget", "tag": "Target"},
            {"name": "Apple", "tag": "Fruit"}, {"name": "Pear", "tag": "Fruit"}]})"));
        frames(1);
        const std::vector<LevelJudge*> judges = judgesOn(engine().find("scoreManager"));
        ASSERT_EQ(judges.size(), 1u);
        LevelJudge& judge = *judges.front();
        EXPECT_EQ(judge.objective(), c.objective);
        const auto same = [](const Standing& a, const Standing& b) {
            return a.arrowsAllowed == b.arrowsAllowed && a.arrowsShot == b.arrowsShot && a.targets == b.targets &&
                   a.targetsHit == b.targetsHit && a.scoreToReach == b.scoreToReach;
        };
        EXPECT_TRUE(same(judge.standing(), c.start));
        const size_t before = lines().size();
        judge.shotFired();
        const bool countedBox = judge.targetHit("Box");
        const bool countedRing = judge.targetHit("RapidTarget");
        judge.arrowMissed();
        judge.ringScored();
        EXPECT_TRUE(same(judge.standing(), c.afterEvents));
        // The answer tells the arrow whether the judge counted the hit.
        EXPECT_EQ(countedBox, c.afterEvents.targetsHit.value_or(0) >= 1);
        EXPECT_EQ(countedRing, c.afterEvents.targetsHit.value_or(0) == 2);
        int evaluations = 0;
        for (size_t i = before; i < lines().size(); ++i)
            if (lines()[i].rfind("noOfHittedArrows:", 0) == 0 || lines()[i] == "Inside Method") ++evaluations;
        EXPECT_EQ(evaluations, c.evaluations);
    }
}

// The lap sequence reads the hits its judge counted: a targets judge ends the first lap at its 3rd hit, a
// fruits judge at its 2nd.
TEST_F(LevelJudgeRoad, TheLapsFollowTheHitsTheJudgeCounted) {
    struct Case {
        std::string judge;
        int hitsToFirstLap;
    };
    for (const Case& c : {Case{R"({"class": "_ArrowBassedScore", "noOfArrows": 9})", 3},
                          Case{R"({"class": "ArrowAndTargetBassed", "_noOfArrows": 9})", 2}}) {
        SCOPED_TRACE(c.judge);
        makeEngine("");
        const std::string holder = R"({"name": "scoreManager", "components": [)" + c.judge +
                                   R"(, {"class": "LapModeScript", "foxObjs": ["A", "B", "C", "Dialog"]}]})";
        ASSERT_TRUE(load(R"({"objects": [)" + holder + R"(,
            {"name": "A"}, {"name": "B"}, {"name": "C"},
            {"name": "Dialog", "children": [{"name": "Text", "components": [{"class": "Label"}]}]},
            {"name": "Box", "tag": "Target"}, {"name": "Apple", "tag": "Fruit"}]})"));
        frames(1);
        LevelJudge& judge = *judgesOn(engine().find("scoreManager")).front();
        const Label& dialog = *engine().findPath("Dialog/Text")->get<Label>();
        for (int hit = 1; hit <= c.hitsToFirstLap; ++hit) {
            EXPECT_EQ(dialog.text, "") << hit;
            judge.targetHit("Box");
            LapModeScript::islapOn = true;  // as the arrow reports a hit
            frames(1);
        }
        EXPECT_EQ(dialog.text, "Well Played!\n\nRound One Completed");
    }
}

TEST_F(LevelJudgeRoad, AHolderWithoutAJudgeOrNoHolderHasNone) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "scoreManager", "components": [{"class": "LapModeScript"}]}]})"));
    frames(1);
    EXPECT_TRUE(judgesOn(engine().find("scoreManager")).empty());
    EXPECT_TRUE(judgesOn(nullptr).empty());
}

}  // namespace
}  // namespace toval::test
