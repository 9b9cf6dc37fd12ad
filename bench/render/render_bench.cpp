// Renderer::draw's CPU cost for a level-sized frame, as the calling thread's CPU time (the driver's work in
// that thread included; a software GL's rasteriser threads and the wait for them are not). Needs a display:
// run under `xvfb-run -a -s "-screen 0 1280x720x24"`. With Mesa's software GL the calling thread also shades
// every vertex; GALLIUM_NOOP=true drops that back end and leaves the renderer's own cost and the driver's
// front end.
#include <ctime>
#include <future>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/art_files.h"
#include "platform/render/gl_api.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_batch.h"
#include "platform/window/window.h"

namespace toval {
namespace {

// This clock advances only while the calling thread runs, so only the difference between two calls
// on the same thread means anything. Seconds and nanoseconds are joined: 2 s and 500000000 ns give
// 2.5.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The member order matters: members are destroyed in reverse, so the renderer goes while its
// window still exists.
struct Screen {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::string error;

    // Built on the first call and shared by every later one, so all argument sets draw with one
    // window and renderer. A failure is kept too: later calls see the same null renderer and
    // error.
    static Screen& get() {
        static Screen screen = [] {
            Screen s;
            s.window = Window::create({"render bench", 1280, 720, false, false}, s.error);
            std::vector<DataError> problems;
            const RendererDef def{
                .textHalo = loadTextHaloFile(textFileOf(TOVAL_SOURCE_DIR "/data"), problems).value_or(TextHalo{})};
            // Without a window no renderer is tried, so a null renderer covers both failures and
            // is all the caller has to test.
            if (s.window) s.renderer = Renderer::create(def, s.error);
            return s;
        }();
        return screen;
    }
};

// `items` meshes over a field; `alike` items share a few meshes and textures, otherwise each is its own mesh.
DrawList levelFrame(int items, bool alike) {
    DrawList list;
    CameraView camera;
    camera.position = {-9.8f, 1.9f, 0.4f};
    camera.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    list.cameras.push_back(camera);
    MeshItem ground;
    ground.mesh = MeshKey::plane(400.0f, 400.0f);
    ground.material.texture = TextureName("grass");
    ground.material.uvScale = glm::vec2(80.0f);
    list.meshes.push_back(ground);
    const MeshKey shapes[] = {MeshKey::box(glm::vec3(0.5f)), MeshKey::sphere(0.3f), MeshKey::cylinder(0.2f, 1.0f),
                              MeshKey::disc(1.0f), MeshKey::torus(0.3f, 0.05f)};
    const TextureName textures[] = {TextureName(), TextureName("wood"), TextureName("target")};
    // Starts at 1 because the ground already counts as one item: 100 gives the ground and 99
    // shapes, 1 gives the ground alone.
    for (int i = 1; i < items; ++i) {
        MeshItem item;
        const auto k = static_cast<std::size_t>(i);
        // Five shapes and three textures cycle independently, so the pairing repeats after 15
        // items. Item 7 takes shape 2, the cylinder, and texture 1, "wood".
        item.mesh = shapes[k % 5];
        // Scales each size by its own factor, 1.001 for item 1 and 1.1 for item 100, so that no
        // two items of the same shape have equal keys.
        if (!alike) item.mesh.size *= 1.0f + 0.001f * static_cast<float>(i);
        item.material.texture = textures[k % 3];
        // Every tenth item has alpha 0.5, which makes 9 of them in a frame of 100 items.
        item.material.color = {0.5f + 0.005f * static_cast<float>(i % 100), 0.6f, 0.7f, i % 10 == 0 ? 0.5f : 1.0f};
        // Fills rows of 20 along x, each full row one unit higher; i / 20 is a whole-number
        // division on purpose. Item 47 lands at x 7, y 2.5, z 2.
        item.world = glm::translate(glm::mat4(1.0f), {static_cast<float>(i % 20), 0.5f + static_cast<float>(i / 20),
                                                      static_cast<float>(i % 7) - 3.0f});
        list.meshes.push_back(item);
    }
    // From here on the content is the same whatever the arguments: 10 lines, 20 particles, 3
    // texts, 20 sprites and 8 labels. Frames of different item counts therefore differ only in
    // their meshes.
    for (int i = 0; i < 10; ++i)
        list.lines.push_back(
            {{0, 0.1f, static_cast<float>(i)}, {5, 0.1f, static_cast<float>(i)}, 0.02f, glm::vec4(1), 0});
    for (int i = 0; i < 20; ++i)
        list.particles.push_back({{5, 2, static_cast<float>(i) * 0.1f}, 0.1f, glm::vec4(1), 0});
    static const char* const signs[] = {"Target 1", "Target 2", "Target 3"};
    for (int i = 0; i < 3; ++i) {
        Text3dItem text;
        text.text = signs[i];
        text.position = {12, 3, static_cast<float>(i) * 2.0f};
        list.texts.push_back(text);
    }
    const char* sprites[] = {"Pause", "SoundOn", "MusicOff", "Crosshair", "Star", "Button", "Panel", "Arrow"};
    for (int i = 0; i < 20; ++i) {
        list.ui.push_back(
            UiSprite{sprites[i % 8], {-500.0f + 50.0f * static_cast<float>(i), 200.0f}, {80, 80}, 0.0f, glm::vec4(1)});
    }
    static const char* const scores[] = {"Score 0",   "Score 100", "Score 200", "Score 300",
                                         "Score 400", "Score 500", "Score 600", "Score 700"};
    for (int i = 0; i < 8; ++i) {
        UiLabel label;
        label.text = scores[i];
        label.center = {0.0f, -300.0f + 60.0f * static_cast<float>(i)};
        label.color = i % 2 == 0 ? glm::vec4(1.0f) : glm::vec4(0.1f, 0.1f, 0.1f, 1.0f);  // half of them haloed
        list.ui.push_back(label);
    }
    return list;
}

void BM_RendererDraw(benchmark::State& state) {
    Screen& screen = Screen::get();
    if (!screen.renderer) {
        state.SkipWithError(("no window: " + screen.error).c_str());
        return;
    }
    const DrawList list = levelFrame(static_cast<int>(state.range(0)), state.range(1) != 0);
    const glm::ivec2 size = screen.window->drawableSize();
    screen.renderer->draw(list, size.x, size.y);  // uploads the meshes once
    for (auto _ : state) {
        const double start = threadSeconds();
        screen.renderer->draw(list, size.x, size.y);
        // Only the draw call lies between the two clock readings. The value counts because the
        // benchmark is registered with UseManualTime.
        state.SetIterationTime(threadSeconds() - start);
        // Waits for the queued GL work outside the timed span, so that one frame's backlog does
        // not run into the next measurement.
        glFinish();
        screen.window->swap();
        screen.window->pollEvents();
    }
    // Read once after the loop, as plain values that are not averaged over the iterations.
    state.counters["drawCalls"] = screen.renderer->stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(screen.renderer->stats().triangles);
}
// Each pair is the item count and whether meshes are shared. {100, 1} against {100, 0} shows the
// cost of distinct meshes, {100, 1} against {400, 1} that of more items.
BENCHMARK(BM_RendererDraw)
    ->Args({1, 1})
    ->Args({100, 1})
    ->Args({100, 0})
    ->Args({400, 1})
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime();

// The UI layer's vertex building alone, no GL: what a busy menu costs each frame.
void BM_SpriteBatchUi(benchmark::State& state) {
    std::string error;
    const auto regular = Font::load(kDefaultFontPath, error);
    const auto bold = Font::load(kDefaultBoldFontPath, error);
    if (!regular || !bold) {
        state.SkipWithError(error.c_str());
        return;
    }
    // One atlas takes the sprites and both weights of glyphs, all placed before the timing starts.
    Atlas atlas(2048, 2048);
    std::vector<DataError> problems;
    const auto sheet =
        SpriteSheet::build(atlas, loadSpriteFile(TOVAL_SOURCE_DIR "/data/ui/sprites.json", problems), *bold, error);
    const auto regularGlyphs = GlyphSet::bake(*regular, atlas, error);
    const auto boldGlyphs = GlyphSet::bake(*bold, atlas, error);
    const auto halo = loadTextHaloFile(textFileOf(TOVAL_SOURCE_DIR "/data"), problems);
    SpriteBatch batch(*sheet, *regularGlyphs, *boldGlyphs, nullptr, halo.value_or(TextHalo{}));
    // Only the list's ui part is used, 20 sprites and 8 labels, so the smallest item count will
    // do.
    const DrawList list = levelFrame(1, true);
    const glm::vec2 screen(1280, 720);
    for (auto _ : state) {
        // Without this the vertices would pile up from one iteration to the next. It also leaves
        // exactly one frame's vertices for the counter below.
        batch.clear();
        for (const UiItem& item : list.ui) {
            if (const auto* sprite = std::get_if<UiSprite>(&item)) {
                batch.addSprite(*sprite, screen);
            } else {
                // std::get throws if the item holds anything other than a UiLabel, so a further
                // kind of UI item needs its own branch here.
                batch.addLabel(std::get<UiLabel>(item), screen);
            }
        }
        benchmark::DoNotOptimize(batch.vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(batch.vertices().size());
}
BENCHMARK(BM_SpriteBatchUi)->Unit(benchmark::kMicrosecond);

// The art as the build paints it: the files read, the textures on their own threads while the sprite sheet
// paints its sprites on theirs. No GL.
void BM_PaintArt(benchmark::State& state) {
    std::string error;
    const auto bold = Font::load(kDefaultBoldFontPath, error);
    if (!bold) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        std::vector<DataError> problems;
        const auto textures = loadTextureFolder(TOVAL_SOURCE_DIR "/data/textures", problems);
        const auto sprites = loadSpriteFile(TOVAL_SOURCE_DIR "/data/ui/sprites.json", problems);
        // Declared after textures on purpose: the tasks hold references into that container, and a
        // future from std::async waits in its destructor, so the tasks end before the textures go.
        std::vector<std::future<Image>> painting;
        for (const TextureDescription& t : textures)
            painting.push_back(std::async(std::launch::async, [&t, &bold] { return paintPicture(t.picture, *bold); }));
        // A new atlas each round, so every build starts with an empty one.
        Atlas atlas(2048, 2048);
        benchmark::DoNotOptimize(SpriteSheet::build(atlas, sprites, *bold, error));
        // get waits for each texture, so the iteration ends only when both the sheet and all the
        // textures are painted.
        for (auto& picture : painting) benchmark::DoNotOptimize(picture.get());
    }
}
// Wall-clock time, because the main thread's CPU time would leave out the painting done on other
// threads.
BENCHMARK(BM_PaintArt)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace toval

BENCHMARK_MAIN();
