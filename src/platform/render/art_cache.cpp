/*
 * Keeps painted art on disk between runs, in a file named after a key hashed from the layout
 * number, the build id of the running code and the names and contents of the source files.
 * ArtCache::open works out the key, write stores the art under it, and read or readAtlas bring it
 * back; a change in any of those inputs leads to another file name, so old art is simply not
 * found. The file is a header of magic, layout and key, then a body, then the body's hash. Writer
 * and Reader must handle the body's fields in the same order, since nothing in the file names
 * them.
 */
#include "platform/render/art_cache.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string_view>
#include <system_error>

#include <link.h>
#include <unistd.h>

#include <fmt/format.h>

namespace toval {
namespace fs = std::filesystem;
namespace {

// Bumped when the file's layout changes.
constexpr std::uint32_t kLayout = 1;
constexpr char kMagic[4] = {'T', 'V', 'A', 'C'};
// Bounds a damaged file cannot talk the reader past: nothing the game paints comes near them.
constexpr std::uint32_t kMostPixelsASide = 8192;
constexpr std::uint32_t kMostEntries = 4096;
constexpr std::uint32_t kLongestName = 1024;

// A fast 64-bit hash of bytes, eight at a time; strong enough to tell one version of a file from another.
// The same bytes hash alike however they are split between calls.
class Hash {
public:
    void add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        length_ += size;
        while (size > 0 && pendingSize_ > 0) {
            pending_[pendingSize_++] = *bytes++;
            --size;
            if (pendingSize_ == 8) takePending();
        }
        for (; size >= 8; bytes += 8, size -= 8) {
            // Copied rather than read through a cast pointer, because the caller's bytes may start
            // at any address. The word takes the machine's own byte order.
            std::uint64_t word;
            std::memcpy(&word, bytes, 8);
            mix(word);
        }
        std::memcpy(pending_, bytes, size);
        pendingSize_ = size;
    }
    std::uint64_t value() const {
        // Finishes a copy, so that asking for the value leaves the running state as it was and
        // more bytes can still be added.
        Hash last = *this;
        std::uint64_t tail = 0;
        std::memcpy(&tail, last.pending_, last.pendingSize_);
        last.mix(tail);
        // The tail is padded with zeros, so the length is mixed in to tell a short tail from one
        // that really ends in zeros: one byte 'a' and 'a' followed by a zero byte give the same
        // tail word but lengths 1 and 2.
        last.mix(length_);
        std::uint64_t h = last.h_;
        // Spreads every bit of the state over the whole result. Each step can be undone (a shift
        // folded in, an odd multiplier), so two different states stay different.
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53ULL;
        return h ^ (h >> 33);
    }

private:
    void takePending() {
        std::uint64_t word;
        std::memcpy(&word, pending_, 8);
        mix(word);
        pendingSize_ = 0;
    }
    // The rotation and second multiplication make the order of the words count. For a given state,
    // two different words lead to two different states; the arithmetic wraps at 64 bits, as
    // unsigned numbers may.
    void mix(std::uint64_t word) { h_ = std::rotl(h_ ^ (word * 0x9E3779B97F4A7C15ULL), 29) * 0xBF58476D1CE4E5B9ULL; }

    std::uint64_t h_ = 0x243F6A8885A308D3ULL;
    std::uint64_t length_ = 0;
    unsigned char pending_[8] = {};
    std::size_t pendingSize_ = 0;
};

// The linker's build id of the program (or library) that holds this code: a new build may paint differently.
std::optional<std::vector<unsigned char>> ownBuildId() {
#ifdef __EMSCRIPTEN__
    // A page's program has no build id: the browser build paints its art at every start.
    return std::nullopt;
#else
    // dl_iterate_phdr takes a plain function pointer, so its lambda can capture nothing; the
    // address to look for and the id found travel through its `data` argument instead.
    struct Search {
        std::uintptr_t address;
        std::optional<std::vector<unsigned char>> id;
    } search{reinterpret_cast<std::uintptr_t>(&ownBuildId), std::nullopt};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto& s = *static_cast<Search*>(data);
            // The object that holds this code is the one with a loaded segment around this
            // function's address. Returning 0 below moves on to the next loaded object.
            bool holds = false;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
                if (segment.p_type == PT_LOAD && s.address >= start && s.address < start + segment.p_memsz)
                    holds = true;
            }
            if (!holds) return 0;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                if (segment.p_type != PT_NOTE) continue;
                const auto* at = reinterpret_cast<const unsigned char*>(info->dlpi_addr + segment.p_vaddr);
                const unsigned char* end = at + segment.p_memsz;
                // A note is a header, a name and a description, the latter two each padded to 4
                // bytes. With a 12-byte header, a name of 4 and a description of 20, the
                // description starts at byte 16 and the next note at 36.
                while (at + sizeof(ElfW(Nhdr)) <= end) {
                    ElfW(Nhdr) note;
                    std::memcpy(&note, at, sizeof note);
                    const unsigned char* name = at + sizeof note;
                    const unsigned char* desc = name + ((note.n_namesz + 3u) & ~3u);
                    // The name's length of 4 counts the zero that ends "GNU".
                    if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0 &&
                        desc + note.n_descsz <= end)
                        s.id.emplace(desc, desc + note.n_descsz);
                    at = desc + ((note.n_descsz + 3u) & ~3u);
                }
            }
            // Any value but 0 ends the search, found or not: an object linked without a build id
            // leaves `id` empty, and ArtCache::open then gives no cache.
            return 1;
        },
        &search);
    return search.id;
#endif
}

class Writer {
public:
    explicit Writer(std::ofstream& out) : out_(out) {}
    // Every byte of the body goes through here, to the hash and to the file alike. Write errors
    // are not looked at here; the stream remembers them until ArtCache::write flushes.
    void bytes(const void* data, std::size_t size) {
        hash_.add(data, size);
        out_.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // Writes the object's memory as it stands, so it suits only types without pointers or owned
    // storage. The bytes follow the layout this build gives the type, which is one reason the
    // build id is part of the key.
    template <class T>
    void value(const T& v) {
        bytes(&v, sizeof v);
    }
    void name(const std::string& text) {
        value(static_cast<std::uint32_t>(text.size()));
        bytes(text.data(), text.size());
    }
    // The number of pixel bytes is not stored: Reader::image works it out as width * height * 4,
    // so `pixels` must hold exactly that many or every later field is read from the wrong place.
    void image(const Image& picture) {
        value(static_cast<std::uint32_t>(picture.width));
        value(static_cast<std::uint32_t>(picture.height));
        bytes(picture.pixels.data(), picture.pixels.size());
    }
    std::uint64_t hash() const { return hash_.value(); }

private:
    std::ofstream& out_;
    Hash hash_;
};

// Reads what Writer wrote, checking every count against the bounds before trusting it.
class Reader {
public:
    explicit Reader(std::ifstream& in) : in_(in) {}
    // Only bytes that were read in full enter the hash, in the order Writer added them.
    bool bytes(void* data, std::size_t size) {
        if (!in_.read(static_cast<char*>(data), static_cast<std::streamsize>(size))) return false;
        hash_.add(data, size);
        return true;
    }
    template <class T>
    bool value(T& v) {
        return bytes(&v, sizeof v);
    }
    // Bounds the number before a caller sizes anything by it, so a damaged count fails here
    // instead of asking for a huge block of memory.
    bool count(std::uint32_t& n, std::uint32_t most) { return value(n) && n <= most; }
    bool name(std::string& text) {
        std::uint32_t size = 0;
        if (!count(size, kLongestName)) return false;
        text.resize(size);
        return bytes(text.data(), size);
    }
    bool image(Image& picture) {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        if (!count(width, kMostPixelsASide) || !count(height, kMostPixelsASide)) return false;
        picture.width = static_cast<int>(width);
        picture.height = static_cast<int>(height);
        // With both sides at their bound of 8192 this comes to 268435456 bytes, the most one
        // picture can ask for.
        picture.pixels.resize(std::size_t{width} * height * 4);
        return bytes(picture.pixels.data(), picture.pixels.size());
    }
    // The picture's rows handed on two at a time, never held whole.
    bool imageRows(Image& picture, const ArtCache::AtlasRows& take) {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        if (!count(width, kMostPixelsASide) || !count(height, kMostPixelsASide)) return false;
        picture.width = static_cast<int>(width);
        picture.height = static_cast<int>(height);
        // Two rows of 4-byte pixels are width * 8 bytes, whole words for the hash whatever the
        // width, so that reading in steps gives the hash Writer got from adding the picture at
        // once.
        std::vector<std::uint8_t> rows(std::size_t{width} * 8);
        for (std::uint32_t y = 0; y < height; y += 2) {
            // An odd height ends in a single row: with 5 rows the steps start at 0, 2 and 4 and
            // take 2, 2 and 1.
            const std::uint32_t n = std::min(height - y, 2u);
            if (!bytes(rows.data(), std::size_t{width} * 4 * n)) return false;
            // Rows are handed on before the hash at the end of the file has been compared, so the
            // taker cannot count on them until ArtCache::read has returned its art. `picture` gets
            // only its sides; its pixels stay empty.
            take(picture.width, picture.height, static_cast<int>(y), static_cast<int>(n), rows.data());
        }
        return true;
    }
    std::uint64_t hash() const { return hash_.value(); }

private:
    std::ifstream& in_;
    Hash hash_;
};

// Opens `file` at the first byte after its header, when the header is of the art kept under `key`.
bool openKept(std::ifstream& in, const fs::path& file, std::uint64_t expected) {
    // The header is read straight from the stream, not through Reader, because the stored hash
    // covers only the body that follows it.
    in.open(file, std::ios::binary);
    if (!in) return false;
    char magic[4];
    std::uint32_t layout = 0;
    std::uint64_t key = 0;
    if (!in.read(magic, 4) || std::memcmp(magic, kMagic, 4) != 0) return false;
    if (!in.read(reinterpret_cast<char*>(&layout), sizeof layout) || layout != kLayout) return false;
    // The key is compared although the file's name already carries it, so a file copied or renamed
    // to another key's name is refused.
    return in.read(reinterpret_cast<char*>(&key), sizeof key) && key == expected;
}

}  // namespace

std::optional<ArtCache> ArtCache::open(const fs::path& folder, const std::vector<fs::path>& sources) {
    const auto build = ownBuildId();
    if (!build) return std::nullopt;
    Hash key;
    key.add(&kLayout, sizeof kLayout);
    key.add(build->data(), build->size());
    std::vector<char> bytes;
    for (const fs::path& source : sources) {
        // Opened at its end, so that tellg gives the size. A source that cannot be opened or read
        // in full means no cache at all, as the key could not stand for it.
        std::ifstream in(source, std::ios::binary | std::ios::ate);
        if (!in) return std::nullopt;
        bytes.resize(static_cast<std::size_t>(in.tellg()));
        in.seekg(0);
        if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
        // The path counts as it is spelled and the sources count in the order given, so the same
        // files listed differently get another key.
        const std::string name = source.string();
        // Each part's length first, so that no two lists of files run together alike.
        for (const std::string_view part : {std::string_view(name), std::string_view(bytes.data(), bytes.size())}) {
            const std::uint64_t length = part.size();
            key.add(&length, sizeof length);
            key.add(part.data(), part.size());
        }
    }
    // Nothing has looked for the cache file yet: before the first write, open succeeds and read
    // finds nothing.
    return ArtCache(folder, key.value());
}

ArtCache::ArtCache(fs::path folder, std::uint64_t key) : folder_(std::move(folder)), key_(key) {
    char name[32];
    // The key is padded to 16 digits, so the name has 4 + 16 + 4 = 24 characters and fits with its
    // ending zero. ArtCache::write finds outdated files by this same prefix and extension.
    std::snprintf(name, sizeof name, "art-%016llx.bin", static_cast<unsigned long long>(key));
    file_ = folder_ / name;
}

std::optional<PaintedArt> ArtCache::read(const AtlasRows& atlasRows) const {
    std::ifstream in;
    if (!openKept(in, file_, key_)) return std::nullopt;
    Reader r(in);
    PaintedArt art;
    std::uint32_t sprites = 0;
    // With a taker, the atlas is streamed to it and art.atlas keeps only its sides; without one,
    // the pixels are read into art.atlas.
    if (!(atlasRows ? r.imageRows(art.atlas, atlasRows) : r.image(art.atlas)) || !r.count(sprites, kMostEntries))
        return std::nullopt;
    art.sprites.resize(sprites);
    for (auto& [name, region] : art.sprites)
        if (!r.name(name) || !r.value(region)) return std::nullopt;
    if (!r.value(art.regularGlyphs) || !r.value(art.boldGlyphs)) return std::nullopt;
    std::uint32_t textures = 0;
    if (!r.count(textures, kMostEntries)) return std::nullopt;
    art.textures.resize(textures);
    for (PaintedArt::Texture& texture : art.textures) {
        // Read as a byte and compared with 0, because a bool filled with a stray byte from a
        // damaged file would have no defined value.
        std::uint8_t repeat = 0;
        if (!r.name(texture.name) || !r.value(repeat) || !r.image(texture.picture)) return std::nullopt;
        texture.repeat = repeat != 0;
    }
    // Taken before the stored hash is read, and that one bypasses Reader, since it is not part of
    // what it sums up.
    const std::uint64_t expected = r.hash();
    std::uint64_t stored = 0;
    if (!in.read(reinterpret_cast<char*>(&stored), sizeof stored) || stored != expected) return std::nullopt;
    // The file must end right after the hash; anything further means it is not what
    // ArtCache::write wrote.
    if (in.peek() != std::ifstream::traits_type::eof()) return std::nullopt;
    return art;
}

bool ArtCache::readAtlas(const AtlasRows& atlasRows) const {
    std::ifstream in;
    if (!openKept(in, file_, key_)) return false;
    Reader r(in);
    Image atlas;
    // The atlas comes first in the body, so its rows can be fetched again without reading sprites,
    // glyphs or textures. The result says that the header matched and every row was read; the hash
    // at the end of the file is not reached.
    return r.imageRows(atlas, atlasRows);
}

bool ArtCache::write(const PaintedArt& art, std::string& error) const {
    std::error_code code;
    fs::create_directories(folder_, code);
    // Written aside and renamed into place, so a run killed halfway leaves no half file to be read; aside
    // under this process's own name, so that two games starting at once do not write into one file.
    const fs::path partial = fs::path(file_).replace_extension(fmt::format(".{}.part", ::getpid()));
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot write the art cache '" + partial.string() + "'";
            return false;
        }
        out.write(kMagic, 4);
        out.write(reinterpret_cast<const char*>(&kLayout), sizeof kLayout);
        out.write(reinterpret_cast<const char*>(&key_), sizeof key_);
        Writer w(out);
        w.image(art.atlas);
        w.value(static_cast<std::uint32_t>(art.sprites.size()));
        for (const auto& [name, region] : art.sprites) {
            w.name(name);
            w.value(region);
        }
        w.value(art.regularGlyphs);
        w.value(art.boldGlyphs);
        w.value(static_cast<std::uint32_t>(art.textures.size()));
        for (const PaintedArt::Texture& texture : art.textures) {
            w.name(texture.name);
            w.value(static_cast<std::uint8_t>(texture.repeat));
            w.image(texture.picture);
        }
        // Taken after the last field and written past Writer, to match the order in
        // ArtCache::read.
        const std::uint64_t hash = w.hash();
        out.write(reinterpret_cast<const char*>(&hash), sizeof hash);
        // Brings out any failure of the writes above while the file still has its temporary name.
        if (!out.flush()) {
            error = "cannot write the art cache '" + partial.string() + "'";
            fs::remove(partial, code);
            return false;
        }
    }
    fs::rename(partial, file_, code);
    if (code) {
        error = "cannot write the art cache '" + file_.string() + "': " + code.message();
        fs::remove(partial, code);
        return false;
    }
    // Art for other versions of the files is never read again.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_, code)) {
        const std::string name = entry.path().filename().string();
        // Files being written end in ".part", so one that another process has under way is left
        // alone. A file that cannot be removed does not fail the write, as the new art is already
        // in place.
        if (entry.path() != file_ && name.starts_with("art-") && entry.path().extension() == ".bin")
            fs::remove(entry.path(), code);
    }
    return true;
}

fs::path ArtCache::defaultFolder() {
    // Relative XDG paths are invalid and to be ignored.
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    if (cacheHome && fs::path(cacheHome).is_absolute()) return fs::path(cacheHome) / "toval";
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset, since it would otherwise give a path relative to the current
    // folder. With neither variable usable the result is an empty path.
    if (home && *home) return fs::path(home) / ".cache" / "toval";
    return {};
}

}  // namespace toval
