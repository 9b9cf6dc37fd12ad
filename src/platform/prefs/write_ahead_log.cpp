#include "platform/prefs/write_ahead_log.h"

#include <cstdint>
#include <fstream>

#include <fmt/format.h>

namespace toval {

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
    std::ifstream in(walPath, std::ios::binary | std::ios::ate);
    std::string log(in ? static_cast<std::size_t>(in.tellg()) : 0, '\0');
    in.seekg(0);
    in.read(log.data(), static_cast<std::streamsize>(log.size()));
    log.resize(static_cast<std::size_t>(in.gcount()));
    // A log cut before its first frame held no write.
    if (log.size() <= kLogHeaderSize) return {};

    const std::uint32_t magic = bigEndian(log, 0);
    if (magic != kMagicLittleEndian && magic != kMagicBigEndian) return {false, "its header is not a log header"};
    const bool bigEndianWords = magic == kMagicBigEndian;
    const Checksum headerSum = checksum(log, 0, 24, bigEndianWords, {});
    if (headerSum != stored(log, 24)) return {false, "its header fails its checksum"};
    const std::uint32_t pageSizeField = bigEndian(log, 8);
    const std::uint32_t pageSize = pageSizeField == 1 ? 65536 : pageSizeField;
    if (!validPageSize(pageSize)) return {false, fmt::format("its header gives page size {}", pageSizeField)};
    const std::uint32_t salt1 = bigEndian(log, 16);
    const std::uint32_t salt2 = bigEndian(log, 20);

    const std::size_t frameSize = kFrameHeaderSize + pageSize;
    const auto ofThisRun = [&](std::size_t at) {
        return at + 16 <= log.size() && bigEndian(log, at + 8) == salt1 && bigEndian(log, at + 12) == salt2;
    };
    Checksum sum = headerSum;
    std::size_t at = kLogHeaderSize;
    for (int frame = 1; ofThisRun(at); ++frame, at += frameSize) {
        if (at + frameSize > log.size()) return {false, fmt::format("frame {} is cut short", frame)};
        sum = checksum(log, at, 8, bigEndianWords, sum);
        sum = checksum(log, at + kFrameHeaderSize, pageSize, bigEndianWords, sum);
        if (bigEndian(log, at) == 0 || sum != stored(log, at + 16)) {
            return {false, fmt::format("frame {} fails its checksum", frame)};
        }
    }
    return {};
}

}  // namespace toval
