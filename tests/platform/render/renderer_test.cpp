// Draws a small range scene in a real window and reads the picture back. Needs a display: run under
// `xvfb-run -a -s "-screen 0 1280x720x24"`; without one these tests are skipped.
#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/camera_math.h"
#include "platform/render/gl_api.h"
#include "platform/render/renderer.h"
#include "platform/window/window.h"
#include "support/temp_file.h"

// D-Bus, which SDL opens, keeps one buffer to the end of the process by design.
extern "C" const char* __lsan_default_suppressions() {
    // The leak checker calls this hook by its exact name, so it needs C linkage; the returned line
    // suppresses a leak whose stack passes through a library matching the pattern.
    return "leak:libdbus-1.so\n";
}

namespace toval {
namespace {

// The GL driver unloads itself when the window closes; the leak check at exit then no longer sees the
// driver's globals and reports what they held. Pinning every loaded library keeps them mapped to the end.
void pinLoadedLibraries() {
    // The walk covers the objects loaded at this moment, so a library that arrives later is not
    // pinned. The callback's return of 0 keeps the walk going; any other value would end it.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            // The main program is listed with an empty name and needs no pinning.
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
                // RTLD_NOLOAD makes this a lookup of a library already in memory rather than a
                // fresh load, and RTLD_NODELETE adds the pin to it. The handle is dropped on
                // purpose, as nothing is to be closed.
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

// Written by the range scene test and left in place, so the picture can be looked at after a run.
constexpr const char* kPicturePath = "/tmp/render_test.png";

// Tests only that X11 or Wayland is named in the environment. If the named display cannot be
// opened, the suite's set-up fails instead of skipping.
bool haveDisplay() {
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

// The matrices apply from right to left: scale first, then rotation, then translation, so neither
// scale nor rotation moves the item away from `position`. The default quaternion, with w first, is
// no rotation.
glm::mat4 placed(glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f), glm::quat rotation = glm::quat(1, 0, 0, 0)) {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1.0f), scale);
}

// Other fields keep their defaults; a caller that needs more, such as the ground's uvScale, sets
// it on the returned item.
MeshItem mesh(MeshKey key, glm::mat4 world, glm::vec4 color, TextureName texture = {}) {
    MeshItem item;
    item.mesh = key;
    item.world = world;
    item.material.color = color;
    item.material.texture = texture;
    return item;
}

// Stands at the height of the target's centre, 9 units in front of it. The view there is 2 * 9 *
// tan(25°) = 8.4 units high, so in a picture 360 pixels high one unit is about 43 pixels.
// project() rebuilds this same camera, so a scene seen through another one would be sampled in the
// wrong places.
CameraView rangeCamera() {
    CameraView camera;
    camera.position = {0.0f, 1.6f, -9.0f};
    camera.fovY = 50.0f;
    return camera;
}

// Shared by the scene and the tests that sample it, so moving an object moves its sample points
// too.
const glm::vec3 kTargetCentre(0.0f, 1.6f, 0.0f);
const glm::vec3 kRedBox(3.2f, 0.5f, 0.0f);
const glm::vec3 kBlueBall(-3.2f, 0.6f, 0.0f);

// A target on a wooden stand in a field, a red box to the right (+x), a blue ball to the left.
DrawList rangeScene() {
    DrawList list;
    list.environment.lightDirection = {0.3f, -0.6f, 0.75f};
    list.cameras.push_back(rangeCamera());

    MeshItem ground = mesh(MeshKey::plane(400.0f, 400.0f), glm::mat4(1.0f), glm::vec4(1.0f), TextureName("grass"));
    ground.material.uvScale = {80.0f, 80.0f};
    list.meshes.push_back(ground);
    list.meshes.push_back(mesh(MeshKey::disc(1.0f), placed(kTargetCentre), glm::vec4(1.0f), TextureName("target")));
    // The quarter turn about x lays the cylinder's axis along z. Its front face then lies at 0.13
    // - 0.125 = 0.005, just behind the target disc at z = 0, so the two do not fight for the same
    // depth.
    list.meshes.push_back(mesh(MeshKey::cylinder(1.08f, 0.25f),
                               placed(kTargetCentre + glm::vec3(0, 0, 0.13f), glm::vec3(1.0f),
                                      glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0))),
                               glm::vec4(0.85f, 0.75f, 0.55f, 1.0f), TextureName("wood")));
    // Two legs leaning by 12 degrees: the top of each tips towards the camera, to z = 0.45 -
    // sin(12°) = 0.24, near the back of the target, and the foot ends slightly below the ground.
    for (float side : {-0.7f, 0.7f}) {
        const glm::quat lean = glm::angleAxis(glm::radians(-12.0f), glm::vec3(1, 0, 0));
        list.meshes.push_back(mesh(MeshKey::box({0.12f, 2.0f, 0.12f}),
                                   placed({side, 0.95f, 0.45f}, glm::vec3(1.0f), lean),
                                   glm::vec4(0.8f, 0.7f, 0.55f, 1.0f), TextureName("wood")));
    }
    // UnknownTextureIsPlainAndReportedOnce finds this box by its exact colour, so change the two
    // together.
    list.meshes.push_back(
        mesh(MeshKey::box(glm::vec3(1.0f)),
             placed(kRedBox, glm::vec3(1.0f), glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0))),
             {0.85f, 0.12f, 0.1f, 1.0f}));
    list.meshes.push_back(mesh(MeshKey::sphere(0.6f), placed(kBlueBall), {0.15f, 0.3f, 0.9f, 1.0f}));
    list.meshes.push_back(mesh(MeshKey::torus(0.35f, 0.08f), placed({-1.9f, 0.3f, -1.0f}), {0.95f, 0.8f, 0.2f, 1.0f}));
    list.meshes.push_back(mesh(MeshKey::cone(0.3f, 0.8f), placed({1.9f, 0.4f, -1.0f}), {0.3f, 0.8f, 0.3f, 1.0f}));
    list.meshes.push_back(mesh(MeshKey::capsule(0.2f, 1.0f), placed({1.2f, 0.5f, -2.5f}), {0.9f, 0.5f, 0.2f, 1.0f}));
    // The alpha of 0.35 makes this the scene's see-through mesh. Seen from the camera it covers
    // about x = -3.0 to -1.8 in the target's plane, which leaves both the rings and the centre of
    // the blue ball at -3.2 uncovered.
    MeshItem glass = mesh(MeshKey::box({0.8f, 0.8f, 0.05f}), placed({-1.6f, 1.2f, -3.0f}), {0.6f, 0.9f, 1.0f, 0.35f});
    list.meshes.push_back(glass);

    list.lines.push_back({{-1.2f, 0.02f, -1.5f}, {1.2f, 0.02f, -1.5f}, 0.05f, {1, 1, 1, 1}, 0});  // a shooting line
    // A row of six, from x = 0.8 to 1.55, whose heights cycle through 2.6, 2.7 and 2.8. They float
    // above the target's centre line, clear of the points where the rings are sampled.
    for (int i = 0; i < 6; ++i) {
        list.particles.push_back(
            {{0.8f + 0.15f * static_cast<float>(i), 2.6f + 0.1f * static_cast<float>(i % 3), -0.5f},
             0.15f,
             {1.0f, 0.85f, 0.3f, 0.9f},
             0});
    }
    Text3dItem sign;
    sign.text = "RANGE 1";
    sign.position = kTargetCentre + glm::vec3(0, 1.45f, 0);
    sign.size = 0.4f;
    sign.bold = true;
    sign.color = {1.0f, 1.0f, 1.0f, 1.0f};
    list.texts.push_back(sign);

    // UI positions are centres measured from the middle of the screen with y up, in units of which
    // a 1280 x 720 screen holds one per pixel. At 640 x 360 this icon's centre lands on pixel (320
    // - 290, 180 + 150) = (30, 330), counted from the bottom left.
    list.ui.push_back(UiSprite{"Pause", {-580.0f, 300.0f}, {80.0f, 80.0f}, 0.0f, glm::vec4(1.0f)});
    list.ui.push_back(UiSprite{"Star", {480.0f, 300.0f}, {60.0f, 60.0f}, 0.0f, glm::vec4(1.0f)});
    list.ui.push_back(UiSprite{"Star", {550.0f, 300.0f}, {60.0f, 60.0f}, 15.0f, glm::vec4(1.0f)});
    list.ui.push_back(UiSprite{"Button", {0.0f, -290.0f}, {300.0f, 90.0f}, 0.0f, glm::vec4(1.0f)});
    UiLabel play;
    play.text = "PLAY";
    play.center = {0.0f, -286.0f};
    play.fontSize = 44.0f;
    play.bold = true;
    play.color = {1.0f, 1.0f, 1.0f, 1.0f};
    list.ui.push_back(play);
    // No colour is set, yet UiSpritesAndLabelsAreDrawnOverTheWorld looks for white pixels here, so
    // that test also relies on the label's default colour.
    UiLabel score;
    score.text = "Score: 42";
    score.center = {0.0f, 300.0f};
    score.fontSize = 40.0f;
    list.ui.push_back(score);
    return list;
}

// Kept out of RendererTest because it must run while no window exists: that fixture opens its
// window in the suite's set-up and deletes it in the tear-down.
TEST(RendererCreate, NeedsACurrentGlContext) {
    std::string error;
    EXPECT_EQ(Renderer::create({}, error), nullptr);
    EXPECT_NE(error.find("no OpenGL context"), std::string::npos) << error;
}

// One window and one renderer serve the whole suite, so what a renderer remembers carries over
// from test to test. Tests that expect a warning therefore each use a name that no other test
// draws.
class RendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Returning early leaves both pointers null, which the tear-down accepts; SetUp() then
        // skips each test.
        if (!haveDisplay()) return;
        // With the art this build painted, as a game run from the build draws.
        RendererDef def;
        def.glsl = Window::glslTarget();
        // The list is static, so the callback needs no capture and stays valid for as long as the
        // shared renderer lives.
        def.warn = [](const std::string& message) { warnings_.push_back(message); };
        std::string error;
        // The window comes first because creating a renderer needs a current GL context. release()
        // hands ownership to the static pointers, which TearDownTestSuite() deletes.
        window_ = Window::create({"render test", 640, 360, false, false}, error).release();
        ASSERT_NE(window_, nullptr) << error;
        renderer_ = Renderer::create(def, error).release();
        ASSERT_NE(renderer_, nullptr) << error;
        // Only now have both the window and the renderer had the chance to load driver libraries.
        pinLoadedLibraries();
        // Takes in the events that opening the window has queued before the first frame is drawn.
        for (int i = 0; i < 5; ++i) window_->pollEvents();
    }

    static void TearDownTestSuite() {
        // The renderer goes before the window, whose GL context it draws with. Both pointers are
        // then cleared, so a repeated run of the suite never sees stale ones.
        delete renderer_;
        delete window_;
        renderer_ = nullptr;
        window_ = nullptr;
    }

    void SetUp() override {
        if (!haveDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
        // If the suite's set-up failed, this stops the test before its body would use a null
        // renderer.
        ASSERT_NE(renderer_, nullptr);
        // The list is shared, so without this a test would also count the warnings of earlier
        // ones.
        warnings_.clear();
    }

    // Draws one frame and returns its pixels. It also records the drawable size in `screen_`, so
    // it must run before project() or any sample position worked out from `screen_`.
    Image drawAndRead(const DrawList& list) {
        screen_ = window_->drawableSize();
        renderer_->draw(list, screen_.x, screen_.y);
        // Read before the swap, since the back buffer's content is undefined after it.
        Image picture = renderer_->readPixels();
        window_->swap();
        return picture;
    }

    // The colour at screen pixel `p` (origin bottom-left).
    glm::u8vec4 at(const Image& picture, glm::vec2 p) const {
        const int x = std::clamp(static_cast<int>(p.x), 0, picture.width - 1);
        // Picture rows count from the top, so y is flipped: in a picture 360 high, p.y = 40 reads
        // row 319. The clamps turn a point outside the picture into the nearest edge pixel instead
        // of a read out of bounds.
        const int y = std::clamp(picture.height - 1 - static_cast<int>(p.y), 0, picture.height - 1);
        return picture.at(x, y);
    }

    // Gives the pixel where the camera of rangeScene() shows a world point. A fatal assertion
    // cannot be used in a function that returns a value, so a failed projection is recorded and
    // the corner (0, 0) returned.
    glm::vec2 project(glm::vec3 world) const {
        const auto p = worldToScreen(rangeCamera(), world, glm::vec2(screen_));
        EXPECT_TRUE(p.has_value());
        return p.value_or(glm::vec2(0.0f));
    }

    static inline Window* window_ = nullptr;
    static inline Renderer* renderer_ = nullptr;
    static inline std::vector<std::string> warnings_;
    // Zero in each new test until its first drawAndRead().
    glm::ivec2 screen_{0};
};

enum class Hue { Gold, Red, Blue, Black, White, Other };

// Sorts a lit, blended pixel into a broad colour class. The red box's plain colour is (217, 31,
// 26): g and b doubled stay below r, so it is Red. The ball's (38, 77, 230) has 38 * 5 < 230 * 3,
// so it is Blue. Order matters: (250, 115, 50) meets both the Gold and the Red rule and counts as
// Gold because that is asked first.
Hue hueOf(glm::u8vec4 c) {
    const int r = c.r;
    const int g = c.g;
    const int b = c.b;
    const int top = std::max({r, g, b});
    const int bottom = std::min({r, g, b});
    if (top < 70) return Hue::Black;
    if (bottom > 150 && top - bottom < 45) return Hue::White;
    if (r > 150 && g > 110 && b < g / 2) return Hue::Gold;
    if (r > 120 && g * 2 < r && b * 2 < r) return Hue::Red;
    if (b > 120 && r * 5 < b * 3) return Hue::Blue;
    return Hue::Other;
}

TEST_F(RendererTest, RangeScenePictureShowsSkyGroundTargetAndUi) {
    const Image picture = drawAndRead(rangeScene());
    std::string error;
    // Saved before the colours are checked, so a run that fails below still leaves its picture
    // behind.
    ASSERT_TRUE(savePng(kPicturePath, picture, error)) << error;
    ASSERT_EQ(picture.width, screen_.x);
    ASSERT_EQ(picture.height, screen_.y);

    // Dividing by 16 merges nearly equal shades, so the count reflects real variety: a picture of
    // one flat colour would give a single entry.
    std::set<std::tuple<int, int, int>> colours;
    for (int y = 0; y < picture.height; y += 3) {
        for (int x = 0; x < picture.width; x += 3) {
            const glm::u8vec4 c = picture.at(x, y);
            colours.insert({c.r / 16, c.g / 16, c.b / 16});
        }
    }
    EXPECT_GT(colours.size(), 60u) << "the picture is nearly blank";

    // In a 640 x 360 window this is pixel (192, 310), or (-256, 260) in UI units: between the
    // Pause icon, which ends at x = -540, and the score label. The grass sample below has the same
    // x, left of the button's edge at -150.
    const glm::u8vec4 sky = at(picture, {screen_.x * 0.3f, screen_.y - 50.0f});
    EXPECT_GT(sky.b, sky.r) << "sky at the top";
    const glm::u8vec4 grass = at(picture, {screen_.x * 0.3f, 40.0f});
    EXPECT_GT(grass.g, grass.r) << "green ground at the bottom";
    EXPECT_GT(grass.g, grass.b);

    // The five rings from the centre out, sampled in the middle of each ring along the face.
    const Hue rings[] = {Hue::Gold, Hue::Red, Hue::Blue, Hue::Black, Hue::White};
    for (int ring = 0; ring < 5; ++ring) {
        // Rings are 0.2 wide, so the samples lie at radius 0.1, 0.3, 0.5, 0.7 and 0.9. At 43
        // pixels a unit a ring is under 9 pixels wide, which leaves about 4 pixels of slack on
        // either side.
        const float radius = 0.2f * static_cast<float>(ring) + 0.1f;
        for (glm::vec3 along : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, -1, 0)}) {
            const glm::vec2 p = project(kTargetCentre + along * radius);
            EXPECT_EQ(hueOf(at(picture, p)), rings[ring]) << "ring " << ring << " at pixel " << p.x << "," << p.y;
        }
    }
}

// A right-handed view along +z with y up would put +x on the left. Checking the hues as well as
// the projected positions catches a picture that is mirrored while the camera maths is not.
TEST_F(RendererTest, PlusXIsOnTheRightOfACameraLookingAlongPlusZ) {
    const Image picture = drawAndRead(rangeScene());
    const glm::vec2 red = project(kRedBox);
    const glm::vec2 blue = project(kBlueBall);
    EXPECT_GT(red.x, screen_.x * 0.5f);
    EXPECT_LT(blue.x, screen_.x * 0.5f);
    EXPECT_EQ(hueOf(at(picture, red)), Hue::Red);
    EXPECT_EQ(hueOf(at(picture, blue)), Hue::Blue);
}

TEST_F(RendererTest, UiSpritesAndLabelsAreDrawnOverTheWorld) {
    const Image picture = drawAndRead(rangeScene());
    const glm::vec2 screen(screen_);
    // The button's face left of its label: orange.
    const glm::u8vec4 button = at(picture, uiToPixels({-110.0f, -290.0f}, screen));
    EXPECT_GT(button.r, 200);
    EXPECT_GT(button.g, 90);
    EXPECT_LT(button.b, 90);
    // The pause icon: a blue disc with white bars.
    EXPECT_EQ(hueOf(at(picture, uiToPixels({-580.0f, 320.0f}, screen))), Hue::Blue);
    EXPECT_EQ(hueOf(at(picture, uiToPixels({-587.0f, 300.0f}, screen))), Hue::White);
    // Some white text pixels across the score label.
    int white = 0;
    // Steps are one UI unit, so in a 640-wide window each pixel is read about twice and the count
    // is of samples, not of distinct pixels.
    for (float x = -80.0f; x <= 80.0f; x += 1.0f)
        white += hueOf(at(picture, uiToPixels({x, 300.0f}, screen))) == Hue::White;
    EXPECT_GT(white, 10);
    // Unknown names are reported, so an empty list shows that the scene's sprites and textures
    // were all found.
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(RendererTest, AlikeItemsShareDrawCalls) {
    DrawList list = rangeScene();
    // The lambda draws the plain scene first, because the statistics describe the latest frame.
    const int before = [&] {
        drawAndRead(list);
        return renderer_->stats().drawCalls;
    }();
    // No other box in the scene has this size, so the new mesh cannot join an existing batch and
    // must add exactly one call.
    for (int i = 0; i < 100; ++i) {
        list.meshes.push_back(mesh(MeshKey::box(glm::vec3(0.2f)),
                                   placed({-5.0f + 0.1f * static_cast<float>(i), 0.1f, 4.0f}),
                                   {0.9f, 0.9f, 0.9f, 1.0f}));
    }
    drawAndRead(list);
    EXPECT_EQ(renderer_->stats().drawCalls, before + 1) << "a hundred alike boxes are one instanced call";
    // A box has 12 triangles, so the hundred copies alone make 1200, although they cost one call.
    EXPECT_GT(renderer_->stats().triangles, 100 * 12);
}

TEST_F(RendererTest, CamerasDrawInOrderIntoTheirViewports) {
    DrawList list = rangeScene();
    CameraView inset = rangeCamera();
    // Left, bottom, width and height as fractions of the screen: it covers 0.7 to 0.95 across and
    // 0.05 to 0.3 up, and the sample at (0.82, 0.17) is near its middle.
    inset.viewport = {0.7f, 0.05f, 0.25f, 0.25f};
    inset.order = 1;
    inset.clear = CameraClear::Color;
    inset.clearColor = {0.5f, 0.0f, 0.5f, 1.0f};
    inset.layerMask = 0;  // sees nothing: only its clear colour shows
    // Copies the purple clear colour too. If this camera were drawn last, red and blue would be
    // equal at its sample and the final check would fail.
    CameraView hidden = inset;
    hidden.order = -1;  // drawn first, then covered by the main camera's sky
    hidden.viewport = {0.0f, 0.7f, 0.3f, 0.3f};
    // The list order is the reverse of the drawing order, so a renderer that ignored `order` would
    // fail here.
    list.cameras.insert(list.cameras.begin(), inset);
    list.cameras.push_back(hidden);
    list.ui.clear();
    const Image picture = drawAndRead(list);
    const glm::vec2 screen(screen_);
    const glm::u8vec4 insetPixel = at(picture, screen * glm::vec2(0.82f, 0.17f));
    // 0.5 * 255 = 127.5 may round either way. The narrow tolerance also shows that the clear
    // colour reaches the picture without a tone or gamma change.
    EXPECT_NEAR(insetPixel.r, 128, 2);
    EXPECT_NEAR(insetPixel.g, 0, 2);
    EXPECT_NEAR(insetPixel.b, 128, 2);
    const glm::u8vec4 hiddenPixel = at(picture, screen * glm::vec2(0.15f, 0.85f));
    EXPECT_GT(hiddenPixel.b, hiddenPixel.r) << "the sky of the later camera covers the earlier one";
}

TEST_F(RendererTest, UnknownSpriteIsMagentaAndReportedOnce) {
    // The list holds no camera, so the sprite has to appear without any world being drawn.
    DrawList list;
    list.ui.push_back(UiSprite{"NoSuchSprite", {0.0f, 0.0f}, {200.0f, 200.0f}, 0.0f, glm::vec4(1.0f)});
    Image picture;
    // Three frames ask for the same missing name, so a warning per frame would give three entries.
    for (int frame = 0; frame < 3; ++frame) picture = drawAndRead(list);
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("NoSuchSprite"), std::string::npos);
    int magenta = 0;
    // 91 samples across the 200-unit sprite; asking for just over 20 leaves room for parts of the
    // placeholder that are not magenta.
    for (float x = -90.0f; x <= 90.0f; x += 2.0f) {
        const glm::u8vec4 c = at(picture, uiToPixels({x, 5.0f}, glm::vec2(screen_)));
        magenta += c.r > 200 && c.b > 200 && c.g < 60;
    }
    EXPECT_GT(magenta, 20);
}

TEST_F(RendererTest, UnknownTextureIsPlainAndReportedOnce) {
    DrawList list = rangeScene();
    // The exact comparison of floats works because rangeScene() writes the same literals.
    for (MeshItem& item : list.meshes)
        if (item.material.color == glm::vec4(0.85f, 0.12f, 0.1f, 1.0f)) item.material.texture = TextureName("marble");
    Image picture;
    for (int frame = 0; frame < 3; ++frame) picture = drawAndRead(list);
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("'marble'"), std::string::npos) << warnings_[0];
    // The material's colour still applies when its texture is missing.
    EXPECT_EQ(hueOf(at(picture, project(kRedBox))), Hue::Red);
}

// Art that was never baked, or was damaged since, stops the renderer with its file named, never a crash.
TEST_F(RendererTest, BakedArtThatCannotBeReadIsNamed) {
    const std::string folder = test::tempFile("baked-art");
    // A run that broke off may have left files here, and copy_file() throws when its target
    // already exists.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto file = [&](const char* name) { return folder + "/" + name; };
    const auto copyOfTheBuilt = [&](const char* name) {
        std::filesystem::copy_file(builtArtFolder() + "/" + name, file(name));
    };
    // Tries to create a second renderer beside the shared one and returns the reason it was
    // refused. Each call sees the folder as the steps so far have left it, so their order matters:
    // no folder, index only, both files with the pixels cut short, then a bad index.
    const auto failure = [&](const std::string& artFolder) {
        RendererDef def;
        def.glsl = window_->glslTarget();
        def.artFolder = artFolder;
        std::string error;
        EXPECT_EQ(Renderer::create(def, error), nullptr);
        return error;
    };
    EXPECT_EQ(failure("/no/such/art"),
              "/no/such/art/art.json: cannot read the baked art (it is painted when the game is built)");
    copyOfTheBuilt(kBakedArtIndex);
    EXPECT_EQ(failure(folder),
              file(kBakedArtPixels) + ": cannot read the baked art (it is painted when the game is built)");
    copyOfTheBuilt(kBakedArtPixels);
    const auto size = std::filesystem::file_size(file(kBakedArtPixels));
    // One byte less is enough, because the last texture ends exactly where the file does.
    std::filesystem::resize_file(file(kBakedArtPixels), size - 1);
    EXPECT_NE(failure(folder).find(": textures."), std::string::npos) << "the last texture reaches past the end";
    // Replaces the good index, and the temporary stream closes at the end of the statement, before
    // the file is read. Column 30 is the opening quote of "levels". A 64 x 64 atlas has 7 levels
    // down to 1 x 1, so 3 is neither 1 nor all of them.
    std::ofstream(file(kBakedArtIndex)) << R"({"atlas": {"size": [64, 64], "levels": 3, "at": 0}})";
    EXPECT_EQ(failure(folder), file(kBakedArtIndex) + ":1:30: atlas.levels: must be 1 or every level down to 1 x 1");
    std::filesystem::remove_all(folder);
}

TEST_F(RendererTest, AFontThatCannotBeReadIsNamed) {
    RendererDef def;
    def.glsl = window_->glslTarget();
    // Everything else keeps its default, so only the bold font can be what fails.
    def.boldFontPath = "/no/such/folder/bold.ttf";
    std::string error;
    EXPECT_EQ(Renderer::create(def, error), nullptr);
    EXPECT_NE(error.find("/no/such/folder/bold.ttf"), std::string::npos) << error;
}

// Multisampling halves a CPU rasteriser's frame rate; a graphics chip keeps its smooth edges.
TEST_F(RendererTest, ASoftwareRasteriserDrawsOneSampleAPixelAndAGraphicsChipFour) {
    // Starts at -1 so that a query that writes nothing fails in both branches.
    GLint samples = -1;
    glGetIntegerv(GL_SAMPLES, &samples);
    if (gl::softwareRasteriser()) {
        EXPECT_EQ(samples, 0);
    } else {
        // A driver may grant more samples than were asked for.
        EXPECT_GE(samples, 4);
    }
}

TEST_F(RendererTest, TheGameHasOneWindow) {
    std::string error;
    // The fixture's window is open at this point, so even default settings must be refused.
    EXPECT_EQ(Window::create({}, error), nullptr);
    EXPECT_NE(error.find("second window"), std::string::npos) << error;
}

TEST_F(RendererTest, ScreenshotNamesThePathItCannotWrite) {
    drawAndRead(rangeScene());
    std::string error;
    EXPECT_FALSE(renderer_->saveScreenshot("/no/such/folder/shot.png", error));
    EXPECT_NE(error.find("/no/such/folder/shot.png"), std::string::npos);
}

}  // namespace
}  // namespace toval
