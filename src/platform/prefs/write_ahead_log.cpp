#include "platform/prefs/write_ahead_log.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>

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

}  // namespace

LogReplay checkLogReplay(const std::string& walPath) {
    // Read frame by frame: the log's size is whatever is on the disk, not what memory can hold.
    std::error_code ec;
    const fs::file_status status = fs::status(walPath, ec);
    if (status.type() == fs::file_type::not_found) return {};
    if (!fs::is_regular_file(status)) return {false, "it is not a file"};
    const std::uintmax_t size = fs::file_size(walPath, ec);
    if (ec) return {false, "its size cannot be read: " + ec.message()};
    if (size > kMostSideFileBytes) return {false, fmt::format("it is {} bytes, more than a store's log holds", size)};
    // A log cut before its first frame held no write.
    if (size <= kLogHeaderSize) return {};
    std::ifstream in(walPath, std::ios::binary);
    std::string header(kLogHeaderSize, '\0');
    if (!in.read(header.data(), std::streamsize(header.size()))) return {false, "it cannot be read"};

    const std::uint32_t magic = bigEndian(header, 0);
    if (magic != kMagicLittleEndian && magic != kMagicBigEndian) return {false, "its header is not a log header"};
    const bool bigEndianWords = magic == kMagicBigEndian;
    const Checksum headerSum = checksum(header, 0, 24, bigEndianWords, {});
    if (headerSum != stored(header, 24)) return {false, "its header fails its checksum"};
    const std::uint32_t pageSizeField = bigEndian(header, 8);
    const std::uint32_t pageSize = pageSizeField == 1 ? 65536 : pageSizeField;
    if (!validPageSize(pageSize)) return {false, fmt::format("its header gives page size {}", pageSizeField)};
    const std::uint32_t salt1 = bigEndian(header, 16);
    const std::uint32_t salt2 = bigEndian(header, 20);

    std::string frame(kFrameHeaderSize + pageSize, '\0');
    Checksum sum = headerSum;
    for (int number = 1;; ++number) {
        in.read(frame.data(), std::streamsize(frame.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        const bool ofThisRun = got >= 16 && bigEndian(frame, 8) == salt1 && bigEndian(frame, 12) == salt2;
        if (!ofThisRun) return {};
        if (got < frame.size()) return {false, fmt::format("frame {} is cut short", number)};
        sum = checksum(frame, 0, 8, bigEndianWords, sum);
        sum = checksum(frame, kFrameHeaderSize, pageSize, bigEndianWords, sum);
        if (bigEndian(frame, 0) == 0 || sum != stored(frame, 16)) {
            return {false, fmt::format("frame {} fails its checksum", number)};
        }
    }
}

}  // namespace toval
