#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "navigation/keys/keys.h"
#include "platform/render/baked_art.h"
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

// Every label of a scene that sits on a panel or a button, measured against the panel and what shows
// through it: the panels that hold it (a dialog parked off the screen is seen as it slides in) and, for a label shown
// from the start, any sprite on the screen below it.
void expectReadable(GameRun& run, const SpriteColours& colours, const std::string& scene) {
    std::vector<const SceneObject*> objects;
    std::function<void(const SceneObject&)> gather = [&](const SceneObject& object) {
        objects.push_back(&object);
        for (const SceneObject* child : object.children()) gather(*child);
    };
    for (const SceneObject* root : run.engine().roots()) gather(*root);

    Vec3 sky{0.23f, 0.47f, 0.80f};
    run.engine().forEach<SceneLook>([&](SceneLook& look) { sky = look.skyZenith; });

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
        if (below.empty()) continue;
        std::stable_sort(below.begin(), below.end(),
                         [](const Backdrop& a, const Backdrop& b) { return a.sprite->depth < b.sprite->depth; });
        Vec3 behind = sky;
        for (const Backdrop& backdrop : below) {
            const std::optional<Vec4> painted = colours.middleOf(backdrop.sprite->spriteName);
            if (!painted) continue;
            const float alpha = painted->a * backdrop.sprite->color.a;
            behind = Vec3(*painted) * Vec3(backdrop.sprite->color) * alpha + behind * (1.0f - alpha);
        }
        EXPECT_GE(contrast(Vec3(label->color), behind), 4.5)
            << scene << ": \"" << object->path() << "\" (\"" << label->text << "\") on \""
            << below.back().sprite->spriteName << "\"";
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
TEST(ReadableText, EveryTextOnAPanelOrAButtonReachesFourAndAHalfToOne) {
    const SpriteColours colours;
    const SceneCatalogue catalogue(SceneCatalogue::defaultDataFolder());
    ASSERT_FALSE(catalogue.names().empty());
    for (const std::string& scene : catalogue.names()) {
        GameRun run({.scene = scene, .prefs = everyLevelOpen()});
        ASSERT_TRUE(run.ok()) << scene;
        run.runUntil(0.05);
        expectReadable(run, colours, scene);
    }
    // The sheets the game spawns over any page.
    for (const char* sheet : {"share_panel", "house_advert"}) {
        GameRun run({.scene = "mainPage"});
        ASSERT_TRUE(run.ok());
        ASSERT_NE(run.engine().spawnTemplate(sheet), nullptr) << sheet;
        run.runUntil(0.05);
        expectReadable(run, colours, sheet);
    }
}

}  // namespace
}  // namespace toval::test
