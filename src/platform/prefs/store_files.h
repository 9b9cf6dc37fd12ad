#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The files that make up a store on disk: the database file and SQLite's side files next to it.
namespace toval {

// The write-ahead log, its shared-memory index and the rollback journal, named "<database><suffix>".
inline constexpr std::array<std::string_view, 3> kSideFileSuffixes{"-wal", "-shm", "-journal"};
using SideFilesPresent = std::array<bool, kSideFileSuffixes.size()>;
// A side file larger than this is none SQLite wrote for a store of preferences (its log is checkpointed
// at about 4 MB): a sparse file or worse, read or copied at a cost of its whole size.
inline constexpr std::uintmax_t kMostSideFileBytes = std::uintmax_t(64) << 20;

// Copies of logs that would not replay are kept for mending by hand: the latest few, not one for every start
// of a store that keeps meeting damage.
inline constexpr int kUnreplayedLogCopiesKept = 3;

// Which side files of the database at `path` exist now, in kSideFileSuffixes order.
SideFilesPresent sideFilesPresent(const std::string& path);

// Removes the side files of `path` that were absent in `before`: the empty ones SQLite made while looking.
void removeSideFilesAddedSince(const std::string& path, const SideFilesPresent& before);

struct MoveAsideResult {
    std::string movedTo;  // new path of the database file; empty on failure
    std::string error;    // empty on success
};

// Renames the database at `path` and its side files to "<path>.damaged-YYYYMMDD-HHMMSS[-N]" (local time), a
// name none of them uses yet. Never replaces an existing file.
MoveAsideResult moveAside(const std::string& path);

// Renames each side file of `path` that is not a file SQLite could have written (a folder, a file larger than
// kMostSideFileBytes) to "<side file>.odd-YYYYMMDD-HHMMSS[-N]": moved, never copied, so that it costs
// nothing and stops no start. `moved` tells what went where, for the player; `error` what could not move.
struct OddSideFiles {
    std::string moved;
    std::string error;
};
OddSideFiles moveOddSideFilesAside(const std::string& path);

// Copies the file at `path` to "<path>.<tag>-YYYYMMDD-HHMMSS[-N]", a name not yet used; movedTo is the copy.
MoveAsideResult copyAside(const std::string& path, std::string_view tag);

// Removes the copies copyAside made of `path` with `tag` but the latest `kept`, oldest first; gives the
// paths removed.
std::vector<std::string> removeAllButLatestCopies(const std::string& path, std::string_view tag, int kept);

}  // namespace toval
