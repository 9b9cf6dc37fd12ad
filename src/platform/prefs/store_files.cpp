/*
 * Moves, copies and prunes files beside a store's path, including the side files whose names are
 * the path plus a suffix. New names come from stampedName, and the callers count attempts upward
 * until one is unused or the tries run out. A name taken between the check and the move or copy
 * shows up as file_exists and leads to the next attempt. Failures to move or copy come back as
 * text in the result. Pruning parses the names that stampedName builds, so the two must change
 * together.
 */
#include "platform/prefs/store_files.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <fmt/chrono.h>
#include <fmt/format.h>

namespace toval {

namespace fs = std::filesystem;

namespace {

constexpr int kMostNameTries = 1000;

// The link itself is examined, not its target, so a dangling symbolic link also counts as taken.
bool occupied(const fs::path& path) {
    std::error_code ec;
    // An error other than "not found" counts as taken: better another name than a replaced file.
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

std::string sideFile(const std::string& path, std::string_view suffix) {
    return path + std::string(suffix);
}

// The side names must be free too, because moveAside carries the side files along under the same
// base name.
bool nameFree(const std::string& base) {
    if (occupied(base)) return false;
    for (std::string_view suffix : kSideFileSuffixes) {
        if (occupied(sideFile(base, suffix))) return false;
    }
    return true;
}

// A hard link fails when `to` exists, so nothing is ever replaced; file systems without hard links get a
// rename to a name just checked to be free.
std::error_code moveNoReplace(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::create_hard_link(from, to, ec);
    if (!ec) {
        // Until this succeeds the file has both names, so a process stopped between the two steps
        // loses no data.
        fs::remove(from, ec);
        return ec;
    }
    if (ec == std::errc::file_exists) return ec;
    // A rename may replace an existing file, so the name is checked again just before it.
    if (occupied(to)) return std::make_error_code(std::errc::file_exists);
    fs::rename(from, to, ec);
    return ec;
}

// "<path>.<tag>-YYYYMMDD-HHMMSS", then with "-2", "-3", ... for the attempts after the first.
std::string stampedName(const std::string& path, std::string_view tag, int attempt) {
    // The clock is read on each call, so the stamp can change between attempts while the number
    // keeps rising. Attempt 3 for "prefs.sqlite" with tag "damaged" gives
    // "prefs.sqlite.damaged-YYYYMMDD-HHMMSS-3".
    const std::string stem = fmt::format("{}.{}-{:%Y%m%d-%H%M%S}", path, tag, fmt::localtime(std::time(nullptr)));
    return attempt == 1 ? stem : fmt::format("{}-{}", stem, attempt);
}

}  // namespace

SideFilesPresent sideFilesPresent(const std::string& path) {
    SideFilesPresent present{};
    for (size_t i = 0; i < kSideFileSuffixes.size(); ++i) present[i] = occupied(sideFile(path, kSideFileSuffixes[i]));
    return present;
}

// `before` must be taken from the same path before anything can add side files, since a slot that
// is false there means the file is deleted here. A failed removal is ignored.
void removeSideFilesAddedSince(const std::string& path, const SideFilesPresent& before) {
    for (size_t i = 0; i < kSideFileSuffixes.size(); ++i) {
        std::error_code ec;
        if (!before[i]) fs::remove(sideFile(path, kSideFileSuffixes[i]), ec);
    }
}

// The main file goes first and fixes the base name, then each side file that exists follows it. An
// empty first field in the result means failure, yet the main file may already have moved by then;
// the message says so.
MoveAsideResult moveAside(const std::string& path) {
    for (int attempt = 1; attempt <= kMostNameTries; ++attempt) {
        const std::string base = stampedName(path, "damaged", attempt);
        if (!nameFree(base)) continue;
        std::error_code ec = moveNoReplace(path, base);
        if (ec == std::errc::file_exists) continue;
        if (ec) return {"", fmt::format("cannot move it to {}: {}", base, ec.message())};
        for (std::string_view suffix : kSideFileSuffixes) {
            const std::string from = sideFile(path, suffix);
            if (!occupied(from)) continue;
            const std::string to = sideFile(base, suffix);
            if (std::error_code sideEc = moveNoReplace(from, to)) {
                return {"",
                        fmt::format("moved it to {} but cannot move {} to {}: {}", base, from, to, sideEc.message())};
            }
        }
        return {base, ""};
    }
    return {"", fmt::format("found no unused name of the form {}-N to move it to", stampedName(path, "damaged", 1))};
}

OddSideFiles moveOddSideFilesAside(const std::string& path) {
    OddSideFiles result;
    for (std::string_view suffix : kSideFileSuffixes) {
        const std::string side = sideFile(path, suffix);
        std::error_code ec;
        // This follows symbolic links: a link is judged by its target, and a dangling one reads as
        // not found and is skipped.
        const fs::file_status status = fs::status(side, ec);
        if (status.type() == fs::file_type::not_found) continue;
        std::string odd;
        if (!fs::is_regular_file(status))
            odd = fs::is_directory(status) ? "a folder" : "not a file";
        else if (const std::uintmax_t size = fs::file_size(side, ec); !ec && size > kMostSideFileBytes) {
            odd = fmt::format("{} bytes", size);
        }
        if (odd.empty()) continue;
        std::string movedTo;
        for (int attempt = 1; attempt <= kMostNameTries && movedTo.empty(); ++attempt) {
            const std::string to = stampedName(side, "odd", attempt);
            if (occupied(to)) continue;
            // A folder usually cannot be hard linked, so it moves through the rename in
            // moveNoReplace.
            ec = moveNoReplace(side, to);
            if (ec == std::errc::file_exists) continue;
            if (ec) break;
            movedTo = to;
        }
        // One side file that cannot be moved does not stop the others, so `error` and `moved` can
        // both be filled, with entries parted by "; ".
        std::string& into = movedTo.empty() ? result.error : result.moved;
        if (!into.empty()) into += "; ";
        into += movedTo.empty() ? fmt::format("{} is {} and cannot be moved aside{}", side, odd,
                                              ec ? ": " + ec.message() : std::string())
                                : fmt::format("{} was {}: moved it to {}", side, odd, movedTo);
    }
    return result;
}

MoveAsideResult copyAside(const std::string& path, std::string_view tag) {
    for (int attempt = 1; attempt <= kMostNameTries; ++attempt) {
        const std::string copy = stampedName(path, tag, attempt);
        if (occupied(copy)) continue;
        std::error_code ec;
        // copy_options::none fails rather than replace a file that appeared since the check.
        fs::copy_file(path, copy, fs::copy_options::none, ec);
        if (ec == std::errc::file_exists) continue;
        if (ec) return {"", fmt::format("cannot copy it to {}: {}", copy, ec.message())};
        return {copy, ""};
    }
    return {"", fmt::format("found no unused name of the form {}-N to copy it to", stampedName(path, tag, 1))};
}

std::vector<std::string> removeAllButLatestCopies(const std::string& path, std::string_view tag, int kept) {
    const fs::path original(path);
    const std::string prefix = original.filename().string() + "." + std::string(tag) + "-";
    // By stamp, then by the attempt that follows it: "-10" comes after "-9".
    using Order = std::pair<std::string, int>;
    std::vector<std::pair<Order, fs::path>> copies;
    std::error_code ec;
    // A bare file name has an empty parent path, which stands for the current folder.
    const fs::path folder = original.has_parent_path() ? original.parent_path() : fs::path(".");
    // If the folder cannot be opened, the loop has no entries and nothing is removed.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        // 15 is the length of YYYYMMDD-HHMMSS: 8 digits, a dash and 6 digits.
        const std::string stamp = name.substr(prefix.size(), 15);
        const std::string rest = name.substr(prefix.size() + stamp.size());
        int attempt = 1;
        if (!rest.empty()) {
            const auto [end, error] = std::from_chars(rest.data() + 1, rest.data() + rest.size(), attempt);
            // "-10" gives attempt 10. With "-10.bak" the number ends early, so that file is not
            // taken for a copy and is never deleted.
            if (rest[0] != '-' || error != std::errc() || end != rest.data() + rest.size()) continue;
        }
        copies.push_back({{stamp, attempt}, entry.path()});
    }
    // Stamps of fixed width sort as text in time order, so the oldest copies come first.
    std::sort(copies.begin(), copies.end());
    std::vector<std::string> removed;
    // With 5 copies and `kept` 2, indexes 0 to 2 are removed. Adding `kept` to i, instead of
    // subtracting it from the size, avoids an unsigned wrap when there are fewer copies than that.
    // A copy that could not be removed is left out of the returned list.
    for (size_t i = 0; i + size_t(kept) < copies.size(); ++i)
        if (fs::remove(copies[i].second, ec)) removed.push_back(copies[i].second.string());
    return removed;
}

}  // namespace toval
