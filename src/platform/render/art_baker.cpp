/*
 * Paints sprites, glyphs and textures into pictures and writes them as two files: the raw pixels
 * of every picture end to end, and a JSON index of where each picture starts and where sprites and
 * glyphs lie in the atlas. bakeArt runs the chain: it loads the descriptions and fonts, has
 * paintArt paint them and passes the result to writeBakedArt. The pixels go out before the index,
 * because the byte positions in the index are gathered while the pixels are written. A step that
 * fails ends the chain with a message.
 */
#include "platform/render/art_baker.h"

#include <algorithm>
#include <bit>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <ostream>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/render/atlas.h"
#include "platform/render/baked_art.h"
#include "platform/render/font.h"
#include "platform/render/picture.h"

namespace toval {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A power of two, so that cutting the atlas down to what it holds keeps every texture coordinate exact.
constexpr int kAtlasSize = 2048;

// Images keep the top row first; GL wants the bottom row first so that v = 1 is the top.
void turnOver(Image& image) {
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    // Swaps rows from both ends towards the middle: with a height of 5, rows 0 and 4, then 1 and
    // 3, while row 2 stays. A height of 0 or 1 swaps nothing.
    for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(image.pixels.begin() + static_cast<std::ptrdiff_t>(top * stride),
                         image.pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * stride),
                         image.pixels.begin() + static_cast<std::ptrdiff_t>(bottom * stride));
    }
}

template <int N>
Json list(const glm::vec<N, float>& v) {
    Json out = Json::array();
    for (int i = 0; i < N; ++i) out.push_back(static_cast<double>(v[i]));
    return out;
}

Json glyphList(const std::array<AtlasGlyph, kGlyphSlots>& glyphs) {
    Json out = Json::array();
    for (std::size_t code = 0; code < glyphs.size(); ++code) {
        const AtlasGlyph& g = glyphs[code];
        // The skipped slots leave gaps, which is why each entry carries its code instead of
        // relying on its place in the list.
        if (g.size.x <= 0.0f) continue;  // blank, or not in the font: drawn as nothing
        out.push_back({{"code", code}, {"offset", list(g.offset)}, {"size", list(g.size)}, {"uv", list(g.uv)}});
    }
    return out;
}

// Writes `picture` and its levels to `out` from byte `at`; its entry in the index.
Json writePicture(Image picture, std::ofstream& out, std::uint64_t& at) {
    // Only a picture with both sides a power of two gets smaller levels: 256x256 does, 300x256 is
    // written once at full size. A side of 0 is no power of two either, so an empty picture also
    // leaves the loop below after one pass.
    const bool levels = std::has_single_bit(static_cast<unsigned>(picture.width)) &&
                        std::has_single_bit(static_cast<unsigned>(picture.height));
    // Taken before the loop moves `at` on, so the entry holds the first byte of the largest level.
    Json entry = {{"size", {picture.width, picture.height}}, {"at", at}};
    // Turned once, before any halving, so that the smaller levels inherit the bottom-first order.
    turnOver(picture);
    int count = 1;
    for (;;) {
        out.write(reinterpret_cast<const char*>(picture.pixels.data()),
                  static_cast<std::streamsize>(picture.pixels.size()));
        // Keeps `at` in step with the stream for the next picture. An 8x8 picture writes levels of
        // 8, 4, 2 and 1 pixels a side, which is 256 + 64 + 16 + 4 = 340 bytes and a count of 4.
        at += picture.pixels.size();
        if (!levels || (picture.width == 1 && picture.height == 1)) break;
        picture = halved(picture);
        ++count;
    }
    entry["levels"] = count;
    return entry;
}

// Writes `path` through a file beside it, renamed into place once whole.
bool replaceFile(const fs::path& path, const std::function<bool(std::ofstream&)>& write, std::string& error) {
    const fs::path partial = fs::path(path).concat(".part");
    {
        // The inner block closes the stream before the rename. The flush brings out errors still
        // waiting in the buffer, so that a file cut short by a full disk does not replace the old
        // one.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out || !write(out) || !out.flush()) {
            error = "cannot write '" + partial.string() + "'";
            return false;
        }
    }
    std::error_code ec;
    fs::rename(partial, path, ec);
    if (ec) error = "cannot write '" + path.string() + "': " + ec.message();
    return !ec;
}

}  // namespace

std::optional<PaintedArt> paintArt(const std::vector<SpriteDescription>& sprites,
                                   const std::vector<TextureDescription>& textures, const Font& regular,
                                   const Font& bold, std::string& error) {
    // The textures paint on their own threads while the sprites paint on theirs.
    std::vector<std::future<Image>> texturePictures;
    // `t` refers to the caller's element, not to a loop copy, so it outlives the thread. Futures
    // from std::async wait in their destructors, so the early returns below also wait for every
    // texture before `textures` and `bold` can go away.
    for (const TextureDescription& t : textures)
        texturePictures.push_back(
            std::async(std::launch::async, [&t, &bold] { return paintPicture(t.picture, bold); }));

    Atlas atlas(kAtlasSize, kAtlasSize);
    const auto sheet = SpriteSheet::build(atlas, sprites, bold, error);
    if (!sheet) return std::nullopt;
    const auto regularGlyphs = GlyphSet::bake(regular, atlas, error);
    if (!regularGlyphs) return std::nullopt;
    const auto boldGlyphs = GlyphSet::bake(bold, atlas, error);
    if (!boldGlyphs) return std::nullopt;
    // Sized to what it holds, so the upload and its mipmaps cost no more than the art needs.
    const int shrunk = atlas.shrinkToFit();
    // Sprites and glyphs were placed while the atlas had its full size, so each holder has to
    // learn of the cut before its regions are copied out below.
    sheet->fitTo(shrunk);
    regularGlyphs->fitTo(shrunk);
    boldGlyphs->fitTo(shrunk);

    PaintedArt art;
    art.atlas = atlas.release();
    art.sprites = sheet->regions();
    art.regularGlyphs = regularGlyphs->glyphs();
    art.boldGlyphs = boldGlyphs->glyphs();
    // texturePictures runs parallel to `textures`, so index i pairs a picture with its name. get()
    // waits for that picture, which keeps the order of the descriptions whichever thread ends
    // first.
    for (std::size_t i = 0; i < textures.size(); ++i)
        art.textures.push_back({textures[i].name, textures[i].repeat, texturePictures[i].get()});
    return art;
}

bool writeBakedArt(const PaintedArt& art, const std::string& folder, std::string& error) {
    std::error_code ec;
    // An error here is not reported by itself: without the folder, opening the file in it fails
    // and gives the message.
    fs::create_directories(folder, ec);
    Json index;
    const bool pixels = replaceFile(
        fs::path(folder) / kBakedArtPixels,
        [&](std::ofstream& out) {
            std::uint64_t at = 0;
            index["atlas"] = writePicture(art.atlas, out, at);
            index["textures"] = Json::object();
            for (const PaintedArt::Texture& t : art.textures) {
                Json entry = writePicture(t.picture, out, at);
                entry["repeat"] = t.repeat;
                index["textures"][t.name] = std::move(entry);
            }
            // A failed write leaves the stream in its failed state, so this one check covers all
            // the pictures.
            return bool(out);
        },
        error);
    if (!pixels) return false;
    index["sprites"] = Json::object();
    for (const auto& [name, region] : art.sprites)
        index["sprites"][name] = {
            {"uv", list(region.uv)}, {"size", list(region.size)}, {"border", list(region.border)}};
    index["glyphs"] = {{"regular", glyphList(art.regularGlyphs)}, {"bold", glyphList(art.boldGlyphs)}};
    return replaceFile(
        fs::path(folder) / kBakedArtIndex, [&](std::ofstream& out) { return bool(out << index.dump() << "\n"); },
        error);
}

bool bakeArt(const std::string& dataFolder, const std::string& folder, std::ostream& err) {
    std::vector<DataError> problems;
    const std::string spriteFile = dataFolder + "/ui/sprites.json";
    const std::vector<SpriteDescription> sprites = loadSpriteFile(spriteFile, problems);
    const std::vector<TextureDescription> textures = loadTextureFolder(dataFolder + "/textures", problems);
    // Both loads have run by now, so one bake shows the problems of the sprites and the textures
    // together.
    for (const DataError& problem : problems) err << problem.message() << "\n";
    if (!problems.empty()) return false;

    std::string error;
    const std::unique_ptr<Font> regular = Font::load(kDefaultFontPath, error);
    // The bold font is not tried once the regular one has failed, so `error` still holds the first
    // message, and the single test of `bold` covers both fonts.
    const std::unique_ptr<Font> bold = regular ? Font::load(kDefaultBoldFontPath, error) : nullptr;
    if (!bold) {
        err << error << "\n";
        return false;
    }
    const std::optional<PaintedArt> art = paintArt(sprites, textures, *regular, *bold, error);
    if (!art) {
        err << spriteFile << ": " << error << "\n";
        return false;
    }
    if (!writeBakedArt(*art, folder, error)) {
        err << error << "\n";
        return false;
    }
    return true;
}

}  // namespace toval
