/*
 * Loads the index of the baked art into memory and leaves the pixels on disk, to be streamed on
 * request. BakedArt::open opens the pixel file first, because its size bounds each picture the
 * index describes, then fills the atlas, sprites, glyphs and textures through one IndexReader,
 * whose first problem discards the whole result. readLevel later reads through the descriptor kept
 * open since then, using the offsets already checked, and hands the rows on in strips.
 */
#include "platform/render/baked_art.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/data/json_file.h"

namespace toval {

// Owns the descriptor. BakedArt holds it through a shared_ptr, so copies of a BakedArt read
// through the same descriptor and the last one to go closes it.
struct BakedArt::Pixels {
    int fd = -1;
    std::string path;
    std::uint64_t size = 0;

    ~Pixels() {
        if (fd >= 0) ::close(fd);
    }
};

namespace {

using Json = nlohmann::json;

constexpr int kMostSide = 8192;
// What goes to GL at a time: the largest picture is never held whole beside the driver's copy of it.
constexpr std::size_t kStripBytes = 256 * 1024;

// The number of levels down to 1 x 1, set by the longer side: 1024 x 256 gives bit_width(1024) =
// 11.
int fullChain(int width, int height) {
    return std::bit_width(static_cast<unsigned>(std::max(width, height)));
}

// Reads the index's values, checking each; the first problem is the one told.
class IndexReader {
public:
    IndexReader(const JsonFile& file, DataError& error) : file_(file), error_(error) {}

    bool ok() const { return ok_; }
    // Once a problem is recorded, ok() stays false and later ones leave the error alone, so
    // callers may read on through several values and check once at the end.
    void fail(const std::string& place, const std::string& problem) {
        if (ok_) error_ = file_.errorAt(place, problem);
        ok_ = false;
    }

    // The pointer leads into the parsed index, so it is good only while that JsonFile lives. Null
    // means the problem has already been recorded.
    const Json* at(const Json& object, const std::string& place, const char* key) {
        if (!object.is_object()) {
            fail(place, "must be an object");
            return nullptr;
        }
        const auto found = object.find(key);
        if (found != object.end()) return &*found;
        fail(place, std::string("missing \"") + key + "\"");
        return nullptr;
    }

    const Json* objectAt(const Json& object, const std::string& place, const char* key) {
        const Json* value = at(object, place, key);
        if (value && !value->is_object()) fail(member(place, key), "must be an object");
        // Null after any earlier problem too, even when this value is fine; that is how open()
        // skips the remaining sections once one has failed.
        return ok_ ? value : nullptr;
    }

    template <int N>
    glm::vec<N, float> numbers(const Json& object, const std::string& place, const char* key) {
        glm::vec<N, float> out(0.0f);
        const Json* value = at(object, place, key);
        if (!value) return out;
        if (!value->is_array() || value->size() != N) {
            fail(member(place, key), "must be a list of " + std::to_string(N) + " numbers");
            return out;
        }
        for (int i = 0; i < N; ++i) {
            const Json& number = (*value)[static_cast<std::size_t>(i)];
            if (!number.is_number()) {
                fail(item(member(place, key), static_cast<std::size_t>(i)), "must be a number");
                return out;
            }
            out[i] = number.get<float>();
        }
        return out;
    }

    // `least` is never below 0.
    std::int64_t whole(const Json& value, const std::string& place, std::int64_t least, std::int64_t most) {
        // The parser stores a whole number without a minus sign as unsigned, so -1, 2.5 and "3"
        // all fail here. Comparing as unsigned also keeps a value above the signed range from
        // wrapping into a negative one that would pass.
        const bool fits = value.is_number_unsigned() &&
                          value.get<std::uint64_t>() >= static_cast<std::uint64_t>(least) &&
                          value.get<std::uint64_t>() <= static_cast<std::uint64_t>(most);
        if (fits) return static_cast<std::int64_t>(value.get<std::uint64_t>());
        fail(place, "must be a whole number from " + std::to_string(least) + " to " + std::to_string(most));
        // A failed read still yields a value in range, so callers can go on computing with it, as
        // picture() does with a side of 1, until ok() is checked.
        return least;
    }

    std::int64_t whole(const Json& object, const std::string& place, const char* key, std::int64_t least,
                       std::int64_t most) {
        const Json* value = at(object, place, key);
        return value ? whole(*value, member(place, key), least, most) : least;
    }

    // A picture, which must lie within the `pixelBytes` of art.rgba.
    BakedPicture picture(const Json& object, const std::string& place, std::uint64_t pixelBytes) {
        BakedPicture p;
        const Json* size = at(object, place, "size");
        if (!size) return p;
        if (!size->is_array() || size->size() != 2) {
            fail(member(place, "size"), "must be [width, height]");
            return p;
        }
        p.width = static_cast<int>(whole((*size)[0], item(member(place, "size"), 0), 1, kMostSide));
        p.height = static_cast<int>(whole((*size)[1], item(member(place, "size"), 1), 1, kMostSide));
        // The sides come first because they set the upper limit: a 4 x 2 picture may have up to 3
        // levels. The next check then rules out the 2 in between, leaving 1 or 3.
        p.levels = static_cast<int>(whole(object, place, "levels", 1, fullChain(p.width, p.height)));
        if (ok_ && p.levels != 1 && p.levels != fullChain(p.width, p.height))
            fail(member(place, "levels"), "must be 1 or every level down to 1 x 1");
        p.at = static_cast<std::uint64_t>(whole(object, place, "at", 0, std::numeric_limits<std::int64_t>::max()));
        // Compared by subtraction, since `at` plus the length could overflow; testing `at` first
        // keeps the subtraction from wrapping. A 4 x 2 picture with 3 levels takes 32 + 8 + 4 = 44
        // bytes, so in a file of 100 bytes it may start at 56 at the latest.
        if (ok_ && (p.at > pixelBytes || bytesBefore(p, p.levels) > pixelBytes - p.at))
            fail(member(place, "at"), "reaches past the end of " + std::string(kBakedArtPixels) + ", " +
                                          std::to_string(pixelBytes) + " bytes");
        return p;
    }

    AtlasGlyph glyph(const Json& entry, const std::string& place) {
        // Braces evaluate their values left to right, so of several bad values the offset's
        // problem is the one told.
        return {numbers<2>(entry, place, "offset"), numbers<2>(entry, place, "size"), numbers<4>(entry, place, "uv")};
    }

private:
    const JsonFile& file_;
    DataError& error_;
    bool ok_ = true;
};

// The whole of `bytes` from `at`; false when the file ends first or cannot be read.
bool readAll(int fd, std::uint8_t* out, std::size_t bytes, std::uint64_t at) {
    while (bytes > 0) {
        // pread may return fewer bytes than asked, hence the loop, and 0 at the end of the file.
        // It takes its own offset and leaves the descriptor's position alone, so reads through a
        // shared descriptor do not disturb each other.
        const ssize_t got = ::pread(fd, out, bytes, static_cast<off_t>(at));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        out += got;
        bytes -= static_cast<std::size_t>(got);
        at += static_cast<std::uint64_t>(got);
    }
    return true;
}

}  // namespace

int levelWidth(const BakedPicture& picture, int level) {
    // A narrow side reaches 0 before the long one is done: 8 x 2 at level 2 would be 2 x 0, and
    // the floor makes it 2 x 1.
    return std::max(picture.width >> level, 1);
}

int levelHeight(const BakedPicture& picture, int level) {
    return std::max(picture.height >> level, 1);
}

std::uint64_t bytesBefore(const BakedPicture& picture, int level) {
    std::uint64_t bytes = 0;
    for (int k = 0; k < level; ++k)
        bytes += static_cast<std::uint64_t>(levelWidth(picture, k)) *
                 static_cast<std::uint64_t>(levelHeight(picture, k)) * 4;
    return bytes;
}

std::string builtArtFolder() {
    return TOVAL_BUILT_ART_DIR;
}

std::string bakedArtFolder(const std::string& dataFolder) {
    std::error_code ec;
    std::string own = dataFolder + "/art";
    // With `ec` passed, a folder that is missing or cannot be examined gives false instead of
    // throwing, and the built art is used.
    return std::filesystem::is_directory(own, ec) ? own : builtArtFolder();
}

std::optional<BakedArt> BakedArt::open(const std::string& folder, DataError& error) {
    const std::optional<JsonFile> index =
        JsonFile::read(folder + "/" + kBakedArtIndex, "baked art (it is painted when the game is built)", error);
    if (!index) return std::nullopt;

    // Made before the file is opened, so that each early return below closes the descriptor
    // through the destructor.
    auto pixels = std::make_shared<Pixels>();
    pixels->path = folder + "/" + kBakedArtPixels;
    pixels->fd = ::open(pixels->path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat file {};
    if (pixels->fd < 0 || ::fstat(pixels->fd, &file) != 0) {
        error = {.file = pixels->path, .problem = "cannot read the baked art (it is painted when the game is built)"};
        return std::nullopt;
    }
    pixels->size = static_cast<std::uint64_t>(file.st_size);

    BakedArt art;
    art.pixels_ = std::move(pixels);
    IndexReader r(*index, error);
    const Json& root = index->value();
    if (const Json* atlas = r.objectAt(root, "", "atlas")) art.atlas_ = r.picture(*atlas, "atlas", art.pixels_->size);
    if (const Json* sprites = r.objectAt(root, "", "sprites")) {
        // The reader keeps an object's keys in order: the regions come sorted by name, as the sheet keeps them.
        for (auto it = sprites->begin(); it != sprites->end() && r.ok(); ++it) {
            const std::string place = member("sprites", it.key());
            art.sprites_.emplace_back(
                it.key(), SpriteRegion{r.numbers<4>(it.value(), place, "uv"), r.numbers<2>(it.value(), place, "size"),
                                       r.numbers<4>(it.value(), place, "border")});
        }
    }
    if (const Json* glyphs = r.objectAt(root, "", "glyphs")) {
        for (const auto& [key, set] :
             {std::pair("regular", &art.regularGlyphs_), std::pair("bold", &art.boldGlyphs_)}) {
            const Json* list = r.at(*glyphs, "glyphs", key);
            const std::string place = member("glyphs", key);
            if (list && !list->is_array()) r.fail(place, "must be a list of glyphs");
            // ok() is tested first on purpose: `list` is null only after a recorded problem, so it
            // is not dereferenced then.
            for (std::size_t i = 0; r.ok() && i < list->size(); ++i) {
                const Json& entry = (*list)[i];
                // The range keeps `code` inside the glyph array. Slots the index does not name
                // stay zeroed, and a code listed twice keeps its last entry.
                const auto code = r.whole(entry, item(place, i), "code", 0, static_cast<std::int64_t>(kGlyphSlots) - 1);
                (*set)[static_cast<std::size_t>(code)] = r.glyph(entry, item(place, i));
            }
        }
    }
    if (const Json* textures = r.objectAt(root, "", "textures")) {
        for (auto it = textures->begin(); it != textures->end() && r.ok(); ++it) {
            const std::string place = member("textures", it.key());
            Texture texture{it.key(), true, r.picture(it.value(), place, art.pixels_->size)};
            if (const Json* repeat = r.at(it.value(), place, "repeat"); repeat && !repeat->is_boolean())
                r.fail(member(place, "repeat"), "must be true or false");
            else if (repeat)
                texture.repeat = repeat->get<bool>();
            art.textures_.push_back(std::move(texture));
        }
    }
    // Entries added before a problem was noticed may hold fallback values; they go with `art` here
    // and never reach the caller.
    if (!r.ok()) return std::nullopt;
    return art;
}

bool BakedArt::readLevel(const BakedPicture& picture, int level, const Strip& take, DataError& error) const {
    const int width = levelWidth(picture, level);
    const int height = levelHeight(picture, level);
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    // As many whole rows as fit in a strip, at least one and at most the level's height: a level
    // 1024 wide has 4096 bytes a row, so 64 rows at a time.
    const int rowsAStrip = static_cast<int>(std::clamp<std::size_t>(kStripBytes / stride, 1, height));
    std::vector<std::uint8_t> strip(stride * static_cast<std::size_t>(rowsAStrip));
    std::uint64_t at = picture.at + bytesBefore(picture, level);
    for (int y = 0; y < height; y += rowsAStrip) {
        // The last strip may be shorter: 100 rows in strips of 64 come as 64 and then 36.
        const int rows = std::min(rowsAStrip, height - y);
        const std::size_t bytes = stride * static_cast<std::size_t>(rows);
        if (!readAll(pixels_->fd, strip.data(), bytes, at)) {
            error = {.file = pixels_->path, .problem = "cut short or unreadable"};
            return false;
        }
        // The buffer is reused for the next strip, so `take` must use or copy the pixels before it
        // returns. Strips handed over before a failed read are not taken back.
        take(y, rows, width, strip.data());
        at += bytes;
    }
    return true;
}

}  // namespace toval
