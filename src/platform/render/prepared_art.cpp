#include "platform/render/prepared_art.h"

#include <malloc.h>

#include <algorithm>
#include <bit>
#include <future>
#include <thread>
#include <utility>

#include "platform/render/art_files.h"
#include "platform/render/atlas.h"
#include "platform/render/picture.h"
#include "platform/render/renderer.h"

namespace toval {
namespace {

// A power of two, so that cutting the atlas down to what it holds keeps every texture coordinate exact.
constexpr int kAtlasSize = 2048;

bool powersOfTwo(int width, int height) {
    return std::has_single_bit(static_cast<unsigned>(width)) && std::has_single_bit(static_cast<unsigned>(height));
}

// Images keep the top row first; GL wants the bottom row first so that v = 1 is the top. Turned over in
// place: the picture is the caller's to give up, and no second copy of it is made.
void turnOver(Image& image) {
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(image.pixels.begin() + static_cast<std::ptrdiff_t>(top * stride),
                         image.pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * stride),
                         image.pixels.begin() + static_cast<std::ptrdiff_t>(bottom * stride));
    }
}

// `picture` (top row first) and every smaller level after the ones `levels` holds.
void addLevels(PictureLevels& levels, Image picture) {
    turnOver(picture);
    levels.levels.push_back(std::move(picture));
    while (levels.levels.back().width > 1 || levels.levels.back().height > 1)
        levels.levels.push_back(halved(levels.levels.back()));
}

std::optional<ArtCache> cacheOf(const RendererDef& def) {
    if (def.artCacheFolder.empty()) return std::nullopt;
    std::error_code ec;
    auto sources = textureFiles(def.dataFolder + "/textures", ec);
    if (!sources) return std::nullopt;
    sources->insert(sources->begin(), {def.fontPath, def.boldFontPath, def.dataFolder + "/ui/sprites.json"});
    return ArtCache::open(def.artCacheFolder, *sources);
}

// Paints the art from its files; `clean` tells whether the files had no problems.
std::optional<PaintedArt> paint(const RendererDef& def, const Font& regular, const Font& bold,
                                std::vector<std::string>& warnings, std::string& error, bool& clean) {
    std::vector<ArtError> artErrors;
    const std::vector<TextureDescription> textureArt = loadTextureFolder(def.dataFolder + "/textures", artErrors);
    const std::vector<SpriteDescription> spriteArt = loadSpriteFile(def.dataFolder + "/ui/sprites.json", artErrors);
    for (const ArtError& problem : artErrors) warnings.push_back(problem.message());
    clean = artErrors.empty();

    // The textures paint on their own threads while the sprites paint on theirs.
    std::vector<std::future<Image>> texturePictures;
    for (const TextureDescription& t : textureArt)
        texturePictures.push_back(
            std::async(std::launch::async, [&t, &bold] { return paintPicture(t.picture, bold); }));

    Atlas atlas(kAtlasSize, kAtlasSize);
    const auto builtSheet = SpriteSheet::build(atlas, spriteArt, bold, error);
    if (!builtSheet) return std::nullopt;
    const auto builtRegular = GlyphSet::bake(regular, atlas, error);
    if (!builtRegular) return std::nullopt;
    const auto builtBold = GlyphSet::bake(bold, atlas, error);
    if (!builtBold) return std::nullopt;
    // Sized to what it holds, so the upload and its mipmaps cost no more than the art needs.
    const int shrunk = atlas.shrinkToFit();
    builtSheet->fitTo(shrunk);
    builtRegular->fitTo(shrunk);
    builtBold->fitTo(shrunk);

    PaintedArt art;
    art.atlas = atlas.release();
    art.sprites = builtSheet->regions();
    art.regularGlyphs = builtRegular->glyphs();
    art.boldGlyphs = builtBold->glyphs();
    for (std::size_t i = 0; i < textureArt.size(); ++i)
        art.textures.push_back({textureArt[i].name, textureArt[i].repeat, texturePictures[i].get()});
    return art;
}

}  // namespace

PictureLevels levelsOf(Image picture) {
    PictureLevels levels;
    if (powersOfTwo(picture.width, picture.height)) {
        addLevels(levels, std::move(picture));
    } else {
        turnOver(picture);
        levels.levels.push_back(std::move(picture));
    }
    return levels;
}

struct PreparedArt::Work {
    RendererDef def;
    std::thread thread;
    std::optional<ArtForGl> art;
    std::string error;

    ~Work() {
        if (thread.joinable()) thread.join();
        art.reset();
#ifdef __GLIBC__
        // The art was made in the preparing thread's own heap, which keeps what is freed there for that
        // thread: handed back, a start costs no more memory than when one thread did all the work.
        malloc_trim(0);
#endif
    }

    void prepare(bool readCache);
};

void PreparedArt::Work::prepare(bool readCache) {
    art.reset();
    error.clear();
    ArtForGl out;
    out.regular = Font::load(def.fontPath, error);
    if (!out.regular) return;
    out.bold = Font::load(def.boldFontPath, error);
    if (!out.bold) return;
    out.cache = cacheOf(def);

    std::optional<PaintedArt> painted;
    // The atlas's first level is only halved as it is read, to be read again as it goes to GL.
    Image second;
    bool streamed = false;
    if (out.cache && readCache) {
        painted = out.cache->read([&](int width, int height, int y, int count, const std::uint8_t* rows) {
            if (y == 0) {
                streamed = powersOfTwo(width, height);
                if (streamed) second = Image(std::max(width / 2, 1), std::max(height / 2, 1));
            }
            if (!streamed) return;
            const std::size_t stride = static_cast<std::size_t>(width) * 4;
            halveRows(rows, count > 1 ? rows + stride : rows, width,
                      second.pixels.data() + static_cast<std::size_t>(y / 2) * second.width * 4);
        });
        // A picture whose levels are not made here is read again whole.
        if (painted && !streamed) painted = out.cache->read();
    }
    if (!painted) {
        streamed = false;
        bool clean = false;
        painted = paint(def, *out.regular, *out.bold, out.warnings, error, clean);
        if (!painted) return;
        // Art with problems is painted afresh each time, so that each start names them again.
        std::string why;
        if (out.cache && clean && !out.cache->write(*painted, why)) out.warnings.push_back(why);
    }

    out.sprites = std::move(painted->sprites);
    out.regularGlyphs = painted->regularGlyphs;
    out.boldGlyphs = painted->boldGlyphs;
    if (streamed) {
        Image first;
        first.width = painted->atlas.width;
        first.height = painted->atlas.height;
        out.atlas.levels.push_back(std::move(first));
        addLevels(out.atlas, std::move(second));
    } else {
        out.atlas = levelsOf(std::move(painted->atlas));
    }
    for (PaintedArt::Texture& t : painted->textures)
        out.textures.push_back({std::move(t.name), t.repeat, levelsOf(std::move(t.picture))});
    art = std::move(out);
}

PreparedArt::PreparedArt(std::unique_ptr<Work> work) : work_(std::move(work)) {}
PreparedArt::PreparedArt(PreparedArt&&) noexcept = default;
PreparedArt& PreparedArt::operator=(PreparedArt&&) noexcept = default;
PreparedArt::~PreparedArt() = default;

PreparedArt PreparedArt::start(const RendererDef& def) {
    auto work = std::make_unique<Work>();
    work->def = def;
    work->thread = std::thread([w = work.get()] { w->prepare(true); });
    return PreparedArt(std::move(work));
}

const RendererDef& PreparedArt::def() const {
    return work_->def;
}

ArtForGl* PreparedArt::wait(std::string& error) {
    if (work_->thread.joinable()) work_->thread.join();
    if (!work_->art) error = work_->error;
    return work_->art ? &*work_->art : nullptr;
}

ArtForGl* PreparedArt::repaint(std::string& error) {
    wait(error);
    work_->prepare(false);
    return wait(error);
}

}  // namespace toval
