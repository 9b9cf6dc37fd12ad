#pragma once

#include <array>
#include <string>
#include <string_view>

// The files that make up a store on disk: the database file and SQLite's side files next to it.
namespace toval {

// The write-ahead log, its shared-memory index and the rollback journal, named "<database><suffix>".
inline constexpr std::array<std::string_view, 3> kSideFileSuffixes{"-wal", "-shm", "-journal"};
using SideFilesPresent = std::array<bool, kSideFileSuffixes.size()>;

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

// Copies the file at `path` to "<path>.<tag>-YYYYMMDD-HHMMSS[-N]", a name not yet used; movedTo is the copy.
MoveAsideResult copyAside(const std::string& path, std::string_view tag);

}  // namespace toval
