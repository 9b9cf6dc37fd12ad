#include "platform/prefs/write_ahead_log.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/prefs/store_files.h"

namespace toval {

namespace fs = std::filesystem;

namespace {

// The layout SQLite documents for its write-ahead log: a 32-byte header, then frames of a 24-byte header
// and one page. Every number is big-endian; the checksums run over 32-bit words in the order the magic says.
constexpr std::size_t kLogHeaderSize = 32;
constexpr std::size_t kFrameHeaderSize = 24;
constexpr std::uint32_t kMagicLittleEndian = 0x377f0682;
constexpr std::uint32_t kMagicBigEndian = 0x377f0683;

std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
    const auto byte = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(bytes[at + i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

std::uint32_t littleEndian(const std::string& bytes, std::size_t at) {
    const auto byte = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(bytes[at + i])); };
    return byte(3) << 24 | byte(2) << 16 | byte(1) << 8 | byte(0);
}

struct Checksum {
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    bool operator==(const Checksum&) const = default;
};

// Adds bytes [at, at + size) (a multiple of 8) to `sum`.
Checksum checksum(const std::string& bytes, std::size_t at, std::size_t size, bool bigEndianWords, Checksum sum) {
    const auto word = bigEndianWords ? bigEndian : littleEndian;
    for (std::size_t i = at; i < at + size; i += 8) {
        sum.first += word(bytes, i) + sum.second;
        sum.second += word(bytes, i + 4) + sum.first;
    }
    return sum;
}

Checksum stored(const std::string& bytes, std::size_t at) {
    return {bigEndian(bytes, at), bigEndian(bytes, at + 4)};
}

bool validPageSize(std::uint32_t size) {
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

// Reads the frames of a log's current run, one at a time, checking each against the running checksum.
class LogFrames {
public:
    explicit LogFrames(const std::string& walPath) : path_(walPath) {}

    // Reads the header; false with why() set when the log cannot replay at all, true with no frames for a log
    // that holds none (missing, empty, or cut before its first frame).
    bool start() {
        std::error_code ec;
        const fs::file_status status = fs::status(path_, ec);
        if (status.type() == fs::file_type::not_found) return true;
        if (!fs::is_regular_file(status)) return stop("it is not a file");
        const std::uintmax_t size = fs::file_size(path_, ec);
        if (ec) return stop("its size cannot be read: " + ec.message());
        if (size > kMostSideFileBytes) return stop(fmt::format("it is {} bytes, more than a store's log holds", size));
        // A log cut before its first frame held no write.
        if (size <= kLogHeaderSize) return true;
        in_.open(path_, std::ios::binary);
        std::string header(kLogHeaderSize, '\0');
        if (!in_.read(header.data(), std::streamsize(header.size()))) return stop("it cannot be read");
        const std::uint32_t magic = bigEndian(header, 0);
        if (magic != kMagicLittleEndian && magic != kMagicBigEndian) return stop("its header is not a log header");
        bigEndianWords_ = magic == kMagicBigEndian;
        sum_ = checksum(header, 0, 24, bigEndianWords_, {});
        if (sum_ != stored(header, 24)) return stop("its header fails its checksum");
        const std::uint32_t pageSizeField = bigEndian(header, 8);
        pageSize_ = pageSizeField == 1 ? 65536 : pageSizeField;
        if (!validPageSize(pageSize_)) return stop(fmt::format("its header gives page size {}", pageSizeField));
        salt1_ = bigEndian(header, 16);
        salt2_ = bigEndian(header, 20);
        frame_.assign(kFrameHeaderSize + pageSize_, '\0');
        return true;
    }

    // The next frame of the run; false at its end (why() empty) or at a frame that will not replay.
    bool next() {
        if (!in_.is_open() || !why_.empty()) return false;
        in_.read(frame_.data(), std::streamsize(frame_.size()));
        const auto got = static_cast<std::size_t>(in_.gcount());
        const bool ofThisRun = got >= 16 && bigEndian(frame_, 8) == salt1_ && bigEndian(frame_, 12) == salt2_;
        if (!ofThisRun) return false;
        ++number_;
        if (got < frame_.size()) return stop(fmt::format("frame {} is cut short", number_));
        sum_ = checksum(frame_, 0, 8, bigEndianWords_, sum_);
        sum_ = checksum(frame_, kFrameHeaderSize, pageSize_, bigEndianWords_, sum_);
        if (page() == 0 || sum_ != stored(frame_, 16)) return stop(fmt::format("frame {} fails its checksum", number_));
        return true;
    }

    std::uint32_t page() const { return bigEndian(frame_, 0); }
    // The database's size in pages after the commit this frame ends; 0 for a frame within a transaction.
    std::uint32_t pagesAfterCommit() const { return bigEndian(frame_, 4); }
    std::string_view pageBytes() const { return std::string_view(frame_).substr(kFrameHeaderSize); }
    std::uint32_t pageSize() const { return pageSize_; }
    const std::string& why() const { return why_; }

private:
    bool stop(std::string why) {
        why_ = std::move(why);
        return false;
    }

    std::string path_;
    std::ifstream in_;
    bool bigEndianWords_ = false;
    Checksum sum_;
    std::uint32_t pageSize_ = 0;
    std::uint32_t salt1_ = 0;
    std::uint32_t salt2_ = 0;
    std::string frame_;
    int number_ = 0;
    std::string why_;
};

}  // namespace

LogReplay checkLogReplay(const std::string& walPath) {
    // Read frame by frame: the log's size is whatever is on the disk, not what memory can hold.
    LogFrames frames(walPath);
    if (!frames.start()) return {false, frames.why()};
    while (frames.next()) continue;
    return {frames.why().empty(), frames.why()};
}

LogRebuild rebuildFromLog(const std::string& databasePath, const std::string& walPath) {
    LogFrames frames(walPath);
    // A log SQLite would not replay a frame of holds nothing to rebuild (and is copied aside as it opens).
    if (!frames.start()) return {};
    std::ofstream database(databasePath, std::ios::binary | std::ios::in | std::ios::out);
    if (!database) return {0, "it cannot be written"};
    // Each page as of the last commit, as a checkpoint would write it; the frames after it never committed.
    std::vector<bool> written;
    std::uint32_t pages = 0;
    std::vector<std::pair<std::uint32_t, std::string>> uncommitted;
    while (frames.next()) {
        uncommitted.emplace_back(frames.page(), frames.pageBytes());
        if (frames.pagesAfterCommit() == 0) continue;
        pages = frames.pagesAfterCommit();
        for (const auto& [page, bytes] : uncommitted) {
            database.seekp(std::streamoff(page - 1) * frames.pageSize());
            database.write(bytes.data(), std::streamsize(bytes.size()));
            if (written.size() < page) written.resize(page);
            written[page - 1] = true;
        }
        uncommitted.clear();
    }
    database.close();
    std::string missing;
    for (std::uint32_t page = 1; page <= pages; ++page)
        if (page > written.size() || !written[page - 1])
            missing += (missing.empty() ? "" : ", ") + std::to_string(page);
    std::error_code ec;
    if (pages == 0 || !missing.empty()) {
        fs::resize_file(databasePath, 0, ec);
        return {0, missing.empty() ? "" : "its log lacks page(s) " + missing + " of it"};
    }
    fs::resize_file(databasePath, std::uintmax_t(pages) * frames.pageSize(), ec);
    if (ec) return {0, "it cannot be written: " + ec.message()};
    return {int(pages), ""};
}

}  // namespace toval
