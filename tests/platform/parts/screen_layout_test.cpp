// The UI on screens of every shape: units that follow the shorter side, controls placed from a point of the
// screen, groups that shrink to fit, backdrops that fill it, presses that only reach what a finger could, and
// a camera that keeps its view across an upright screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/camera/camera.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widgets.h"
#include "support/engine_fixture.h"

namespace toval::test {
namespace {

struct Screen {
    int width;
    int height;
};

const Screen kScreens[] = {{1280, 720}, {800, 600}, {720, 1280}, {390, 844}, {2560, 1080}};

class ScreenLayoutTest : public EngineFixture {
protected:
    void useScreen(Screen screen) { engine().setScreenSize(screen.width, screen.height); }
    std::optional<Vec2> locate(const std::string& name) { return uiOf(engine())->locate(name); }
    // Pixels in one UI unit: the shorter side is 720 units.
    static float pixelsPerUnit(Screen screen) { return float(std::min(screen.width, screen.height)) / 720.0f; }
};

constexpr const char* kPinned = R"({"objects": [{"name": "UI", "children": [
    {"name": "Pause", "position": [50, 50, 0], "components": [{"class": "ScreenPin", "to": "bottomLeft"},
        {"class": "Sprite", "size": [80, 80]}, {"class": "Button"}]},
    {"name": "Arrows", "position": [60, -40, 0], "components": [{"class": "ScreenPin", "to": "topLeft"},
        {"class": "Sprite", "size": [56, 56]}]},
    {"name": "Clock", "position": [0, -40, 0], "components": [{"class": "ScreenPin", "to": "top"},
        {"class": "Label", "text": "0:30"}]},
    {"name": "Goal", "position": [-90, -40, 0], "components": [{"class": "ScreenPin", "to": "topRight"},
        {"class": "Label", "text": "GOAL"}]},
    {"name": "Home", "position": [-80, 50, 0], "components": [{"class": "ScreenPin", "to": "bottomRight"},
        {"class": "Sprite", "size": [80, 80]}, {"class": "Button"}]},
    {"name": "Side", "position": [-30, 0, 0], "components": [{"class": "ScreenPin", "to": "right"},
        {"class": "Sprite", "size": [20, 20]}]},
    {"name": "Play", "position": [0, 90, 0], "components": [{"class": "Sprite", "size": [300, 100]},
        {"class": "Button"}],
        "children": [{"name": "PlayText", "components": [{"class": "Label", "text": "PLAY"}]}]}]}]})";

// Each pinned control keeps its distance from its point of the screen, measured in units that scale with
// the shorter side; an unpinned one keeps its distance from the centre.
TEST_F(ScreenLayoutTest, APinnedControlKeepsItsDistanceFromItsPointOfTheScreen) {
    ASSERT_TRUE(load(kPinned));
    for (const Screen screen : kScreens) {
        useScreen(screen);
        const float k = pixelsPerUnit(screen);
        const float w = float(screen.width);
        const float h = float(screen.height);
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        const struct {
            const char* name;
            Vec2 pixel;
        } cases[] = {
            {"Pause", {50 * k, 50 * k}},        {"Arrows", {60 * k, h - 40 * k}}, {"Clock", {w / 2, h - 40 * k}},
            {"Goal", {w - 90 * k, h - 40 * k}}, {"Home", {w - 80 * k, 50 * k}},   {"Side", {w - 30 * k, h / 2}},
            {"Play", {w / 2, h / 2 + 90 * k}},
        };
        for (const auto& c : cases) {
            const std::optional<Vec2> at = locate(c.name);
            ASSERT_TRUE(at) << c.name;
            EXPECT_NEAR(at->x, c.pixel.x, 1e-2f) << c.name;
            EXPECT_NEAR(at->y, c.pixel.y, 1e-2f) << c.name;
        }
        // The press lands where the control is drawn, and its size follows the shorter side too.
        const Button* play = engine().find("Play")->get<Button>();
        EXPECT_EQ(uiOf(engine())->buttonAt(uiOf(engine())->pixelToUi({w / 2 + 149 * k, h / 2 + 90 * k})), play);
        EXPECT_EQ(uiOf(engine())->buttonAt(uiOf(engine())->pixelToUi({w / 2 + 151 * k, h / 2 + 90 * k})), nullptr);
    }
}

TEST_F(ScreenLayoutTest, APortraitShiftMovesAControlOnlyOnAnUprightScreen) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "Versus", "position": [340, 90, 0], "components": [
        {"class": "ScreenPin", "portraitShift": [-340, -450]}, {"class": "Sprite", "size": [260, 84]}]}]})"));
    const struct {
        Screen screen;
        Vec2 ui;
    } cases[] = {{{1280, 720}, {340, 90}}, {{800, 600}, {340, 90}}, {{720, 1280}, {0, -360}}, {{390, 844}, {0, -360}}};
    for (const auto& c : cases) {
        useScreen(c.screen);
        EXPECT_EQ(uiPlacement(*engine().find("Versus")).centre, c.ui) << c.screen.width << "x" << c.screen.height;
    }
}

constexpr const char* kFitted = R"({"objects": [{"name": "Grid", "components": [
        {"class": "ScreenFit", "width": 900}, {"class": "Sprite", "size": [1000, 500]}],
    "children": [
        {"name": "Tile", "position": [400, 100, 0], "components": [{"class": "Sprite", "size": [140, 140]},
            {"class": "Button"}],
         "children": [{"name": "Number", "position": [0, 20, 0], "components": [{"class": "Label", "text": "5"}]}]},
        {"name": "Back", "position": [100, 50, 0], "components": [{"class": "ScreenPin", "to": "bottomLeft"},
            {"class": "Sprite", "size": [200, 76]}]}]}]})";

// On a screen narrower than the group needs, what it holds shrinks about the group's place and a pinned
// control stays at its corner; on a wider one nothing grows. The group's own backdrop keeps its size.
TEST_F(ScreenLayoutTest, AFitShrinksWhatItHoldsOnANarrowScreenAndNeverGrowsIt) {
    ASSERT_TRUE(load(kFitted));
    ASSERT_TRUE(load(R"({"objects": [{"name": "Page", "components": [
        {"class": "ScreenFit", "width": 1280, "atLeast": 0.75}],
        "children": [{"name": "Play", "position": [100, 0, 0], "components": [{"class": "Sprite"}]},
            {"name": "Versus", "position": [340, 90, 0], "components": [{"class": "Sprite"},
                {"class": "ScreenPin", "portraitShift": [-340, -450]}]}]}]})",
                     "page"));
    for (const auto& [screen, k] : {std::pair{Screen{1280, 720}, 1.0f}, std::pair{Screen{1024, 720}, 0.8f},
                                    std::pair{Screen{800, 600}, 0.75f}, std::pair{Screen{390, 844}, 0.75f}}) {
        useScreen(screen);
        EXPECT_NEAR(uiPlacement(*engine().find("Play")).scale.x, k, 1e-6f) << screen.width << "x" << screen.height;
        // An upright screen's shift moves the control as its position does, shrunk with the page.
        const Vec2 versus = screen.height > screen.width ? Vec2(0, -360) : Vec2(340, 90);
        EXPECT_NEAR(glm::distance(uiPlacement(*engine().find("Versus")).centre, versus * k), 0.0f, 1e-3f);
    }
    ASSERT_TRUE(load(kFitted));
    const struct {
        Screen screen;
        float k;
    } cases[] = {
        {{1280, 720}, 1.0f}, {{2560, 1080}, 1.0f}, {{720, 1280}, 0.8f}, {{390, 844}, 0.8f}, {{800, 600}, 1.0f}};
    for (const auto& c : cases) {
        useScreen(c.screen);
        SCOPED_TRACE(std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height));
        const Vec2 half = uiScreenSize(Vec2(float(c.screen.width), float(c.screen.height))) * 0.5f;
        const Button* tile = engine().find("Tile")->get<Button>();
        EXPECT_NEAR(glm::distance(tile->centre(), Vec2(400, 100) * c.k), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::distance(tile->area(), Vec2(140, 140) * c.k), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::distance(uiPlacement(*engine().find("Number")).centre, Vec2(400, 120) * c.k), 0.0f, 1e-3f);
        const UiPlacement back = uiPlacement(*engine().find("Back"));
        EXPECT_NEAR(glm::distance(back.centre, -half + Vec2(100, 50) * c.k), 0.0f, 1e-3f);
        EXPECT_NEAR(back.scale.x, c.k, 1e-6f);
        EXPECT_EQ(uiPlacement(*engine().find("Grid")).scale, Vec2(1.0f));
    }
}

// A backdrop covers any screen and takes the presses anywhere on it; a band spans the width at its height.
TEST_F(ScreenLayoutTest, AFillCoversTheScreenAndABandSpansItsWidth) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Shade", "components": [{"class": "ScreenFill"}, {"class": "Sprite", "size": [1280, 720]},
            {"class": "Button"}]},
        {"name": "Band", "components": [{"class": "ScreenFill", "acrossOnly": true},
            {"class": "Sprite", "size": [2000, 260]}]}]})"));
    for (const Screen screen : kScreens) {
        useScreen(screen);
        const Vec2 units = uiScreenSize(Vec2(float(screen.width), float(screen.height)));
        EXPECT_EQ(engine().find("Shade")->get<Button>()->area(), units);
        EXPECT_EQ(engine().find("Band")->get<Sprite>()->shownSize(), Vec2(units.x, 260));
        UiSystem& ui = *uiOf(engine());
        EXPECT_TRUE(ui.buttonAt(ui.pixelToUi({1, 1})));
        EXPECT_TRUE(ui.buttonAt(ui.pixelToUi({float(screen.width) - 1, float(screen.height) - 1})));
    }
}

// A press reaches what a finger could: nothing off the screen, nothing under another button; a label on
// its own button is pressed through it.
TEST_F(ScreenLayoutTest, APressReachesOnlyWhatLiesOnTheScreenAndUncovered) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "UI", "children": [
        {"name": "Gear", "position": [560, -290, 0], "components": [{"class": "Sprite", "size": [90, 90]},
            {"class": "Button"}]},
        {"name": "Play", "position": [0, 0, 0], "components": [{"class": "Sprite", "size": [300, 100], "depth": 2},
            {"class": "Button"}],
         "children": [{"name": "PlayText", "components": [{"class": "Label", "text": "PLAY", "depth": 3}]}]},
        {"name": "Sheet", "position": [0, 200, 0], "components": [{"class": "Sprite", "size": [600, 200], "depth": 9},
            {"class": "Button"}]},
        {"name": "Hidden", "position": [100, 200, 0], "components": [{"class": "Sprite", "size": [100, 60],
            "depth": 1}, {"class": "Button"}]}]}]})"));
    const struct {
        Screen screen;
        const char* control;
        bool reached;
    } cases[] = {
        {{1280, 720}, "Gear", true},     {{720, 1280}, "Gear", false},  // beyond the right edge of an upright screen
        {{1280, 720}, "PlayText", true}, {{1280, 720}, "Play", true},
        {{1280, 720}, "Hidden", false},  // under the sheet
        {{1280, 720}, "Sheet", true},    {{1280, 720}, "Nothing", false},
    };
    for (const auto& c : cases) {
        useScreen(c.screen);
        EXPECT_EQ(locate(c.control).has_value(), c.reached) << c.control << " at " << c.screen.width;
    }
}

TEST_F(ScreenLayoutTest, AnUnknownScreenPointIsASceneError) {
    EXPECT_FALSE(load(R"({"objects": [{"name": "B", "components": [
        {"class": "ScreenPin", "to": "upperLeft"}]}]})"));
    EXPECT_FALSE(linesStartingWith("error: test.json:2:9: object \"B\", component \"ScreenPin\": field \"to\": "
                                   "expected one of \"topLeft\"")
                     .empty())
        << testing::PrintToString(lines());
}

// The field of view spans the shorter side: upright, the view keeps its width and grows taller.
TEST_F(ScreenLayoutTest, TheCameraKeepsItsViewAcrossAnUprightScreen) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "Eye", "components": [{"class": "Camera", "fov": 60}]}]})"));
    Camera* camera = Camera::findMain(engine());
    ASSERT_TRUE(camera);
    const struct {
        Screen screen;
        float across;  // degrees from the centre to the right edge
        float up;      // to the top edge
    } cases[] = {
        {{1280, 720}, float(glm::degrees(std::atan(std::tan(glm::radians(30.0)) * 1280 / 720))), 30.0f},
        {{720, 1280}, 30.0f, float(glm::degrees(std::atan(std::tan(glm::radians(30.0)) * 1280 / 720)))},
    };
    for (const auto& c : cases) {
        useScreen(c.screen);
        const float w = float(c.screen.width);
        const float h = float(c.screen.height);
        const Ray right = camera->rayThroughPixel({w, h / 2});
        const Ray top = camera->rayThroughPixel({w / 2, h});
        EXPECT_NEAR(glm::degrees(std::atan2(right.direction.x, right.direction.z)), c.across, 1e-3f);
        EXPECT_NEAR(glm::degrees(std::atan2(top.direction.y, top.direction.z)), c.up, 1e-3f);
        const std::optional<Vec2> edge = camera->pixelOf(right.direction * 10.0f);
        ASSERT_TRUE(edge);
        EXPECT_NEAR(edge->x, w, 1e-2f);
    }
}

}  // namespace
}  // namespace toval::test
