#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "navigation/keys/keys.h"
#include "platform/camera/camera.h"
#include "platform/render/art_files.h"
#include "platform/render/baked_art.h"
#include "platform/render/draw_list.h"
#include "platform/render/font.h"
#include "platform/scene/scene_catalogue.h"
#include "platform/ui/widgets.h"
#include "platform/visual/visuals.h"
#include "support/game_run.h"

namespace toval::test {
namespace {

// WCAG's contrast: relative luminance of sRGB colours, (lighter + 0.05) / (darker + 0.05).
double luminance(Vec3 colour) {
    auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

double contrast(Vec3 a, Vec3 b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ReadableText, ContrastFollowsWcag) {
    EXPECT_NEAR(contrast({0, 0, 0}, {1, 1, 1}), 21.0, 1e-9);
    EXPECT_NEAR(contrast({1, 1, 1}, {1, 1, 1}), 1.0, 1e-9);
    EXPECT_NEAR(contrast({0.466667f, 0.466667f, 0.466667f}, {1, 1, 1}), 4.48, 0.01);
}

// The colour in the middle of each painted sprite, as the atlas holds it (premultiplied), taken straight.
class SpriteColours {
public:
    SpriteColours() {
        DataError problem;
        art_ = BakedArt::open(builtArtFolder(), problem);
        if (!art_) {
            ADD_FAILURE() << problem.message();
            return;
        }
        width_ = art_->atlas().width;
        art_->readLevel(
            art_->atlas(), 0,
            [&](int, int rows, int width, const std::uint8_t* strip) {
                pixels_.insert(pixels_.end(), strip, strip + std::ptrdiff_t(rows) * width * 4);
            },
            problem);
    }

    std::optional<Vec4> middleOf(const std::string& name) const {
        if (!art_) return std::nullopt;
        const SpriteSheet sheet(art_->sprites());
        const SpriteRegion* region = sheet.find(name);
        if (!region) return std::nullopt;
        const int height = int(pixels_.size() / (std::size_t(width_) * 4));
        const int x = int((region->uv.x + region->uv.z) * 0.5f * float(width_));
        const int y = int((region->uv.y + region->uv.w) * 0.5f * float(height));
        const std::uint8_t* at = &pixels_[(std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4];
        const float alpha = float(at[3]) / 255.0f;
        if (alpha <= 0.0f) return Vec4(0.0f);
        return Vec4(Vec3(at[0], at[1], at[2]) / (255.0f * alpha), alpha);
    }

private:
    std::optional<BakedArt> art_;
    int width_ = 0;
    std::vector<std::uint8_t> pixels_;
};

bool holds(const SceneObject& outer, const SceneObject* inner) {
    for (; inner; inner = inner->parent())
        if (inner == &outer) return true;
    return false;
}

bool onScreen(const SceneObject& object) {
    return std::abs(uiPlacement(object).centre.y) < 360.0f;
}

struct Backdrop {
    const Sprite* sprite;
    size_t order;
};

// The sky as the sky shader paints it in the direction `dir` (unit, world), above the horizon.
Vec3 skyColour(const Environment& sky, Vec3 dir) {
    Vec3 colour = glm::mix(sky.skyHorizon, sky.skyZenith, std::pow(dir.y, 0.55f));
    const float sun = std::max(glm::dot(dir, -glm::normalize(sky.lightDirection)), 0.0f);
    colour += sky.lightColor * (glm::smoothstep(0.9992f, 0.9996f, sun) * 0.9f + std::pow(sun, 24.0f) * 0.18f);
    return colour;
}

// What the 3D view shows behind a label with no panel: the sky's colours under the text where it looks
// at the sky (the darkest and the brightest of a grid over it); where it looks at the ground, or lies off the
// screen until it slides in, whatever the view may draw there, from black to white. The meshes standing
// against the sky (trees, banners) are not told apart from it.
std::vector<Vec3> viewBehind(GameRun& run, const Font& font, const SceneObject& object, const Label& label) {
    const Vec3 black(0.0f), white(1.0f);
    const Camera* camera = Camera::findMain(run.engine());
    if (!camera) return {black};  // nothing draws the 3D view: the screen is cleared to black
    Environment sky;
    run.engine().forEach<SceneLook>([&](SceneLook& look) {
        sky.skyZenith = look.skyZenith;
        sky.skyHorizon = look.skyHorizon;
        sky.lightDirection = look.lightDirection;
        sky.lightColor = look.lightColor;
    });
    const UiPlacement place = uiPlacement(object);
    const float size = label.fontSize * place.scale.y;
    const float width = measureText(font, label.text).x * size;
    const float left = label.align == TextAlign::Left    ? place.centre.x
                       : label.align == TextAlign::Right ? place.centre.x - width
                                                         : place.centre.x - 0.5f * width;
    const Vec2 screen(float(run.engine().screenWidth()), float(run.engine().screenHeight()));
    std::vector<Vec3> seen;
    constexpr int kAcross = 8, kUp = 3;
    for (int i = 0; i <= kAcross; ++i) {
        for (int j = 0; j <= kUp; ++j) {
            const Vec2 ui(left + width * float(i) / kAcross, place.centre.y + size * (float(j) / kUp - 0.5f));
            const Vec2 pixel = uiToPixels(ui, screen);
            const Ray ray = camera->rayThroughPixel(pixel);
            if (pixel.x < 0 || pixel.y < 0 || pixel.x > screen.x || pixel.y > screen.y || ray.direction.y < 0.0f)
                return {black, white};
            seen.push_back(skyColour(sky, ray.direction));
        }
    }
    const auto [darkest, brightest] =
        std::minmax_element(seen.begin(), seen.end(), [](Vec3 a, Vec3 b) { return luminance(a) < luminance(b); });
    return {*darkest, *brightest};
}

// A halo is what light text is read against when it runs all round every glyph (it is the glyph's outline
// grown, so it does) and is at least this wide at 1280 x 720: past the glyph's own soft edge, a band the eye
// sees the letters against.
constexpr float kHaloReadsAsBackdrop = 2.0f;  // pixels

// Every label of a scene, measured against what lies behind it: the panels that hold it (a dialog parked off
// the screen is seen as it slides in) and, for a label shown from the start, any sprite on the screen below
// it, over the 3D view; light text that its halo rings is measured against the halo laid over all that.
void expectReadable(GameRun& run, const SpriteColours& colours, const Font& font, const TextHalo& halo,
                    const std::string& scene) {
    std::vector<const SceneObject*> objects;
    std::function<void(const SceneObject&)> gather = [&](const SceneObject& object) {
        objects.push_back(&object);
        for (const SceneObject* child : object.children()) gather(*child);
    };
    for (const SceneObject* root : run.engine().roots()) gather(*root);

    for (const SceneObject* object : objects) {
        const Label* label = object->get<Label>();
        if (!label) continue;
        const bool shownAtStart = object->isLive() && onScreen(*object);
        const Vec2 centre = uiPlacement(*object).centre;
        std::vector<Backdrop> below;
        for (size_t order = 0; order < objects.size(); ++order) {
            const SceneObject& other = *objects[order];
            const Sprite* sprite = other.get<Sprite>();
            if (!sprite || sprite->depth >= label->depth || sprite->color.a <= 0.0f) continue;
            if (!holds(other, object) && !(shownAtStart && other.isLive())) continue;
            const UiPlacement place = uiPlacement(other);
            const Vec2 half = sprite->size * place.scale * 0.5f;
            if (std::abs(centre.x - place.centre.x) > half.x || std::abs(centre.y - place.centre.y) > half.y) continue;
            below.push_back({sprite, order});
        }
        std::stable_sort(below.begin(), below.end(),
                         [](const Backdrop& a, const Backdrop& b) { return a.sprite->depth < b.sprite->depth; });
        const float haloPixels = halo.width * label->fontSize * uiPlacement(*object).scale.y;
        const bool haloed = halo.rings(label->color) && haloPixels >= kHaloReadsAsBackdrop;
        for (Vec3 behind : viewBehind(run, font, *object, *label)) {
            for (const Backdrop& backdrop : below) {
                const std::optional<Vec4> painted = colours.middleOf(backdrop.sprite->spriteName);
                if (!painted) continue;
                const float alpha = painted->a * backdrop.sprite->color.a;
                behind = Vec3(*painted) * Vec3(backdrop.sprite->color) * alpha + behind * (1.0f - alpha);
            }
            if (haloed) behind = Vec3(halo.color) * halo.color.a + behind * (1.0f - halo.color.a);
            EXPECT_GE(contrast(Vec3(label->color), behind), 4.5)
                << scene << ": \"" << object->path() << "\" (\"" << label->text << "\") on "
                << (below.empty() ? "the 3D view" : "\"" + below.back().sprite->spriteName + "\"")
                << (haloed                     ? " and its halo"
                    : halo.rings(label->color) ? ", its halo too thin"
                                               : "")
                << "; behind it (" << behind.r << ", " << behind.g << ", " << behind.b << ")";
        }
    }
}

// Every level open, so that every level button shows its number.
std::map<std::string, int> everyLevelOpen() {
    std::map<std::string, int> open;
    for (const auto& [letter, last] : {std::pair{'T', keys::kTargetLevels}, std::pair{'L', keys::kRescueLevels},
                                       std::pair{'A', keys::kArcadeLevels}})
        for (int number = 2; number <= last; ++number) open[levels::levelName(letter, number)] = 1;
    return open;
}

// Every text of every shipped scene, and of the templates they hold, reads against what lies behind it.
TEST(ReadableText, EveryTextReachesFourAndAHalfToOneAgainstWhatLiesBehindIt) {
    const SpriteColours colours;
    std::string error;
    const std::unique_ptr<Font> font = Font::load(kDefaultFontPath, error);
    ASSERT_TRUE(font) << error;
    std::vector<DataError> problems;
    const std::optional<TextHalo> halo = loadTextHaloFile(textFileOf(SceneCatalogue::defaultDataFolder()), problems);
    ASSERT_TRUE(halo) << (problems.empty() ? "" : problems.front().message());
    const SceneCatalogue catalogue(SceneCatalogue::defaultDataFolder());
    ASSERT_FALSE(catalogue.names().empty());
    for (const std::string& scene : catalogue.names()) {
        GameRun run({.scene = scene, .prefs = everyLevelOpen()});
        ASSERT_TRUE(run.ok()) << scene;
        run.runUntil(0.05);
        expectReadable(run, colours, *font, *halo, scene);
    }
    // The sheets the game spawns over any page.
    for (const char* sheet : {"share_panel", "house_advert"}) {
        GameRun run({.scene = "mainPage"});
        ASSERT_TRUE(run.ok());
        ASSERT_NE(run.engine().spawnTemplate(sheet), nullptr) << sheet;
        run.runUntil(0.05);
        expectReadable(run, colours, *font, *halo, sheet);
    }
}

}  // namespace
}  // namespace toval::test
