// Every scene on every screen shape, from a phone held upright to a wide monitor: each control that shows
// lies wholly on the screen, a panel parked out of sight stays out of sight, and no control covers another.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "navigation/keys/keys.h"
#include "navigation/keys/player_keys.h"
#include "platform/ads/house_advert.h"
#include "platform/camera/camera.h"
#include "platform/render/font.h"
#include "platform/ui/screen_hold.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widgets.h"
#include "platform/visual/visuals.h"
#include "support/game_run.h"

namespace toval::test {
namespace {

struct Screen {
    int width;
    int height;
};

constexpr Screen kReference{1280, 720};  // the screen the scenes were first laid out for

struct Area {
    Vec2 low;
    Vec2 high;
    Area joined(const Area& other) const { return {glm::min(low, other.low), glm::max(high, other.high)}; }
    bool holds(const Area& other) const {
        constexpr float kSlack = 0.5f;  // UI units: rounding, not layout
        return glm::all(glm::lessThanEqual(low, other.low + kSlack)) &&
               glm::all(glm::greaterThanEqual(high, other.high - kSlack));
    }
    bool meets(const Area& other) const {
        constexpr float kTouch = 1.0f;  // edges that touch do not cover each other
        return glm::all(glm::lessThan(low + kTouch, other.high)) && glm::all(glm::lessThan(other.low + kTouch, high));
    }
};

// A control as the player sees it: the union of what its object shows and takes presses on.
struct Shown {
    const SceneObject* object;
    Area area;
    int depth;     // the lowest depth it draws at
    bool picture;  // a sprite alone: a panel, a frame or an icon, which may lie behind what it holds
};

const Font& labelFont() {
    static const std::unique_ptr<Font> font = [] {
        std::string error;
        auto loaded = Font::load(kDefaultFontPath, error);
        EXPECT_TRUE(loaded) << error;
        return loaded;
    }();
    return *font;
}

Area around(Vec2 centre, Vec2 size) {
    return {centre - glm::abs(size) * 0.5f, centre + glm::abs(size) * 0.5f};
}

// The lines the label draws, blank ones left out: a text that starts on a new line shows lower down.
std::optional<Area> labelArea(const Label& label) {
    const Font& font = labelFont();
    std::vector<PlacedGlyph> glyphs;
    layoutText(font, label.text, label.align, glyphs);
    std::optional<Area> ink;
    for (const PlacedGlyph& glyph : glyphs) {
        if (glyph.codepoint == U' ' || glyph.codepoint == U'\n') continue;
        const Area box{glyph.pen + Vec2(0.0f, font.descent()),
                       glyph.pen + Vec2(font.advance(glyph.codepoint), font.ascent())};
        ink = ink ? ink->joined(box) : box;
    }
    if (!ink) return std::nullopt;
    const UiPlacement at = uiPlacement(label.sceneObject());
    const float size = label.fontSize * at.scale.y;
    return Area{at.centre + ink->low * size, at.centre + ink->high * size};
}

// What shows on the screen the engine has now, one entry an object.
std::vector<Shown> shownControls(UiSystem& ui) {
    constexpr float kUnseen = 0.02f;  // alpha of a widget faded out
    std::vector<Shown> shown;
    auto add = [&](const SceneObject& object, const Area& area, int depth, bool picture) {
        for (Shown& entry : shown)
            if (entry.object == &object) {
                entry.area = entry.area.joined(area);
                entry.depth = std::min(entry.depth, depth);
                entry.picture = entry.picture && picture;
                return;
            }
        shown.push_back({&object, area, depth, picture});
    };
    ui.sprites().forEachLive([&](Sprite& sprite) {
        if (sprite.alpha() <= kUnseen) return;
        const SceneObject& object = sprite.sceneObject();
        const UiPlacement at = uiPlacement(object);
        add(object, around(at.centre, sprite.shownSize() * at.scale), sprite.depth,
            !object.get<Button>() && !object.get<Label>());
    });
    ui.labels().forEachLive([&](Label& label) {
        if (label.alpha() <= kUnseen) return;
        if (const std::optional<Area> area = labelArea(label)) add(label.sceneObject(), *area, label.depth, false);
    });
    ui.buttons().forEachLive([&](Button& button) {
        const Sprite* sprite = button.sceneObject().get<Sprite>();
        add(button.sceneObject(), around(button.centre(), button.area()), sprite ? sprite->depth : 0, false);
    });
    return shown;
}

bool holds(const SceneObject* outer, const SceneObject* inner) {
    for (const SceneObject* at = inner->parent(); at; at = at->parent())
        if (at == outer) return true;
    return false;
}

// Overlaps the scenes mean: an object over what holds it (a label on its own button, a badge on its tile),
// and a picture wholly behind a control drawn above it (a panel behind its contents).
bool meantToOverlap(const Shown& a, const Shown& b) {
    auto behind = [](const Shown& back, const Shown& front) {
        return holds(back.object, front.object) ||
               (back.picture && back.depth < front.depth && back.area.holds(front.area));
    };
    return behind(a, b) || behind(b, a);
}

Area screenArea(Engine& engine) {
    const Vec2 half = uiScreenSize(Vec2(float(engine.screenWidth()), float(engine.screenHeight()))) * 0.5f;
    return {-half, half};
}

std::vector<std::string> sceneNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(TOVAL_SOURCE_DIR) + "/data/scenes"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string describe(const Shown& control) {
    return "\"" + control.object->path() + "\" at (" + std::to_string(int(control.area.low.x)) + ", " +
           std::to_string(int(control.area.low.y)) + ")-(" + std::to_string(int(control.area.high.x)) + ", " +
           std::to_string(int(control.area.high.y)) + ")";
}

// A scene as it shows after a press that opens a panel over it; overlaps are checked within the panel,
// which covers the page on purpose, or over the whole screen when the panel has no path.
struct Opened {
    std::string scene;
    std::string press;
    std::string panel;
    int skillLevel = 1;   // above 1 a wind blows and its gauge shows
    bool advert = false;  // the house advert shown over the scene, as the first PLAY of a session shows it
};

// The faults of one scene on one screen, a line each.
std::vector<std::string> layoutFaults(const Opened& state, Screen screen) {
    GameRun run({.scene = state.scene,
                 .prefs = {{playerKeys::kSkillLevel, state.skillLevel}},
                 .width = screen.width,
                 .height = screen.height});
    if (!run.ok()) return {"did not load"};
    if (state.advert) HouseAdvert::show(run.engine(), "a network", nullptr, nullptr);
    run.runUntil(1.0);  // past the tweens that bring a page in
    if (!state.press.empty()) {
        run.press(state.press);
        run.runUntil(2.0);
        if (!run.errors().empty()) return run.errors();
    }
    const SceneObject* panel = state.panel.empty() ? nullptr : run.engine().findPath(state.panel);
    if (!state.panel.empty() && !panel) return {"has no " + state.panel};
    UiSystem* ui = uiOf(run.engine());
    if (!ui) return {"has no UI"};
    const std::string where = run.engine().activeSceneName() + " at " + std::to_string(screen.width) + "x" +
                              std::to_string(screen.height) + ": ";

    // What lies wholly off the reference screen is parked there on purpose, and must stay off every screen.
    run.engine().setScreenSize(kReference.width, kReference.height);
    const Area referenceScreen = screenArea(run.engine());
    std::vector<const SceneObject*> parked;
    for (const Shown& control : shownControls(*ui))
        if (!control.area.meets(referenceScreen)) parked.push_back(control.object);
    run.engine().setScreenSize(screen.width, screen.height);

    const Area onScreen = screenArea(run.engine());
    const std::vector<Shown> shown = shownControls(*ui);
    std::vector<const Shown*> seen;
    std::vector<std::string> faults;
    for (const Shown& control : shown) {
        const bool isParked = std::find(parked.begin(), parked.end(), control.object) != parked.end();
        if (isParked) {
            if (control.area.meets(onScreen))
                faults.push_back(where + describe(control) + " peeks in from its parking");
        } else if (!onScreen.holds(control.area)) {
            faults.push_back(where + describe(control) + " is not wholly on the screen");
        } else if (!panel || control.object == panel || holds(panel, control.object)) {
            seen.push_back(&control);
        }
    }
    for (size_t i = 0; i < seen.size(); ++i)
        for (size_t j = i + 1; j < seen.size(); ++j)
            if (seen[i]->area.meets(seen[j]->area) && !meantToOverlap(*seen[i], *seen[j]))
                faults.push_back(where + describe(*seen[i]) + " and " + describe(*seen[j]) + " cover each other");
    return faults;
}

class EveryScene : public testing::TestWithParam<Screen> {};

TEST_P(EveryScene, ShowsEachControlWhollyAndNoneOverAnother) {
    std::string faults;
    for (const std::string& scene : sceneNames())
        for (const std::string& fault : layoutFaults({scene}, GetParam())) faults += scene + ": " + fault + "\n";
    EXPECT_EQ(faults, "");
}

// The panels a press opens: the settings beside the main page's buttons, the pause dialog over a level, the
// advert over the mode page; and
// the wind gauge a windy level adds to its HUD, a computer-archer level's too.
TEST_P(EveryScene, ShowsThePanelsAPressOpensWhollyAndTidy) {
    const Opened opened[] = {
        {"mainPage", "SettingsBtn", ""},
        {"T1", "PauseBtn", "UI/Dialog"},
        {"modePage", "", "HouseAdvert", 1, true},
        {"T1", "", "", 5},
        {"3", "", "", 5},
    };
    std::string faults;
    for (const Opened& state : opened)
        for (const std::string& fault : layoutFaults(state, GetParam()))
            faults += state.scene + " after " + state.press + ": " + fault + "\n";
    EXPECT_EQ(faults, "");
}

// An input script presses as a finger would: the paused dialog's HOME, parked above the screen, is refused
// with its error until the dialog has slid down, on any screen shape.
TEST_P(EveryScene, AnInputScriptCannotPressAControlParkedOffTheScreen) {
    GameRun run({.scene = "T1", .width = GetParam().width, .height = GetParam().height});
    ASSERT_TRUE(run.ok());
    run.runUntil(0.5);
    run.press("HomeBtn");
    run.runUntil(0.7);
    EXPECT_EQ(run.errors(), std::vector<std::string>{
                                "error: injected input: there is no control named \"HomeBtn\" on the screen to press"});
    EXPECT_EQ(run.engine().activeSceneName(), "T1");
    run.press("PauseBtn");
    run.runUntil(2.0);
    run.press("HomeBtn");
    run.runUntil(2.5);
    EXPECT_EQ(run.engine().activeSceneName(), scenes::kMainPage);
    EXPECT_EQ(run.errors().size(), 1u) << run.allLines();
}

// The bow held in front of the aiming camera, as the screen shows it: points through each of its meshes'
// boxes as they are drawn, the box round them cut to the screen, and the place its arrows leave from.
struct HeldBow {
    std::vector<Vec2> points;
    Area area;
    Vec3 launch;
};

std::optional<HeldBow> heldBow(Engine& engine) {
    const ScreenHold* hold = nullptr;
    engine.forEach<ScreenHold>([&](ScreenHold& found) { hold = &found; });
    const Camera* camera = Camera::findMain(engine);
    if (!hold || !camera) return std::nullopt;
    const Vec2 screen(float(engine.screenWidth()), float(engine.screenHeight()));
    HeldBow bow{{}, {}, hold->sceneObject().position()};
    constexpr int kSteps = 4;  // a long thin mesh (the arrow) shows as the line of points along it
    std::function<void(const SceneObject&)> gather = [&](const SceneObject& object) {
        if (!object.isLive()) return;
        if (const MeshDrawer* mesh = object.get<MeshDrawer>())
            for (int i = 0; i <= kSteps; ++i)
                for (int j = 0; j <= kSteps; ++j)
                    for (int k = 0; k <= kSteps; ++k) {
                        const Vec3 at = (Vec3(i, j, k) / float(kSteps) - 0.5f) * mesh->size;
                        const Vec4 drawn = hold->lens() * Vec4(object.toWorld(at), 1.0f);
                        if (const std::optional<Vec2> pixel = camera->pixelOf(Vec3(drawn)))
                            bow.points.push_back(pixelsToUi(*pixel, screen));
                    }
        for (const SceneObject* child : object.children()) gather(*child);
    };
    gather(hold->sceneObject());
    if (bow.points.empty()) return std::nullopt;
    const Area onScreen = screenArea(engine);
    Area area{bow.points.front(), bow.points.front()};
    for (Vec2 point : bow.points) area = area.joined({point, point});
    bow.area = {glm::max(area.low, onScreen.low), glm::min(area.high, onScreen.high)};
    return bow;
}

// The bow sits where it does at 1280 x 720, counted from the bottom-left corner in the screen's shorter side
// as the read-outs there are, at the same size: clear of them on a squarer screen, in the corner held
// upright. Its arrows leave from the same place on every screen.
TEST_P(EveryScene, HoldsTheBowClearOfTheReadOutsWhereItSitsAtTheReferenceShape) {
    for (const char* level : {"T1", "L1", "A1", "1"}) {
        SCOPED_TRACE(level);
        GameRun reference({.scene = level});
        GameRun run({.scene = level, .width = GetParam().width, .height = GetParam().height});
        ASSERT_TRUE(reference.ok() && run.ok());
        reference.runUntil(1.0);  // the bow has risen into the hand
        run.runUntil(1.0);
        const std::optional<HeldBow> laidOut = heldBow(reference.engine());
        const std::optional<HeldBow> bow = heldBow(run.engine());
        ASSERT_TRUE(laidOut && bow) << "no bow held in front of the camera";
        constexpr float kNear = 6.0f;  // UI units, 1% of the shorter side
        const Vec2 corner = screenArea(run.engine()).low;
        const Vec2 laidOutCorner = screenArea(reference.engine()).low;
        EXPECT_NEAR(bow->area.low.x - corner.x, laidOut->area.low.x - laidOutCorner.x, kNear);
        EXPECT_NEAR(bow->area.low.y - corner.y, laidOut->area.low.y - laidOutCorner.y, kNear);
        EXPECT_NEAR(bow->area.high.x - bow->area.low.x, laidOut->area.high.x - laidOut->area.low.x, kNear);
        EXPECT_NEAR(bow->area.high.y - bow->area.low.y, laidOut->area.high.y - laidOut->area.low.y, kNear);
        EXPECT_LT(glm::distance(bow->launch, laidOut->launch), 1e-5f);
        const SceneObject* strip = run.engine().findPath("UI/ControlStrip");
        ASSERT_NE(strip, nullptr);
        for (const Shown& control : shownControls(*uiOf(run.engine())))
            if (holds(strip, control.object)) {
                const bool covered = std::any_of(bow->points.begin(), bow->points.end(), [&](Vec2 point) {
                    return control.area.meets({point, point});
                });
                EXPECT_FALSE(covered) << "the bow covers " << describe(control);
            }
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, EveryScene,
                         testing::Values(Screen{390, 844}, Screen{720, 1280}, Screen{800, 600}, Screen{1280, 720},
                                         Screen{2560, 1080}),
                         [](const testing::TestParamInfo<Screen>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace toval::test
