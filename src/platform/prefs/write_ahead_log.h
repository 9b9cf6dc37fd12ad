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

}  // namespace toval
