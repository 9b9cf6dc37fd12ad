#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>
#ifdef __EMSCRIPTEN__
#include <map>
#endif

struct sqlite3;
struct sqlite3_stmt;

namespace toval {

class PrefStore;

// What open() does with a file that is not a sound preference store.
enum class DamagedPolicy {
    MoveAside,  // rename it (and its -wal/-shm/-journal files) to an unused name beside it, start fresh
    Refuse,     // leave it exactly as it is and fail
};

// A stored value: keys hold either a 32-bit integer or a UTF-8 string.
using PrefValue = std::variant<std::int32_t, std::string>;

struct PrefEntry {
    std::string key;
    PrefValue value;
};

struct PrefOpenResult {
    std::unique_ptr<PrefStore> store;  // the open store; null when none could be opened
    // Empty on a clean open; otherwise what went wrong and what was done, naming the paths.
    std::string message;
    std::string movedTo;  // where a damaged file was moved (MoveAside), else empty
};

// The values a group of writes reads and changes, inside the group's transaction: reads come fresh from the
// file (or from the group's own writes), so no other connection's write is lost between the read and the
// write.
class PrefGroup {
public:
    std::int32_t getInt(std::string_view key);
    std::string getString(std::string_view key);
    void setInt(const std::string& key, std::int32_t value);
    void setString(const std::string& key, const std::string& value);
    // Adds `amount` to the integer under `key` and returns the sum, held to the 32-bit range.
    std::int32_t addInt(const std::string& key, std::int64_t amount);

private:
    friend class PrefStore;
    explicit PrefGroup(PrefStore& store) : store_(store) {}
    std::optional<PrefValue> read(std::string_view key);
    void write(const std::string& key, PrefValue value);

    PrefStore& store_;
    std::map<std::string, PrefValue, std::less<>> written_;
    bool failed_ = false;
};

enum class GroupOutcome {
    Stored,    // every write of the group is in the file
    Declined,  // the group chose to write nothing (a price not met, a gift already given)
    Failed,    // nothing of it is in the file; lastError() says why
};

// The game's lasting key-value store: one SQLite file in WAL mode (in the browser, one item of the page's
// local storage: platform/web/browser_pref_store.cpp). A write that returned true survives the
// process being killed at any moment; a power loss may lose the last writes but never damages the file.
// Keys are case-sensitive. Use one PrefStore from one thread; other processes may use the same file.
// What has been read or written is kept, and a write by another connection drops it: until the game's first
// frame every read asks SQLite whether the file changed, from then on the frame's start asks (beginFrame).
class PrefStore {
public:
    // Opens or creates the store at `path` (":memory:" for one that lasts as long as the object), creating
    // missing parent folders. A file that is not a database, fails the quick check or holds another schema is
    // handled by `policy`; the damaged file and its log are never changed or deleted (SQLite may rebuild the
    // -shm index beside them, as any reader does). A write-ahead log that would not replay whole is first
    // copied to "<path>-wal.unreplayed-..." and `message` says so beside an open store. A store the process
    // may not change (read-only file or folder) gives no store under MoveAside and a read-only one under
    // Refuse, with nothing written beside it either way.
    static PrefOpenResult open(const std::string& path, DamagedPolicy policy);

    // $XDG_DATA_HOME/toval/prefs.sqlite, else $HOME/.local/share/toval/prefs.sqlite; "" when neither is set.
    static std::string defaultPath();

    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // Reads give 0 / "" for a key never written or holding the other type.
    std::int32_t getInt(std::string_view key) const;
    std::string getString(std::string_view key) const;
    // The stored value of `key` with its type; nullopt when never written.
    std::optional<PrefValue> find(std::string_view key) const;
    // Every entry, sorted by key bytes.
    std::vector<PrefEntry> list() const;

    // Writes replace the key's value and type. False when the write failed (disk full, read-only, locked for
    // too long); the stored data is then as it was before the call and lastError() says why.
    bool setInt(const std::string& key, std::int32_t value);
    bool setString(const std::string& key, const std::string& value);
    bool deleteAll();
    // Runs `writes` in one transaction: all of its writes are stored or none. It returns false to write nothing.
    GroupOutcome writeGroup(const std::function<bool(PrefGroup&)>& writes);

    // Makes this process the one running game on the store for as long as the store is open, however the
    // process ends: false, with lastError() saying why, when another one already is. Other connections (the
    // `toval prefs` command) still read and write. A store in memory belongs to its process alone.
    bool claimForOneGame();

    // Called with lastError() after every write or group that failed.
    void onWriteFailed(std::function<void(const std::string& error)> tell) { onWriteFailed_ = std::move(tell); }
    // How long a write waits for another connection's lock before it fails (2 s as opened).
    void setLockWait(std::chrono::milliseconds wait);
    // Called before each step that writes to the file: a test build stops the process there.
    static void setBeforeEachWrite(void (*hook)()) { beforeEachWrite_ = hook; }

    // A frame of the game starts: what other connections wrote since the last frame shows from now on, and the
    // frame's reads come from what is kept without asking SQLite.
    void beginFrame();

    // Grows whenever a read may give something else than before (a write here, another connection's seen at
    // a frame's start), so that a script can read again only then.
    std::uint64_t revision() const { return revision_; }

    // Why the last call failed, naming the file; empty when it succeeded.
    const std::string& lastError() const { return lastError_; }
    const std::string& path() const { return path_; }

private:
    friend class PrefGroup;
    // Reports a failed write or group to whoever listens; returns false.
    bool told();

    std::function<void(const std::string&)> onWriteFailed_;
    static inline void (*beforeEachWrite_)() = nullptr;
    mutable std::uint64_t revision_ = 0;

#ifndef __EMSCRIPTEN__
    struct CloseDb {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStmt {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Db = std::unique_ptr<sqlite3, CloseDb>;
    using Stmt = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;

    PrefStore(std::string path, Db db);
    // `logNote` gets what was done with a write-ahead log that would not replay whole.
    static PrefOpenResult openChecked(const std::string& path, DamagedPolicy policy, bool readOnly,
                                      std::string& logNote);
    bool prepareStatements();
    // Forgets what is kept when another connection has changed the file since the last read.
    void dropKeptIfChanged() const;
    // The kept value of `key`, read from the file first when not kept; null when that read failed.
    const std::optional<PrefValue>* lookUp(std::string_view key) const;
    // What the file holds for `key` (nullopt: nothing); a failed read sets `failed` and lastError().
    std::optional<PrefValue> readFromFile(std::string_view key, bool& failed) const;
    bool run(sqlite3_stmt* stmt);
    bool write(sqlite3_stmt* change);
    // Keeps what a write of `key` stored; returns `written`.
    bool keep(const std::string& key, bool written, PrefValue value);
    void fail(const char* doing) const;
    void rollBack();

    // The lock claimForOneGame holds. Declared before the connection so that it closes after it: closing any
    // descriptor of a file drops every record lock the process holds on it, SQLite's among them.
    struct Claim {
        int fd = -1;
        ~Claim();
    };

    std::string path_;
    bool inMemory_;
    Claim claim_;
    Db db_;  // declared before the statements so that they are finalized first
    Stmt select_;
    Stmt selectAll_;
    Stmt upsert_;
    Stmt deleteAll_;
    Stmt begin_;
    Stmt commit_;
    Stmt rollback_;
    Stmt dataVersion_;
    mutable std::string lastError_;
    // What each key read or written holds (nullopt: never written), as of data version keptVersion_.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    mutable std::unordered_map<std::string, std::optional<PrefValue>, KeyHash, std::equal_to<>> kept_;
    mutable std::int64_t keptVersion_ = -1;
    bool inFrames_ = false;  // beginFrame asks whether the file changed, not each read
#else
    // The whole store is one JSON object in one item of the page's local storage, rewritten whole by each
    // write: the browser sets an item all or not at all, and keeps it whatever becomes of the page.
    PrefStore(std::string path, std::map<std::string, PrefValue, std::less<>> entries);
    // Writes `entries` to the page's storage (not for a store in memory); false with lastError() set.
    bool save(const std::map<std::string, PrefValue, std::less<>>& entries);
    bool set(const std::string& key, PrefValue value);

    std::string path_;  // the item's name, or ":memory:"
    bool inMemory_;
    std::map<std::string, PrefValue, std::less<>> entries_;
    int changesSeen_ = 0;  // another tab's writes, as of the last frame
    mutable std::string lastError_;
#endif
};

}  // namespace toval
