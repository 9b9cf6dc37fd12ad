#pragma once

#include <string>

// What SQLite will make of a store's write-ahead log when it next opens the store. It replays the frames of
// the log's current run up to the last commit whose checksums all hold and quietly drops the rest, so one
// changed byte can cost every write after it.
namespace toval {

struct LogReplay {
    bool whole = true;  // false when the log holds frames of its current run that will not be replayed
    std::string why;    // what stops the replay, when not whole
};

// Reads the log at `walPath` a frame at a time (a missing or empty file is whole; a folder, or a file larger
// than kMostSideFileBytes, is not). Frames of an earlier run, left behind after
// a checkpoint, and the frames of a transaction that never committed are not writes anyone was told were
// kept.
LogReplay checkLogReplay(const std::string& walPath);

struct LogRebuild {
    int pages = 0;    // written into the database file; 0 when the log held no finished write or too few pages
    std::string why;  // what is missing when the log held writes but not every page; else empty
};

// Writes into the empty database file at `databasePath` every page its log at `walPath` holds as of the log's
// last commit, as SQLite's checkpoint would, and leaves the log as it is. SQLite takes a database file of no
// bytes for a new one and deletes its log, so that a store cut to nothing would lose every write the log
// holds. Whole only when the log holds every page of the database; otherwise the file is left empty.
LogRebuild rebuildFromLog(const std::string& databasePath, const std::string& walPath);

}  // namespace toval
