/*
 * Times int and string reads and writes through PrefStore, and the same int work through plain
 * SQLite on a second connection to the same file. Each benchmark builds its own BenchStore, so it
 * starts on a new file and removes the folder when it ends. Nothing here creates the prefs table,
 * so the raw statements rely on the store having been opened first. Setup and seeding stay outside
 * the state loop and are not timed. main then pairs store benchmarks with their raw counterparts.
 */
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "platform/prefs/pref_store.h"
#include "support/ratio_report.h"

namespace toval {
namespace {

// A store file in a fresh temp folder, on the disk the temp folder lives on.
class BenchStore {
public:
    BenchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "toval-prefs-bench-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so it needs a writable string, and pattern holds
        // the real folder name only after this call.
        if (!mkdtemp(pattern.data())) std::abort();
        folder_ = pattern;
        PrefOpenResult result = PrefStore::open((folder_ / "prefs.sqlite").string(), DamagedPolicy::Refuse);
        // Stopping here on a failed open is what lets operator* and path() dereference store_
        // without a check.
        if (!result.store) std::abort();
        store_ = std::move(result.store);
    }
    ~BenchStore() {
        // Closes the store before its folder goes. Left to member destruction, it would close only
        // after this body, when the files were already removed.
        store_.reset();
        std::filesystem::remove_all(folder_);
    }
    PrefStore& operator*() { return *store_; }
    std::string path() const { return store_->path(); }

private:
    std::filesystem::path folder_;
    std::unique_ptr<PrefStore> store_;
};

void BM_WriteInt(benchmark::State& state) {
    BenchStore store;
    // Counts up so that each write changes the stored value: 1, 2, 3 and so on.
    std::int32_t i = 0;
    for (auto _ : state) {
        if (!(*store).setInt("best score", ++i)) state.SkipWithError((*store).lastError().c_str());
    }
}
BENCHMARK(BM_WriteInt)->Unit(benchmark::kMicrosecond);

void BM_ReadInt(benchmark::State& state) {
    BenchStore store;
    (*store).setInt("best score", 1234);
    for (auto _ : state) benchmark::DoNotOptimize((*store).getInt("best score"));
}
BENCHMARK(BM_ReadInt)->Unit(benchmark::kMicrosecond);

void BM_WriteString(benchmark::State& state) {
    BenchStore store;
    std::int32_t i = 0;
    // A new value each time: SQLite skips rewriting a page whose bytes would not change.
    for (auto _ : state) {
        if (!(*store).setString("player name", "Robin of Loxley, round " + std::to_string(++i))) {
            state.SkipWithError((*store).lastError().c_str());
        }
    }
}
BENCHMARK(BM_WriteString)->Unit(benchmark::kMicrosecond);

void BM_ReadString(benchmark::State& state) {
    BenchStore store;
    (*store).setString("player name", "Robin of Loxley, level 00");
    for (auto _ : state) benchmark::DoNotOptimize((*store).getString("player name"));
}
BENCHMARK(BM_ReadString)->Unit(benchmark::kMicrosecond);

// What durability costs: the store's write (BEGIN IMMEDIATE, upsert, COMMIT) on a second, plain connection
// to a store file, at synchronous = NORMAL (1, what the store uses) or FULL (2, an fsync per commit).
void BM_RawCommitBySynchronous(benchmark::State& state) {
    BenchStore store;
    sqlite3* db = nullptr;
    sqlite3_open(store.path().c_str(), &db);
    sqlite3_exec(db, ("PRAGMA synchronous = " + std::to_string(state.range(0))).c_str(), nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    // Prepared once, so the loop does not time SQL parsing. ?1 appears twice, so a single bind
    // supplies both the inserted and the updated value.
    sqlite3_prepare_v2(
        db, "INSERT INTO prefs (key, value) VALUES ('best score', ?1) ON CONFLICT (key) DO UPDATE SET value = ?1", -1,
        &upsert, nullptr);
    std::int32_t i = 0;
    for (auto _ : state) {
        // IMMEDIATE takes the write lock here rather than at the upsert.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_int(upsert, 1, ++i);
        sqlite3_step(upsert);
        // A stepped statement must be reset before it accepts the next round's bind.
        sqlite3_reset(upsert);
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) state.SkipWithError(sqlite3_errmsg(db));
    }
    // sqlite3_close refuses with SQLITE_BUSY while a statement is still unfinalized, so this comes
    // first.
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_RawCommitBySynchronous)->ArgName("synchronous")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The store against plain SQLite on a second connection to the same file, reading and writing the same key
// (the write: BEGIN IMMEDIATE, upsert, COMMIT at synchronous = NORMAL, as the store does).
class RawConnection {
public:
    explicit RawConnection(const std::string& path) {
        sqlite3_open(path.c_str(), &db_);
        sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &select_, nullptr);
        sqlite3_prepare_v2(db_,
                           "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = ?2",
                           -1, &upsert_, nullptr);
    }
    ~RawConnection() {
        sqlite3_finalize(select_);
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);
    }
    std::int32_t read(const char* key) {
        // SQLITE_STATIC makes SQLite keep the pointer instead of copying the text, so the key must
        // outlive its use by the statement. The callers pass string literals.
        sqlite3_bind_text(select_, 1, key, -1, SQLITE_STATIC);
        // A missing row reads as 0, the same as a stored 0. The column is taken before the reset,
        // which ends the row and the read transaction.
        const std::int32_t value = sqlite3_step(select_) == SQLITE_ROW ? sqlite3_column_int(select_, 0) : 0;
        sqlite3_reset(select_);
        return value;
    }
    void write(const char* key, std::int32_t value) {
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_text(upsert_, 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, value);
        sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

// A game frame's reads: the store's (kept values, the file asked once a frame) and plain SQLite's.
void BM_FrameReads(benchmark::State& state) {
    BenchStore store;
    (*store).setInt("Sound", 1);
    for (auto _ : state) {
        (*store).beginFrame();
        // One iteration is a whole frame of three reads, so the reported time is per frame.
        // BM_RawFrameReads does three as well to stay comparable.
        for (int i = 0; i < 3; ++i) benchmark::DoNotOptimize((*store).getInt("Sound"));
    }
}
BENCHMARK(BM_FrameReads)->Unit(benchmark::kMicrosecond);

void BM_RawFrameReads(benchmark::State& state) {
    BenchStore store;
    (*store).setInt("Sound", 1);
    // Declared after the store, so it is destroyed first and its connection is closed before the
    // folder is deleted.
    RawConnection raw(store.path());
    for (auto _ : state)
        for (int i = 0; i < 3; ++i) benchmark::DoNotOptimize(raw.read("Sound"));
}
BENCHMARK(BM_RawFrameReads)->Unit(benchmark::kMicrosecond);

void BM_RawReadInt(benchmark::State& state) {
    BenchStore store;
    (*store).setInt("best score", 1234);
    RawConnection raw(store.path());
    for (auto _ : state) benchmark::DoNotOptimize(raw.read("best score"));
}
BENCHMARK(BM_RawReadInt)->Unit(benchmark::kMicrosecond);

void BM_RawWriteInt(benchmark::State& state) {
    BenchStore store;
    RawConnection raw(store.path());
    std::int32_t i = 0;
    for (auto _ : state) raw.write("best score", ++i);
}
BENCHMARK(BM_RawWriteInt)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace toval

// Each entry is a label followed by the store's benchmark and the raw one. The names must match
// the registered functions exactly, so renaming a benchmark means changing it here too.
int main(int argc, char** argv) {
    return toval::runWithRatios(argc, argv,
                                {{"read", "BM_ReadInt", "BM_RawReadInt"},
                                 {"3 reads a frame", "BM_FrameReads", "BM_RawFrameReads"},
                                 {"write", "BM_WriteInt", "BM_RawWriteInt"}});
}
