#include "platform/prefs/pref_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <limits>
#include <system_error>
#include <utility>

#include <fmt/format.h>
#include <sqlite3.h>

#include "platform/prefs/store_files.h"
#include "platform/prefs/write_ahead_log.h"

namespace toval {

namespace fs = std::filesystem;

namespace {

// SQLite lays out each connection's page cache for 20 pages as it opens, writing into every one: some 90 KB,
// and as many pages touched for the first time at every start, for a store that reads a few pages. Without
// it, pages are taken as they are read. Set before SQLite's first use; once started, it keeps what it has.
void leaveOutBulkPageCache() {
    static const int configured = sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
    (void)configured;
}

constexpr int kBusyTimeoutMs = 2000;                 // as opened; the game waits far less once it plays (setLockWait)
constexpr std::int32_t kApplicationId = 0x544F564C;  // "TOVL" in the database header
constexpr int kSchemaVersion = 1;

// The CHECK keeps the table to what the API can read back, whatever tool wrote to the file.
std::string createSchemaSql() {
    // One transaction, so a process that dies midway cannot leave a table without its application
    // id, which diagnose() would call damaged. IF NOT EXISTS covers another process creating the
    // store after this one found the file empty.
    return fmt::format(
        "BEGIN IMMEDIATE;"
        "CREATE TABLE IF NOT EXISTS prefs ("
        "  key TEXT PRIMARY KEY NOT NULL,"
        "  value NOT NULL CHECK (typeof(value) = 'text' OR"
        "    (typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647))"
        ") WITHOUT ROWID;"
        "PRAGMA application_id = {};"
        "PRAGMA user_version = {};"
        "COMMIT;",
        kApplicationId, kSchemaVersion);
}

// When a query fails midway, `rows` keeps what was read before the failure.
struct Query {
    bool ok = true;
    bool damaged = false;  // the failure says the file is not a sound database
    std::string error;
    std::vector<std::string> rows;  // first column of each row, as text
};

Query query(sqlite3* db, const char* sql) {
    Query result;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            result.rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
    }
    // A failed prepare ends up here as well, with rc still holding its error and `stmt` null,
    // which sqlite3_finalize accepts.
    if (rc != SQLITE_DONE) {
        result.ok = false;
        // The low byte of an extended result code is its primary code: 267, a kind of
        // SQLITE_CORRUPT, gives 267 & 0xff = 11, SQLITE_CORRUPT itself.
        result.damaged = (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT;
        result.error = sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
    return result;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
}

// Damaged means the content is wrong, and lets open() move the file aside. Unusable means the file
// could not be judged or used, for example because it is locked or read-only, so it must stay
// where it is.
enum class Health { Sound, Empty, Damaged, Unusable };

struct Diagnosis {
    Health health;
    std::string reason;
};

Diagnosis failed(const Query& query) {
    std::string reason = query.error;
    if (!query.rows.empty()) reason = joined(query.rows) + "; " + reason;
    return {query.damaged ? Health::Damaged : Health::Unusable, reason};
}

// Reads only: nothing here may change a file that turns out not to be ours.
Diagnosis diagnose(sqlite3* db) {
    Query check = query(db, "PRAGMA quick_check(3)");
    std::erase(check.rows, "*** in database main ***");  // a heading, not a finding
    if (!check.ok) return failed(check);
    if (check.rows != std::vector<std::string>{"ok"}) {
        return {Health::Damaged, "the quick check found: " + joined(check.rows)};
    }
    const char* const sql[] = {
        "PRAGMA application_id",
        "PRAGMA user_version",
        "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name",
        "SELECT name FROM pragma_table_info('prefs') ORDER BY cid",
    };
    Query results[std::size(sql)];
    for (size_t i = 0; i < std::size(sql); ++i) {
        results[i] = query(db, sql[i]);
        if (!results[i].ok) return failed(results[i]);
    }
    const auto& [applicationId, version, tables, columns] = results;
    if (applicationId.rows.at(0) == "0" && tables.rows.empty()) return {Health::Empty, ""};
    if (applicationId.rows.at(0) != std::to_string(kApplicationId)) {
        if (tables.rows.empty()) return {Health::Damaged, "it is not a Toval preference store"};
        return {Health::Damaged, "it is not a Toval preference store; it holds tables " + joined(tables.rows)};
    }
    if (version.rows.at(0) != std::to_string(kSchemaVersion)) {
        return {Health::Damaged, "it has unknown store version " + version.rows.at(0)};
    }
    if (columns.rows != std::vector<std::string>{"key", "value"}) {
        return {Health::Damaged, "its prefs table has columns (" + joined(columns.rows) + ")"};
    }
    return {Health::Sound, ""};
}

constexpr std::string_view kCannotOpen = "cannot open preference store ";
constexpr std::string_view kUnreplayed = "unreplayed";

PrefOpenResult unusable(const std::string& path, const std::string& reason) {
    return {nullptr, fmt::format("{}{}: {}", kCannotOpen, path, reason), ""};
}

// Paths SQLite cannot make a store at, said plainly ("unable to open database file" names no cause).
std::string whyNoFileCanBeThere(const std::string& path) {
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(path, ec);
    if (link.type() == fs::file_type::not_found) return "";
    const fs::file_status target = fs::status(path, ec);
    if (target.type() == fs::file_type::directory) return "it is a folder";
    if (fs::is_symlink(link) && target.type() == fs::file_type::not_found) {
        return fmt::format("it is a link to {}, which does not exist", fs::read_symlink(path, ec).string());
    }
    if (target.type() != fs::file_type::regular) return "it is not a regular file";
    return "";
}

// Asked of the system rather than read from the mode bits, which do not bind every user.
std::optional<std::string> whyReadOnly(const std::string& path) {
    const fs::path folder = fs::path(path).has_parent_path() ? fs::path(path).parent_path() : fs::path(".");
    if (fs::exists(path) && faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return "the file is read-only";
    if (faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) != 0) {
        return fmt::format("its folder {} is read-only", folder.string());
    }
    return std::nullopt;
}

// A store SQLite may only read is opened without a log or index beside it ("immutable"), unless a log with
// writes in it is already there: that must be read, and SQLite may then rebuild the -shm index next to it.
std::string readOnlyUri(const std::string& path) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/-._~", c))
            uri += char(c);
        else
            uri += fmt::format("%{:02X}", c);
    }
    std::error_code ec;
    const bool logHoldsWrites = fs::file_size(path + "-wal", ec) > 0 && !ec;
    return uri + (logHoldsWrites ? "?mode=ro" : "?immutable=1");
}

// A database file of no bytes with a log of more than its header beside it.
bool emptyBesideALog(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > 0) return false;
    const std::uintmax_t logSize = fs::file_size(path + "-wal", ec);
    return !ec && logSize > 0;
}

// SQLite drops the frames of a log that will not replay and deletes the log at the next checkpoint, so a copy
// is kept first; a store that may not be changed keeps its log as it is. Returns what to tell the player: ""
// when the log replays whole, a report starting with kCannotOpen when the copy cannot be made.
std::string keepLogThatWillNotReplay(const std::string& path, bool readOnly) {
    const std::string wal = path + "-wal";
    const LogReplay replay = checkLogReplay(wal);
    if (replay.whole) return "";
    const std::string finding =
        fmt::format("its write-ahead log {} holds writes that will not be replayed ({})", wal, replay.why);
    if (readOnly) return fmt::format("preference store {}: {}; left it as it is", path, finding);
    const MoveAsideResult copy = copyAside(wal, kUnreplayed);
    if (!copy.error.empty()) return fmt::format("{}{}: {} and {}", kCannotOpen, path, finding, copy.error);
    std::string removed;
    for (const std::string& old : removeAllButLatestCopies(wal, kUnreplayed, kUnreplayedLogCopiesKept))
        removed += (removed.empty() ? "; removed the older copy " : ", ") + old;
    return fmt::format("preference store {}: {}; copied it to {}{}", path, finding, copy.movedTo, removed);
}

PrefValue columnValue(sqlite3_stmt* stmt, int column) {
    if (sqlite3_column_type(stmt, column) == SQLITE_INTEGER) {
        // The narrowing relies on the table's CHECK, which keeps integers within 32 bits.
        return static_cast<std::int32_t>(sqlite3_column_int64(stmt, column));
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    // The length comes from SQLite rather than from a terminator, so text with zero bytes in it
    // comes back whole.
    return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

}  // namespace

void PrefStore::CloseDb::operator()(sqlite3* db) const {
    // This form of close accepts a connection that still has statements and frees it once the last
    // of them is finalized.
    sqlite3_close_v2(db);
}

void PrefStore::FinalizeStmt::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

PrefStore::PrefStore(std::string path, Db db)
    : path_(std::move(path)), inMemory_(path_ == ":memory:"), db_(std::move(db)) {}

PrefStore::~PrefStore() = default;

PrefStore::Claim::~Claim() {
    if (fd >= 0) ::close(fd);
}

bool PrefStore::claimForOneGame() {
    lastError_.clear();
    if (inMemory_ || claim_.fd >= 0) return true;
    // flock(2), unlike SQLite's record locks, is its own: held by the open file, gone when the process is.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        lastError_ = fmt::format("preference store {}: cannot open it to claim it: {}", path_, std::strerror(errno));
        return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        lastError_ = errno == EWOULDBLOCK
                         ? fmt::format("preference store {}: another running game plays on it", path_)
                         : fmt::format("preference store {}: cannot claim it: {}", path_, std::strerror(errno));
        ::close(fd);
        return false;
    }
    claim_.fd = fd;
    return true;
}

PrefOpenResult PrefStore::open(const std::string& path, DamagedPolicy policy) {
    if (path.empty()) return unusable(path, "no path given");
    const bool inMemory = path == ":memory:";
    bool readOnly = false;
    std::string logNote;
    std::string oddNote;
    if (!inMemory) {
        const fs::path folder = fs::path(path).parent_path();
        std::error_code ec;
        if (!folder.empty()) fs::create_directories(folder, ec);
        if (ec) {
            return unusable(path, fmt::format("cannot create folder {}: {}", folder.string(), ec.message()));
        }
        if (const std::string why = whyNoFileCanBeThere(path); !why.empty()) return unusable(path, why);
        const std::optional<std::string> cannotWrite = whyReadOnly(path);
        if (cannotWrite && !fs::exists(path)) return unusable(path, *cannotWrite);
        readOnly = cannotWrite.has_value();
        if (!readOnly) {
            const OddSideFiles odd = moveOddSideFilesAside(path);
            if (!odd.error.empty()) return unusable(path, odd.error);
            if (!odd.moved.empty()) oddNote = fmt::format("preference store {}: {}", path, odd.moved);
        }
    }
    std::string rebuiltNote;
    if (!inMemory && !readOnly && emptyBesideALog(path)) {
        const LogRebuild rebuilt = rebuildFromLog(path, path + "-wal");
        const std::string finding =
            fmt::format("preference store {} was empty beside its write-ahead log {}-wal", path, path);
        if (rebuilt.pages > 0)
            rebuiltNote = fmt::format("{}: rebuilt it from the log's {} pages", finding, rebuilt.pages);
        if (!rebuilt.why.empty()) {
            // SQLite would take the empty file for a new store and delete the log.
            const std::string lacking = finding + ", and " + rebuilt.why;
            if (policy == DamagedPolicy::Refuse) return {nullptr, lacking + "; left them untouched", ""};
            const MoveAsideResult moved = moveAside(path);
            if (!moved.error.empty()) return {nullptr, lacking + "; " + moved.error, ""};
            PrefOpenResult fresh = open(path, DamagedPolicy::Refuse);
            fresh.message = fmt::format("{}; moved them to {}, {}", lacking, moved.movedTo,
                                        fresh.store ? "started a fresh store" : "then " + fresh.message);
            fresh.movedTo = moved.movedTo;
            return fresh;
        }
    }
    PrefOpenResult result = openChecked(path, policy, readOnly, logNote);
    for (const std::string& note : {logNote, rebuiltNote, oddNote})
        if (!note.empty()) result.message = note + (result.message.empty() ? "" : "; " + result.message);
    return result;
}

PrefOpenResult PrefStore::openChecked(const std::string& path, DamagedPolicy policy, bool readOnly,
                                      std::string& logNote) {
    const bool inMemory = path == ":memory:";
    const SideFilesPresent sideFilesBefore = inMemory ? SideFilesPresent{} : sideFilesPresent(path);

    leaveOutBulkPageCache();
    sqlite3* raw = nullptr;
    const int rc =
        readOnly ? sqlite3_open_v2(readOnlyUri(path).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                 : sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) return unusable(path, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    // Closing must not checkpoint a write-ahead log into a file we have not yet judged sound.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);

    if (!inMemory) {
        // Holding the write lock while the log is read keeps a frame that another process is writing at this
        // moment from passing for damage. Nothing is written: a log restarts only with a transaction's
        // frames.
        const bool locked = !readOnly && sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        logNote = keepLogThatWillNotReplay(path, readOnly);
        if (locked) sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
        if (logNote.starts_with(kCannotOpen)) return {nullptr, std::exchange(logNote, ""), ""};
    }

    // A store in memory is new and empty: nothing in it to check.
    const Diagnosis diagnosis = inMemory ? Diagnosis{Health::Empty, ""} : diagnose(raw);
    if (diagnosis.health == Health::Unusable) return unusable(path, diagnosis.reason);
    if (diagnosis.health == Health::Damaged) {
        db.reset();
        removeSideFilesAddedSince(path, sideFilesBefore);
        const std::string damage = fmt::format("preference store {} is damaged: {}", path, diagnosis.reason);
        if (policy == DamagedPolicy::Refuse) return {nullptr, damage + "; left it untouched", ""};
        const MoveAsideResult moved = moveAside(path);
        if (!moved.error.empty()) return {nullptr, damage + "; " + moved.error, ""};
        PrefOpenResult fresh = open(path, DamagedPolicy::Refuse);
        fresh.message = fresh.store ? fmt::format("{}; moved it to {} and started a fresh store", damage, moved.movedTo)
                                    : fmt::format("{}; moved it to {}, then {}", damage, moved.movedTo, fresh.message);
        fresh.movedTo = moved.movedTo;
        return fresh;
    }
    // The game needs a store it can write to; `toval prefs` can still read one it may not change.
    if (readOnly || sqlite3_db_readonly(raw, "main") == 1) {
        if (policy == DamagedPolicy::MoveAside || diagnosis.health == Health::Empty) {
            return unusable(path, whyReadOnly(path).value_or("the file is read-only"));
        }
    } else {
        // WAL with synchronous=NORMAL: a commit is in the log file (the OS's cache) before it returns, so it
        // survives the process dying; the log's checksums keep a power loss from leaving half a commit.
        if (!inMemory) {
            const Query mode = query(raw, "PRAGMA journal_mode = WAL");
            if (!mode.ok) return unusable(path, mode.error);
            if (mode.rows != std::vector<std::string>{"wal"}) {
                return unusable(path, "cannot use a write-ahead log");
            }
        }
        const Query setup = query(raw, "PRAGMA synchronous = NORMAL");
        if (!setup.ok) return unusable(path, setup.error);
        if (diagnosis.health == Health::Empty) {
            if (sqlite3_exec(raw, createSchemaSql().c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
                const std::string error = sqlite3_errmsg(raw);
                sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
                return unusable(path, "cannot create the store: " + error);
            }
        }
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    }

    std::unique_ptr<PrefStore> store(new PrefStore(path, std::move(db)));
    if (!store->prepareStatements()) return unusable(path, store->lastError_);
    return {std::move(store), "", ""};
}

std::string PrefStore::defaultPath() {
    // Relative XDG paths are invalid and to be ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && fs::path(dataHome).is_absolute()) {
        return (fs::path(dataHome) / "toval" / "prefs.sqlite").string();
    }
    const char* home = std::getenv("HOME");
    if (home && *home) return (fs::path(home) / ".local" / "share" / "toval" / "prefs.sqlite").string();
    // open() refuses an empty path with "no path given".
    return {};
}

bool PrefStore::prepareStatements() {
    const std::pair<Stmt*, const char*> statements[] = {
        {&select_, "SELECT value FROM prefs WHERE key = ?1"},
        {&selectAll_, "SELECT key, value FROM prefs ORDER BY key"},
        {&upsert_, "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = ?2"},
        {&deleteAll_, "DELETE FROM prefs"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&dataVersion_, "PRAGMA data_version"},
    };
    for (const auto& [stmt, sql] : statements) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
            fail("preparing its statements");
            return false;
        }
        stmt->reset(raw);
    }
    return true;
}

// Reads the connection's latest error, so it has to run straight after the failing call, before
// anything else uses the connection.
void PrefStore::fail(const char* doing) const {
    lastError_ = fmt::format("preference store {}: {} failed: {}", path_, doing, sqlite3_errmsg(db_.get()));
}

void PrefStore::dropKeptIfChanged() const {
    // No other connection reaches a store in memory.
    if (inMemory_) return;
    sqlite3_stmt* stmt = dataVersion_.get();
    const std::int64_t version = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
    sqlite3_reset(stmt);
    if (version != keptVersion_ || version < 0) {
        kept_.clear();
        ++revision_;
    }
    keptVersion_ = version;
}

void PrefStore::beginFrame() {
    inFrames_ = true;
    if (!kept_.empty()) dropKeptIfChanged();
}

std::optional<PrefValue> PrefStore::readFromFile(std::string_view key, bool& failed) const {
    sqlite3_stmt* stmt = select_.get();
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    std::optional<PrefValue> value;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        value = columnValue(stmt, 0);
    } else if (rc != SQLITE_DONE) {
        fail("reading");
        failed = true;
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return value;
}

const std::optional<PrefValue>* PrefStore::lookUp(std::string_view key) const {
    lastError_.clear();
    if (!inFrames_) dropKeptIfChanged();
    if (auto it = kept_.find(key); it != kept_.end()) return &it->second;
    bool failed = false;
    std::optional<PrefValue> value = readFromFile(key, failed);
    if (failed) return nullptr;
    return &kept_.insert_or_assign(std::string(key), std::move(value)).first->second;
}

std::optional<PrefValue> PrefStore::find(std::string_view key) const {
    const std::optional<PrefValue>* value = lookUp(key);
    return value ? *value : std::nullopt;
}

std::int32_t PrefStore::getInt(std::string_view key) const {
    const std::optional<PrefValue>* value = lookUp(key);
    const auto* number = value && *value ? std::get_if<std::int32_t>(&**value) : nullptr;
    return number ? *number : 0;
}

std::string PrefStore::getString(std::string_view key) const {
    const std::optional<PrefValue>* value = lookUp(key);
    const auto* text = value && *value ? std::get_if<std::string>(&**value) : nullptr;
    return text ? *text : std::string();
}

std::vector<PrefEntry> PrefStore::list() const {
    lastError_.clear();
    sqlite3_stmt* stmt = selectAll_.get();
    std::vector<PrefEntry> entries;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        entries.push_back({std::string(key, static_cast<size_t>(sqlite3_column_bytes(stmt, 0))), columnValue(stmt, 1)});
    }
    if (rc != SQLITE_DONE) fail("listing");
    sqlite3_reset(stmt);
    return entries;
}

bool PrefStore::setInt(const std::string& key, std::int32_t value) {
    sqlite3_bind_text(upsert_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_.get(), 2, value);
    return keep(key, write(upsert_.get()), value);
}

bool PrefStore::setString(const std::string& key, const std::string& value) {
    sqlite3_bind_text(upsert_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert_.get(), 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    return keep(key, write(upsert_.get()), value);
}

bool PrefStore::deleteAll() {
    kept_.clear();
    ++revision_;
    return write(deleteAll_.get());
}

void PrefStore::setLockWait(std::chrono::milliseconds wait) {
    sqlite3_busy_timeout(db_.get(), static_cast<int>(wait.count()));
}

GroupOutcome PrefStore::writeGroup(const std::function<bool(PrefGroup&)>& writes) {
    lastError_.clear();
    PrefGroup group(*this);
    const bool begun = run(begin_.get());
    const bool wanted = begun && writes(group);
    if (begun && !group.failed_ && !wanted) {
        rollBack();
        return GroupOutcome::Declined;
    }
    if (!begun || group.failed_ || !run(commit_.get())) {
        rollBack();
        // The file is as it was, and what is kept may no longer say what that is.
        kept_.clear();
        ++revision_;
        told();
        return GroupOutcome::Failed;
    }
    for (auto& [key, value] : group.written_) kept_.insert_or_assign(key, std::move(value));
    ++revision_;
    return GroupOutcome::Stored;
}

std::optional<PrefValue> PrefGroup::read(std::string_view key) {
    if (auto it = written_.find(key); it != written_.end()) return it->second;
    if (failed_) return std::nullopt;
    return store_.readFromFile(key, failed_);
}

void PrefGroup::write(const std::string& key, PrefValue value) {
    if (failed_) return;
    sqlite3_stmt* stmt = store_.upsert_.get();
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const auto* number = std::get_if<std::int32_t>(&value))
        sqlite3_bind_int(stmt, 2, *number);
    else
        sqlite3_bind_text(stmt, 2, std::get<std::string>(value).data(),
                          static_cast<int>(std::get<std::string>(value).size()), SQLITE_STATIC);
    failed_ = !store_.run(stmt);
    sqlite3_clear_bindings(stmt);
    if (!failed_) written_.insert_or_assign(key, std::move(value));
}

void PrefStore::rollBack() {
    if (sqlite3_get_autocommit(db_.get())) return;
    // Stepped directly: the error to report is the one before, not the rollback's.
    sqlite3_step(rollback_.get());
    sqlite3_reset(rollback_.get());
}

bool PrefStore::keep(const std::string& key, bool written, PrefValue value) {
    ++revision_;
    // A failed write left the file as it was, and what is kept may no longer say what that is.
    if (written)
        kept_.insert_or_assign(key, std::move(value));
    else
        kept_.clear();
    return written;
}

bool PrefStore::run(sqlite3_stmt* stmt) {
    if (beforeEachWrite_ && stmt != begin_.get()) beforeEachWrite_();
    const bool done = sqlite3_step(stmt) == SQLITE_DONE;
    if (!done) fail("writing");
    sqlite3_reset(stmt);
    return done;
}

bool PrefStore::write(sqlite3_stmt* change) {
    lastError_.clear();
    const bool written = run(begin_.get()) && run(change) && run(commit_.get());
    if (!written) rollBack();
    sqlite3_clear_bindings(change);
    return written || told();
}

}  // namespace toval
