/*
 * Stands between SQLite and the system's file layer and keeps, by path, the bytes each named file
 * would still have if the power went. Opening a file records what was there before. Syncs and
 * deletes bring that record up to date, and writes and truncates go straight to the real file
 * until the countdown cuts them off. After the cut, changes fail while reads and locks still pass
 * through, so SQLite can close its connections in an orderly way. Only then may the record be
 * written back over the real files.
 */
#include "platform/prefs/power_loss_vfs.h"

#include <filesystem>
#include <fstream>

namespace toval::test {

namespace {

// Opening at the end makes tellg give the size. A missing file gives nullopt and an empty one an
// empty string. The difference matters later, since the first is removed on restore and the second
// is written back with no bytes.
std::optional<std::string> bytesOnDisk(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    std::string bytes(static_cast<size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

}  // namespace

// Our part of an open file; the system's file follows it in the same allocation.
struct PowerLossVfs::File {
    // Must stay the first member: SQLite passes a pointer to this base, and of() casts it straight
    // back to File.
    sqlite3_file base;
    PowerLossVfs* owner;
    std::string* path;  // null for SQLite's nameless temporary files
    sqlite3_file* system() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    static File& of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }
    static sqlite3_file* system(sqlite3_file* file) { return of(file).system(); }
};

// The entries are matched by position with the members of sqlite3_io_methods, so their order must
// not change. The two null entries at the end belong to version 3, which SQLite does not call on a
// version 2 table.
const sqlite3_io_methods PowerLossVfs::kMethods = {
    2,  // up to the shared-memory calls, which a write-ahead log needs
    [](sqlite3_file* file) {
        File& self = File::of(file);
        const int rc = self.system()->pMethods->xClose(self.system());
        delete self.path;
        return rc;
    },
    [](sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
        return File::system(file)->pMethods->xRead(File::system(file), out, amount, offset);
    },
    [](sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        File& self = File::of(file);
        // Refused before the system is asked, so the write that meets the cut leaves none of its
        // bytes in the file.
        if (!self.owner->writeAllowed()) return SQLITE_IOERR_WRITE;
        return self.system()->pMethods->xWrite(self.system(), data, amount, offset);
    },
    [](sqlite3_file* file, sqlite3_int64 size) {
        File& self = File::of(file);
        // A truncate counts down the same counter as a write, so the cut can also fall on one.
        if (!self.owner->writeAllowed()) return SQLITE_IOERR_TRUNCATE;
        return self.system()->pMethods->xTruncate(self.system(), size);
    },
    // A sync makes the file's bytes durable; the real fsync is left out, the copy stands for the disk.
    [](sqlite3_file* file, int) {
        File& self = File::of(file);
        // Syncs do not use up the countdown; they fail only once a write or truncate has set off
        // the cut.
        if (self.owner->cut_) return SQLITE_IOERR_FSYNC;
        if (self.path) self.owner->synced(*self.path);
        return SQLITE_OK;
    },
    [](sqlite3_file* file, sqlite3_int64* size) {
        return File::system(file)->pMethods->xFileSize(File::system(file), size);
    },
    [](sqlite3_file* file, int lock) { return File::system(file)->pMethods->xLock(File::system(file), lock); },
    [](sqlite3_file* file, int lock) { return File::system(file)->pMethods->xUnlock(File::system(file), lock); },
    [](sqlite3_file* file, int* out) {
        return File::system(file)->pMethods->xCheckReservedLock(File::system(file), out);
    },
    [](sqlite3_file* file, int op, void* arg) {
        return File::system(file)->pMethods->xFileControl(File::system(file), op, arg);
    },
    [](sqlite3_file* file) { return File::system(file)->pMethods->xSectorSize(File::system(file)); },
    [](sqlite3_file* file) { return File::system(file)->pMethods->xDeviceCharacteristics(File::system(file)); },
    [](sqlite3_file* file, int region, int size, int extend, void volatile** out) {
        return File::system(file)->pMethods->xShmMap(File::system(file), region, size, extend, out);
    },
    [](sqlite3_file* file, int offset, int n, int flags) {
        return File::system(file)->pMethods->xShmLock(File::system(file), offset, n, flags);
    },
    [](sqlite3_file* file) { File::system(file)->pMethods->xShmBarrier(File::system(file)); },
    [](sqlite3_file* file, int deleteFlag) {
        return File::system(file)->pMethods->xShmUnmap(File::system(file), deleteFlag);
    },
    nullptr,
    nullptr,
};

// system_ is declared before vfs_ and so is set when the copy is made. Functions not replaced
// below stay the system's. The copy's pAppData points here, so forwarded calls pass system_, which
// still has its own.
PowerLossVfs::PowerLossVfs() : system_(sqlite3_vfs_find(nullptr)), vfs_(*system_) {
    vfs_.zName = "toval-power-loss";
    vfs_.pAppData = this;
    // SQLite allocates this many bytes for each open file, which makes room for File and the
    // system's part behind it.
    vfs_.szOsFile = int(sizeof(File)) + system_->szOsFile;
    vfs_.xOpen = open;
    vfs_.xDelete = remove;
    vfs_.xAccess = access;
    vfs_.xFullPathname = fullPathname;
    sqlite3_vfs_register(&vfs_, 1);
}

PowerLossVfs::~PowerLossVfs() {
    sqlite3_vfs_unregister(&vfs_);
}

// With 2 set, the first call leaves 1, the second leaves 0 and the third cuts the power. The
// counter then stays at 0, so later calls are refused too. At -1 neither test applies.
bool PowerLossVfs::writeAllowed() {
    if (writesLeft_ == 0) cut_ = true;
    if (writesLeft_ > 0) --writesLeft_;
    return !cut_;
}

void PowerLossVfs::synced(const std::string& path) {
    durable_[path] = bytesOnDisk(path);
    if (onSync) onSync();
}

void PowerLossVfs::restoreDurableFiles() {
    namespace fs = std::filesystem;
    for (const auto& [path, bytes] : durable_) {
        std::error_code ec;
        if (bytes) {
            std::ofstream(path, std::ios::binary | std::ios::trunc) << *bytes;
        } else {
            fs::remove(path, ec);
        }
        fs::remove(path + "-shm", ec);
    }
}

// The record has to be made before the system's open, which may create the file. A new file is
// then recorded as absent, and restoring removes it unless it was synced in between.
int PowerLossVfs::open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    PowerLossVfs& self = of(vfs);
    File& ours = File::of(file);
    // SQLite closes a file only if its pMethods is set, so this stays null until the system's open
    // has succeeded.
    ours.base.pMethods = nullptr;
    ours.owner = &self;
    ours.path = nullptr;
    // What was there before the first open is on the disk already.
    if (name && !self.durable_.contains(name)) self.durable_[name] = bytesOnDisk(name);
    const int rc = self.system_->xOpen(self.system_, name, ours.system(), flags, outFlags);
    if (rc != SQLITE_OK || !ours.system()->pMethods) return rc;
    if (name) ours.path = new std::string(name);
    ours.base.pMethods = &kMethods;
    return SQLITE_OK;
}

// A successful delete counts as durable at once, whatever syncDir says, so restoring will not
// bring the file back. A failed one leaves the record alone.
int PowerLossVfs::remove(sqlite3_vfs* vfs, const char* name, int syncDir) {
    PowerLossVfs& self = of(vfs);
    if (self.cut_) return SQLITE_IOERR_DELETE;
    const int rc = self.system_->xDelete(self.system_, name, syncDir);
    if (rc == SQLITE_OK) self.durable_[name] = std::nullopt;
    return rc;
}

int PowerLossVfs::access(sqlite3_vfs* vfs, const char* name, int flags, int* result) {
    return of(vfs).system_->xAccess(of(vfs).system_, name, flags, result);
}

int PowerLossVfs::fullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return of(vfs).system_->xFullPathname(of(vfs).system_, name, size, out);
}

}  // namespace toval::test
