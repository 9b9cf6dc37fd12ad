#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include <sqlite3.h>

// A power cut for SQLite, as its own crash tests make one: a file layer over the system's that remembers
// what each file held when it was last synced, fails every write from a chosen one on, and then puts every
// file back to what it last synced (a file never synced is gone), as the disk would hold it after the cut.
namespace toval::test {

class PowerLossVfs {
public:
    // Becomes SQLite's default file layer until destroyed.
    PowerLossVfs();
    ~PowerLossVfs();
    PowerLossVfs(const PowerLossVfs&) = delete;
    PowerLossVfs& operator=(const PowerLossVfs&) = delete;

    // The power goes at the `writes`-th file write from now (0: the next one); that write and all after fail.
    void cutPowerAtWrite(long writes) { writesLeft_ = writes; }
    bool powerCut() const { return cut_; }
    // Called after each sync, once the synced file's bytes are durable.
    std::function<void()> onSync;
    // Once every connection is closed: each file as the disk holds it after the cut; the -shm indexes, kept
    // in memory by the system, are gone too.
    void restoreDurableFiles();

private:
    struct File;
    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags);
    static int remove(sqlite3_vfs* vfs, const char* name, int syncDir);
    static int access(sqlite3_vfs* vfs, const char* name, int flags, int* result);
    static int fullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out);
    static PowerLossVfs& of(sqlite3_vfs* vfs) { return *static_cast<PowerLossVfs*>(vfs->pAppData); }
    static const sqlite3_io_methods kMethods;

    bool writeAllowed();
    void synced(const std::string& path);

    sqlite3_vfs* system_;
    sqlite3_vfs vfs_;
    long writesLeft_ = -1;  // -1: the power stays on
    bool cut_ = false;
    std::map<std::string, std::optional<std::string>> durable_;  // by path; nullopt: not on disk after a cut
};

}  // namespace toval::test
