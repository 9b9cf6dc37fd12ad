/*
 * Checks tween curves of one number and of three: sampling them over time and reading them from
 * JSON. fromJson() gives back a result that holds either a curve or an error, and the place passed
 * in by the caller, such as a file and an object's path, opens the error text. The loading tests
 * therefore look at ok() before they touch the curve, and the broken inputs are compared with the
 * whole message.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <string>
#include <string_view>

#include "platform/tween/tween_curve.h"

namespace toval {
namespace {

// The ends are compared exactly, because blending by from + (to - from) * t may miss the end by a
// rounding error and leave an object slightly off its place.
TEST(TweenCurveTest, SampleHitsTheEndsExactly) {
    TweenCurve<float> alpha{.from = 0.1f, .to = 0.7f, .easing = Easing::EaseInOut};
    EXPECT_EQ(alpha.sample(0), 0.1f);
    EXPECT_EQ(alpha.sample(1), 0.7f);
    // Times before 0 and after 1 hold the nearest end instead of running past it.
    EXPECT_EQ(alpha.sample(-2), 0.1f);
    EXPECT_EQ(alpha.sample(3), 0.7f);

    TweenCurve<glm::vec3> move{.from = {0.1f, 0.2f, 0.3f}, .to = {-1.7f, 9.3f, 0.01f}};
    EXPECT_EQ(move.sample(0), move.from);
    EXPECT_EQ(move.sample(1), move.to);
    // No easing is set, so halfway is the plain mean: (0.1 - 1.7) / 2 = -0.8, (0.2 + 9.3) / 2 =
    // 4.75 and (0.3 + 0.01) / 2 = 0.155.
    glm::vec3 half = move.sample(0.5f);
    EXPECT_FLOAT_EQ(half.x, -0.8f);
    EXPECT_FLOAT_EQ(half.y, 4.75f);
    EXPECT_FLOAT_EQ(half.z, 0.155f);
}

TEST(TweenCurveTest, EasingShapesTheSample) {
    TweenCurve<float> curve{.from = 0, .to = 10, .easing = Easing::EaseIn};
    // From 0 to 10 the sample is ten times the eased time, so the test follows applyEasing() and
    // does not fix the curve's shape itself.
    EXPECT_FLOAT_EQ(curve.sample(0.5f), 10 * applyEasing(Easing::EaseIn, 0.5f));
}

TEST(TweenCurveTest, LoadsEveryKey) {
    // The optional values all differ from the defaults, so a key the loader skipped would show.
    // The "class" entry has to be tolerated.
    nlohmann::json data = nlohmann::json::parse(R"({
        "class": "ScaleTween", "from": [1, 1, 1], "to": [1.2, 1.2, 1],
        "duration": 0.3, "delay": 0.1, "style": "pingPong", "easing": "easeOut" })");
    // Fails when a key is added to jsonKeys but not to the text above, which keeps this test
    // complete.
    for (std::string_view key : TweenCurve<glm::vec3>::jsonKeys) EXPECT_TRUE(data.contains(key)) << key;
    auto result = TweenCurve<glm::vec3>::fromJson(data, "menu.json: UI/PlayBtn");
    ASSERT_TRUE(result.ok()) << result.error;
    const TweenCurve<glm::vec3>& curve = *result.curve;
    EXPECT_EQ(curve.to, glm::vec3(1.2f, 1.2f, 1));
    EXPECT_FLOAT_EQ(curve.duration, 0.3f);
    EXPECT_FLOAT_EQ(curve.delay, 0.1f);
    EXPECT_EQ(curve.style, TweenStyle::PingPong);
    EXPECT_EQ(curve.easing, Easing::EaseOut);
}

// Only "from" and "to" are required.
TEST(TweenCurveTest, LoadFillsDefaults) {
    auto result = TweenCurve<float>::fromJson(nlohmann::json::parse(R"({ "from": 0, "to": 1 })"), "menu.json");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_FLOAT_EQ(result.curve->duration, 1);
    EXPECT_FLOAT_EQ(result.curve->delay, 0);
    EXPECT_EQ(result.curve->style, TweenStyle::Once);
    EXPECT_EQ(result.curve->easing, Easing::Linear);
}

struct BrokenCase {
    // Names the case and becomes part of the test's name, so it must stay unique once its blanks
    // turn into underscores.
    const char* what;
    const char* json;
    const char* message;
};

class BrokenTweenTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenTweenTest, NamesTheKeyAndTheProblem) {
    auto result = TweenCurve<glm::vec3>::fromJson(nlohmann::json::parse(GetParam().json), "menu.json: UI/Dialog");
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error, GetParam().message);
}

// Elements count from 0, so the text in the middle of a vector is reported as to[1]. Names of
// easings are matched by case: "EaseIn" is refused where "easeIn" would pass.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenTweenTest,
    ::testing::Values(BrokenCase{"not an object", R"(3)", "menu.json: UI/Dialog: must be an object"},
                      BrokenCase{"no from", R"({"to": [0, 0, 0]})", "menu.json: UI/Dialog: missing \"from\""},
                      BrokenCase{"no to", R"({"from": [0, 0, 0]})", "menu.json: UI/Dialog: missing \"to\""},
                      BrokenCase{"number for a vector", R"({"from": 1, "to": [0, 0, 0]})",
                                 "menu.json: UI/Dialog: from: must be an array of 3 numbers"},
                      BrokenCase{"text in a vector", R"({"from": [0, 0, 0], "to": [0, "1", 0]})",
                                 "menu.json: UI/Dialog: to[1]: must be a number"},
                      BrokenCase{"zero duration", R"({"from": [0, 0, 0], "to": [1, 1, 1], "duration": 0})",
                                 "menu.json: UI/Dialog: duration: must be more than 0 seconds"},
                      BrokenCase{"negative delay", R"({"from": [0, 0, 0], "to": [1, 1, 1], "delay": -1})",
                                 "menu.json: UI/Dialog: delay: must not be negative"},
                      BrokenCase{"unknown style", R"({"from": [0, 0, 0], "to": [1, 1, 1], "style": "bounce"})",
                                 "menu.json: UI/Dialog: style: must be one of \"once\", \"loop\", \"pingPong\""},
                      BrokenCase{"unknown easing", R"({"from": [0, 0, 0], "to": [1, 1, 1], "easing": "EaseIn"})",
                                 "menu.json: UI/Dialog: easing: must be one of \"linear\", \"easeIn\", \"easeOut\", "
                                 "\"easeInOut\", \"bounceIn\", \"bounceOut\""}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "no from"
        // becomes "no_from".
        std::string name;
        for (const char* c = info.param.what; *c != '\0'; ++c) name += std::isalnum(*c) ? *c : '_';
        return name;
    });

// The reverse of the vector case in the table: a curve of one number refuses an array.
TEST(TweenCurveTest, AlphaWantsANumber) {
    auto result = TweenCurve<float>::fromJson(nlohmann::json::parse(R"({"from": [1, 1, 1], "to": 0})"), "hud.json");
    EXPECT_EQ(result.error, "hud.json: from: must be a number");
}

}  // namespace
}  // namespace toval
