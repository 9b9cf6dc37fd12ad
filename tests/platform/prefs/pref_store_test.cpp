/*
 * Checks the preference store on real files: what it reads back, how it treats damaged or
 * unopenable files, how two connections see each other's writes, and what it does with a
 * write-ahead log it cannot replay. Most tests prepare a file, open it under one or both policies,
 * compare the report and the bytes on disk, then open it again to see that the result lasts.
 * Stores are closed by leaving a block before the file is looked at or reopened. Where a log must
 * be left behind, a child process exits without closing. Tables of cases drive the parameterised
 * tests.
 */
#include "platform/prefs/pref_store.h"

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fmt/chrono.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/prefs/store_files.h"
#include "platform/prefs/store_test_files.h"

namespace toval {
namespace {

using test::TempFolder;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The store of a clean open; the test fails with the report otherwise.
PrefStore& opened(PrefOpenResult& result) {
    // A store can come with a message, for instance after something was moved aside, so both are
    // checked. Throwing lets the helper be used inside an expression. The reference points into
    // `result`, which has to outlive it.
    if (!result.store || !result.message.empty()) throw std::runtime_error("open failed: " + result.message);
    return *result.store;
}

// The key is read back through both getters. The one of the other type is expected to give 0 or an
// empty string, just as for a missing key, so only wantFound tells a stored zero from nothing
// stored.
struct ReadCase {
    const char* name;
    std::vector<std::pair<std::string, PrefValue>> writes;  // in order
    std::string key;                                        // the key read back
    std::int32_t wantInt;
    std::string wantString;
    bool wantFound;
};

// GoogleTest finds this by the argument's type and uses it to name the case in a failure, in place
// of a dump of the struct's bytes.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

// The text with a NUL inside is built with its length of 5, since a plain literal would end at the
// NUL and the case would test only the letter before it.
const ReadCase kReadCases[] = {
    {"NeverWritten", {}, "score", 0, "", false},
    {"Int", {{"score", 42}}, "score", 42, "", true},
    {"ZeroIsStored", {{"score", 0}}, "score", 0, "", true},
    {"IntMin",
     {{"score", std::numeric_limits<std::int32_t>::min()}},
     "score",
     std::numeric_limits<std::int32_t>::min(),
     "",
     true},
    {"IntMax",
     {{"score", std::numeric_limits<std::int32_t>::max()}},
     "score",
     std::numeric_limits<std::int32_t>::max(),
     "",
     true},
    {"String", {{"name", "Robin"}}, "name", 0, "Robin", true},
    {"DigitsStoredAsStringStayAString", {{"score", "42"}}, "score", 0, "42", true},
    {"EmptyStringIsStored", {{"name", ""}}, "name", 0, "", true},
    {"Utf8String", {{"name", "Ström ✓ 弓"}}, "name", 0, "Ström ✓ 弓", true},
    {"StringWithNulAndNewline", {{"note", std::string("a\0b\nc", 5)}}, "note", 0, std::string("a\0b\nc", 5), true},
    {"Utf8Key", {{"höchster Wert", 9}}, "höchster Wert", 9, "", true},
    {"EmptyKey", {{"", 7}}, "", 7, "", true},
    {"KeysAreCaseSensitive", {{"Level", 3}}, "level", 0, "", false},
    {"LastWriteWins", {{"score", 1}, {"score", 2}}, "score", 2, "", true},
    {"StringReplacesInt", {{"k", 5}, {"k", "five"}}, "k", 0, "five", true},
    {"IntReplacesString", {{"k", "five"}, {"k", 5}}, "k", 5, "", true},
    {"OtherKeysDoNotLeak", {{"a", 1}, {"c", "x"}}, "b", 0, "", false},
};

class StoreReads : public ::testing::TestWithParam<ReadCase> {
protected:
    // Run on the store that wrote the values and again on a reopened one. A missing key or a value
    // of the other type is an ordinary answer, so lastError must stay empty after these reads.
    static void expectReads(const PrefStore& store, const ReadCase& c) {
        EXPECT_EQ(store.getInt(c.key), c.wantInt);
        EXPECT_EQ(store.getString(c.key), c.wantString);
        EXPECT_EQ(store.find(c.key).has_value(), c.wantFound);
        EXPECT_EQ(store.lastError(), "");
    }

    TempFolder folder_;
};

TEST_P(StoreReads, GiveWhatWasWrittenBeforeAndAfterReopening) {
    const ReadCase& c = GetParam();
    const std::string path = folder_.file("prefs.sqlite");
    {
        // This store is closed at the end of the block, so the second round of reads comes from a
        // new connection and cannot be answered from values the first one kept in memory.
        PrefOpenResult result = PrefStore::open(path, DamagedPolicy::Refuse);
        PrefStore& store = opened(result);
        for (const auto& [key, value] : c.writes) {
            // The stored type follows the variant's alternative, not the look of the text: the
            // string "42" goes through setString and must not come back as a number.
            const bool written = std::holds_alternative<std::int32_t>(value)
                                     ? store.setInt(key, std::get<std::int32_t>(value))
                                     : store.setString(key, std::get<std::string>(value));
            ASSERT_TRUE(written) << store.lastError();
        }
        SCOPED_TRACE("as written");
        expectReads(store, c);
    }
    PrefOpenResult reopened = PrefStore::open(path, DamagedPolicy::Refuse);
    SCOPED_TRACE("after reopening");
    expectReads(opened(reopened), c);
}

// GoogleTest puts these names into the test names, so each must be unique and made of letters,
// digits or underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, StoreReads, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Byte order puts capitals before small letters and a shorter key before a longer one that starts
// with it: B (0x42), a (0x61), ab, b. Five writes give four entries because "a" is written twice.
TEST(PrefStore, ListsEveryEntryWithItsTypeInKeyByteOrder) {
    PrefOpenResult result = PrefStore::open(":memory:", DamagedPolicy::Refuse);
    PrefStore& store = opened(result);
    ASSERT_TRUE(store.setInt("b", 1));
    ASSERT_TRUE(store.setString("a", "x"));
    ASSERT_TRUE(store.setInt("B", -2));
    ASSERT_TRUE(store.setString("ab", ""));
    ASSERT_TRUE(store.setInt("a", 5));  // a key holds one value, of the last type written

    const std::vector<PrefEntry> entries = store.list();
    ASSERT_EQ(entries.size(), 4u);
    const std::vector<std::pair<std::string, PrefValue>> want = {{"B", -2}, {"a", 5}, {"ab", std::string()}, {"b", 1}};
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(entries[i].key, want[i].first);
        EXPECT_EQ(entries[i].value, want[i].second) << entries[i].key;
    }
}

TEST(PrefStore, DeleteAllEmptiesTheStoreForGood) {
    TempFolder folder;
    const std::string path = folder.file("prefs.sqlite");
    {
        PrefOpenResult result = PrefStore::open(path, DamagedPolicy::Refuse);
        PrefStore& store = opened(result);
        ASSERT_TRUE(store.setInt("score", 3));
        ASSERT_TRUE(store.setString("name", "Robin"));
        ASSERT_TRUE(store.deleteAll());
        EXPECT_TRUE(store.list().empty());
        EXPECT_EQ(store.getInt("score"), 0);
        // Written after the wipe to show that the store is still usable. On reopening it must be
        // the only entry, which proves both that the wipe reached the file and that it did not
        // take later writes with it.
        ASSERT_TRUE(store.setInt("after", 1));
    }
    PrefOpenResult reopened = PrefStore::open(path, DamagedPolicy::Refuse);
    const std::vector<PrefEntry> entries = opened(reopened).list();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, "after");
}

TEST(PrefStore, NewStoreCreatesItsFolders) {
    TempFolder folder;
    // None of the three folders below the temporary one exists yet, so the open has to create the
    // whole chain before SQLite can create the file.
    const std::string path = folder.file("a/b/toval/prefs.sqlite");
    PrefOpenResult result = PrefStore::open(path, DamagedPolicy::MoveAside);
    ASSERT_TRUE(opened(result).setInt("score", 1));
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
}

TEST(PrefStore, MemoryStoreWorksWithoutAFile) {
    PrefOpenResult result = PrefStore::open(":memory:", DamagedPolicy::MoveAside);
    PrefStore& store = opened(result);
    ASSERT_TRUE(store.setString("name", "Robin"));
    EXPECT_EQ(store.getString("name"), "Robin");
    // SQLite gives this name a meaning of its own. If the store treated it as a path, a file of
    // that name would turn up in the working directory.
    EXPECT_FALSE(std::filesystem::exists(":memory:"));
}

// A plain file stands where a folder is needed, so creating the folder fails. That is not damage
// to a store: both policies must give the same report, and MoveAside must not move the blocking
// file away.
TEST(PrefStore, UnopenablePathIsReportedWithoutAStore) {
    TempFolder folder;
    test::writeBytes(folder.file("blocker"), "a file, not a folder");
    const std::string path = folder.file("blocker/prefs.sqlite");
    for (DamagedPolicy policy : {DamagedPolicy::MoveAside, DamagedPolicy::Refuse}) {
        const PrefOpenResult result = PrefStore::open(path, policy);
        EXPECT_FALSE(result.store);
        EXPECT_THAT(result.message, HasSubstr("cannot open preference store " + path));
        EXPECT_THAT(result.message, HasSubstr("cannot create folder"));
    }
    EXPECT_EQ(test::readBytes(folder.file("blocker")), "a file, not a folder");
    EXPECT_FALSE(PrefStore::open("", DamagedPolicy::MoveAside).store);
}

// Sets or unsets one environment variable for the life of the object.
class ScopedEnv {
public:
    // The old value is copied into a string because setenv may invalidate the pointer getenv gave.
    // A null `value` unsets the variable. The environment belongs to the whole process, so no
    // other thread should be using it meanwhile.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // A variable that was not set before is unset again, not left behind as an empty one.
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

// XDG_DATA_HOME counts only when it is an absolute path. Unset, empty or relative, it gives way to
// .local/share under HOME.
TEST(PrefStore, DefaultPathFollowsXdgThenHome) {
    struct Case {
        const char* dataHome;
        const char* home;
        const char* want;
    };
    const Case cases[] = {
        {"/data/x", "/home/u", "/data/x/toval/prefs.sqlite"},
        {nullptr, "/home/u", "/home/u/.local/share/toval/prefs.sqlite"},
        {"", "/home/u", "/home/u/.local/share/toval/prefs.sqlite"},
        {"relative/dir", "/home/u", "/home/u/.local/share/toval/prefs.sqlite"},
        {"/data/x", nullptr, "/data/x/toval/prefs.sqlite"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        // Both variables get their old values back at the end of each turn, so no case sees the
        // settings of the one before.
        ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(PrefStore::defaultPath(), c.want)
            << "XDG_DATA_HOME=" << (c.dataHome ? c.dataHome : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

// 300 entries of 200 bytes hold 60,000 bytes of values, about 15 pages of 4096, which gives the
// damage cases pages to cut or overwrite. The store closes on return, so the callers find the data
// in the main file and not in a log.
void makeRealStore(const std::string& path, int entries) {
    PrefOpenResult result = PrefStore::open(path, DamagedPolicy::Refuse);
    PrefStore& store = opened(result);
    for (int i = 0; i < entries; ++i) ASSERT_TRUE(store.setString(fmt::format("key-{:04}", i), std::string(200, 'v')));
}

// `make` leaves a file at the path that is no usable store, and `reason` is the part of the report
// that tells this kind of damage from the others.
struct DamageCase {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* reason;  // part of the report
};

void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

// The cases go from files SQLite itself rejects to sound databases that are not this store's. For
// the latter only the store's own checks of schema, columns and version can object.
const DamageCase kDamageCases[] = {
    {"Garbage",
     [](const std::string& path) {
         std::string bytes;
         while (bytes.size() < 4096) bytes += "these bytes are no database ";
         test::writeBytes(path, bytes);
     },
     "file is not a database"},
    {"TruncatedRealStore",
     [](const std::string& path) {
         makeRealStore(path, 300);
         const std::string bytes = test::readBytes(path);
         ASSERT_GT(bytes.size(), 8 * 4096u) << "the store should span many pages";
         // Half the file keeps a valid first page, so it still looks like a database, but its tree
         // points to pages past the end.
         test::writeBytes(path, bytes.substr(0, bytes.size() / 2));
     },
     "malformed"},
    {"CorruptDataPage",
     [](const std::string& path) {
         makeRealStore(path, 300);
         std::string bytes = test::readBytes(path);
         ASSERT_GT(bytes.size(), 8 * 4096u) << "the store should span many pages";
         // Offset 5 * 4096 is where the sixth page starts. SQLite counts pages from 1, hence "Page
         // 6" in the expected report.
         bytes.replace(5 * 4096, 4096, 4096, 'x');
         test::writeBytes(path, bytes);
     },
     "Page 6"},
    {"ForeignSchema",
     [](const std::string& path) {
         test::execSql(path, "CREATE TABLE scores (player TEXT, points INTEGER); INSERT INTO scores VALUES ('x', 1);");
     },
     "not a Toval preference store; it holds tables scores"},
    {"ForeignTableNamedPrefs",
     [](const std::string& path) { test::execSql(path, "CREATE TABLE prefs (name TEXT, data BLOB);"); },
     "not a Toval preference store"},
    {"OurIdWithOtherColumns",
     [](const std::string& path) {
         // The id and version are set here, so the table's columns are what has to give this file
         // away.
         test::execSql(path, "PRAGMA application_id = 1414485580; PRAGMA user_version = 1; CREATE TABLE prefs (k, v);");
     },
     "its prefs table has columns (k, v)"},
    {"NewerStoreVersion",
     [](const std::string& path) {
         makeRealStore(path, 1);
         // The store is a real one in every other way, so the version number alone must be enough
         // to turn it down.
         test::execSql(path, "PRAGMA user_version = 2;");
     },
     "unknown store version 2"},
};

class DamagedStore : public ::testing::TestWithParam<DamageCase> {
protected:
    // Bytes and file names are taken after the damage is done and before any open, so the tests
    // compare with exactly what the store was given.
    void SetUp() override {
        path_ = folder_.file("prefs.sqlite");
        GetParam().make(path_);
        bytes_ = test::readBytes(path_);
        namesBefore_ = folder_.names();
    }

    TempFolder folder_;
    std::string path_;
    std::string bytes_;
    std::vector<std::string> namesBefore_;
};

TEST_P(DamagedStore, IsMovedAsideUnchangedAndAFreshStoreTakesItsPlace) {
    std::string movedTo;
    {
        // The first store closes at the end of the block, which is why the new name is copied out
        // to movedTo for the checks after it.
        PrefOpenResult result = PrefStore::open(path_, DamagedPolicy::MoveAside);
        ASSERT_TRUE(result.store) << result.message;
        movedTo = result.movedTo;
        EXPECT_THAT(movedTo, StartsWith(path_ + ".damaged-"));
        EXPECT_THAT(result.message, HasSubstr(path_ + " is damaged"));
        EXPECT_THAT(result.message, HasSubstr(GetParam().reason));
        EXPECT_THAT(result.message, HasSubstr("moved it to " + movedTo));
        // The damaged file has to arrive byte for byte, since it may be all that is left of the
        // player's data.
        EXPECT_EQ(test::readBytes(movedTo), bytes_);

        EXPECT_TRUE(result.store->list().empty());
        ASSERT_TRUE(result.store->setInt("score", 5)) << result.store->lastError();
    }
    // Opening with Refuse, and through opened(), proves that the fresh store is a sound one with
    // nothing to report. The moved file is compared again to show that neither the new store's
    // writes nor this open touched it.
    PrefOpenResult reopened = PrefStore::open(path_, DamagedPolicy::Refuse);
    EXPECT_EQ(opened(reopened).getInt("score"), 5);
    EXPECT_EQ(test::readBytes(movedTo), bytes_);
}

TEST_P(DamagedStore, IsRefusedAndLeftUntouched) {
    const PrefOpenResult result = PrefStore::open(path_, DamagedPolicy::Refuse);
    EXPECT_FALSE(result.store);
    EXPECT_EQ(result.movedTo, "");
    EXPECT_THAT(result.message, HasSubstr(path_ + " is damaged"));
    EXPECT_THAT(result.message, HasSubstr(GetParam().reason));
    EXPECT_EQ(test::readBytes(path_), bytes_);
    // Looking into a database through SQLite can create a log and an index beside it, so comparing
    // the folder's names shows that the check left nothing of the kind behind.
    EXPECT_EQ(folder_.names(), namesBefore_);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedStore, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedStoreMove, NeverReplacesAnExistingFile) {
    TempFolder folder;
    const std::string path = folder.file("prefs.sqlite");
    // 1024 equal letters are no database header, so the open has to treat the file as damaged and
    // look for a name to move it to.
    test::writeBytes(path, std::string(1024, 'g'));
    // Take the plain names for this second and the next two, so the move has to find another one.
    std::vector<std::string> decoys;
    // The stamp in the name counts whole seconds. Covering three of them keeps the clash certain
    // even if the clock ticks on between writing the decoys and opening the store.
    for (int ahead = 0; ahead < 3; ++ahead) {
        decoys.push_back(fmt::format("{}.damaged-{:%Y%m%d-%H%M%S}", path, fmt::localtime(std::time(nullptr) + ahead)));
        test::writeBytes(decoys.back(), "decoy");
    }

    const PrefOpenResult result = PrefStore::open(path, DamagedPolicy::MoveAside);
    ASSERT_TRUE(result.store) << result.message;
    // The move must settle on a name that is none of the decoys. The checks below then show that
    // the damaged bytes are under it and that no decoy was overwritten.
    EXPECT_TRUE(std::find(decoys.begin(), decoys.end(), result.movedTo) == decoys.end()) << result.movedTo;
    EXPECT_EQ(test::readBytes(result.movedTo), std::string(1024, 'g'));
    for (const std::string& decoy : decoys) EXPECT_EQ(test::readBytes(decoy), "decoy") << decoy;
}

TEST(DamagedStoreMove, TakesTheSideFilesAlong) {
    TempFolder folder;
    const std::string path = folder.file("prefs.sqlite");
    test::writeBytes(path, std::string(4096, 'g'));
    // These side files do not belong to any store that will be made here. The log has to travel
    // with its damaged file, both to be kept with it and so that the fresh store does not start
    // beside a stranger's log.
    test::writeBytes(path + "-wal", "old log");
    test::writeBytes(path + "-shm", "old index");

    PrefOpenResult result = PrefStore::open(path, DamagedPolicy::MoveAside);
    ASSERT_TRUE(result.store) << result.message;
    EXPECT_EQ(test::readBytes(result.movedTo + "-wal"), "old log");
    // The -shm is only an index of the log that every reader rebuilds, so its bytes are not kept.
    EXPECT_TRUE(std::filesystem::exists(result.movedTo + "-shm"));
    ASSERT_TRUE(result.store->setInt("score", 1)) << result.store->lastError();
    EXPECT_EQ(result.store->getInt("score"), 1);
}

// Runs in a forked child (a death test) since the file size limit is the whole process's.
int failWritesPastTheFileSizeLimit(const std::string& path) {
    // Returns 1 for use as the child's exit code. The parent's test sees only that code, so the
    // reason goes to stderr.
    const auto problem = [](const std::string& what) {
        std::fprintf(stderr, "%s\n", what.c_str());
        return 1;
    };
    std::signal(SIGXFSZ, SIG_IGN);  // get EFBIG from write() instead of dying
    PrefOpenResult result = PrefStore::open(path, DamagedPolicy::Refuse);
    if (!result.store) return problem(result.message);
    PrefStore& store = *result.store;
    // These two values are there to be kept: every failed write below must leave them as they are.
    // Writing them also makes sure the log exists before its size is asked for.
    if (!store.setInt("kept", 7) || !store.setString("name", "Robin")) return problem(store.lastError());

    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit roomy = limit;
    // The limit applies to each file's size, so with the larger of the two as the limit that file
    // cannot grow by a byte. Only the soft limit is lowered, which lets the process raise it again
    // later.
    limit.rlim_cur = std::max(std::filesystem::file_size(path), std::filesystem::file_size(path + "-wal"));
    setrlimit(RLIMIT_FSIZE, &limit);
    // 64 KiB needs at least sixteen pages of 4096 bytes, so this write cannot fit into space the
    // files already have.
    if (store.setString("big", std::string(64 * 1024, 'x'))) {
        return problem("a big write past the limit returned true");
    }
    // Even a small change adds a whole page to the log, so it fails as well. A success reported
    // here would be a lost write.
    if (store.setInt("kept", 8)) return problem("a small write past the limit returned true");
    if (store.lastError().find(path) == std::string::npos) {
        return problem("error without the path: " + store.lastError());
    }
    // Reads must agree with the file after a failure: the new 8 may not linger among kept values,
    // and nothing of "big" may be found.
    if (store.getInt("kept") != 7 || store.getString("name") != "Robin" || store.find("big")) {
        return problem("a failed write changed the data");
    }
    std::vector<std::string> told;
    // Registered only now, so the earlier failures are not counted and `told` holds just what the
    // group reports.
    store.onWriteFailed([&](const std::string& error) { told.push_back(error); });
    // The callback returns true, so the group asks to be stored and the failure comes from the
    // file, not from declining. It holds two writes but must give one report, the same text as
    // lastError.
    const GroupOutcome group = store.writeGroup([](PrefGroup& writes) {
        writes.setInt("kept", 9);
        writes.setString("big", std::string(64 * 1024, 'x'));
        return true;
    });
    if (group != GroupOutcome::Failed) return problem("a group past the limit did not fail");
    if (told.size() != 1 || told[0] != store.lastError() || told[0].find(path) == std::string::npos) {
        return problem("the failed group was not told once with the path");
    }
    if (store.getInt("kept") != 7 || store.find("big")) return problem("a failed group changed the data");
    // Stands for space coming back. The same open store must be able to write again, with no
    // reopening.
    setrlimit(RLIMIT_FSIZE, &roomy);
    if (!store.setInt("after", 1)) return problem("writes fail after space returned: " + store.lastError());
    return 0;
}

// The game's store and another connection to the same file (`toval prefs set` while the game runs).
struct TwoConnections {
    // The order of the members matters: each is built from those above it, and the stores are
    // destroyed before the folder that holds their file. Should either open fail, opened() throws
    // and the test fails while the struct is being built.
    TempFolder folder;
    std::string path = folder.file("prefs.sqlite");
    PrefOpenResult gameResult = PrefStore::open(path, DamagedPolicy::Refuse);
    PrefOpenResult otherResult = PrefStore::open(path, DamagedPolicy::Refuse);
    PrefStore& game = opened(gameResult);
    PrefStore& other = opened(otherResult);
};

// What the store keeps never hides a write: its own at once, another connection's (`toval prefs set` while the
// game runs) on the next read before the game's frames start and from the next frame on once they run.
TEST(PrefStore, KeptValuesFollowEveryWriteToTheFile) {
    TwoConnections store;
    PrefStore& game = store.game;
    PrefStore& other = store.other;

    // Until the first beginFrame, the game's reads have to notice the other connection's writes at
    // once. The value changes from 5 to 6, then to a text, after which the integer getter gives 0.
    ASSERT_TRUE(game.setInt("Coins", 5));
    EXPECT_EQ(game.getInt("Coins"), 5);
    ASSERT_TRUE(other.setInt("Coins", 6));
    EXPECT_EQ(game.getInt("Coins"), 6);
    ASSERT_TRUE(other.setString("Coins", "many"));
    EXPECT_EQ(game.getInt("Coins"), 0);
    EXPECT_EQ(game.getString("Coins"), "many");

    game.beginFrame();
    // Frames are running now, but the game's own write still has to show within the same frame.
    ASSERT_TRUE(game.setInt("Coins", 7));
    EXPECT_EQ(game.getInt("Coins"), 7);
    ASSERT_TRUE(other.deleteAll());
    // The other connection's deleteAll is promised to be visible only from here; a read before
    // this call might still give the kept 7.
    game.beginFrame();
    EXPECT_FALSE(game.find("Coins"));
    ASSERT_TRUE(other.setInt("Sound", 1));
    game.beginFrame();
    EXPECT_EQ(game.getInt("Sound"), 1);
    // No beginFrame follows, since the game's own deleteAll must drop its kept values by itself.
    ASSERT_TRUE(game.deleteAll());
    EXPECT_FALSE(game.find("Sound"));
}

// Scripts read a preference again only when the store's revision moves: it moves with every change a read
// could see (the game's own writes and groups, another connection's writes once a frame starts) and never
// with reads, declined groups or frames where nothing changed.
TEST(PrefStore, RevisionMovesWithEveryChangeAReadCouldSeeAndOnlyThen) {
    TwoConnections store;
    PrefStore& game = store.game;
    PrefStore& other = store.other;
    ASSERT_TRUE(game.setInt("Coins", 1));
    // Starts the frames and takes in everything written so far, so the first steps begin from a
    // state in which nothing is waiting to be noticed.
    game.beginFrame();
    game.getInt("Coins");

    struct Step {
        const char* what;
        std::function<void()> run;
        bool moves;
    };
    // The steps run in order on one store and build on each other: Coins goes from 1 to 2, to 3 by
    // the group, and to 9 by the other connection. That last write moves the revision in the next
    // frame, not when it is made, and only once.
    const std::vector<Step> steps = {
        {"a read", [&] { game.getInt("Coins"); }, false},
        {"a frame with nothing written", [&] { game.beginFrame(); }, false},
        {"the game's write", [&] { game.setInt("Coins", 2); }, true},
        {"the game's string write", [&] { game.setString("Name", "Ann"); }, true},
        {"a stored group", [&] { game.writeGroup([](PrefGroup& g) { return g.addInt("Coins", 1), true; }); }, true},
        {"a declined group", [&] { game.writeGroup([](PrefGroup&) { return false; }); }, false},
        {"another connection's write, before the frame", [&] { other.setInt("Coins", 9); }, false},
        {"the frame that sees it", [&] { game.beginFrame(); }, true},
        {"the next frame", [&] { game.beginFrame(); }, false},
        {"the game's deleteAll", [&] { game.deleteAll(); }, true},
    };
    for (const Step& step : steps) {
        const std::uint64_t before = game.revision();
        step.run();
        // Only whether the revision differs is checked, so a step may move it by any amount.
        EXPECT_EQ(game.revision() != before, step.moves) << step.what;
    }
    EXPECT_EQ(game.getInt("Coins"), 0);
}

// A group reads what it changes inside its transaction: another connection's write between two groups is
// never lost, a declined group writes nothing, and sums stop at the ends of the 32-bit range.
TEST(PrefStore, AGroupIsStoredWholeFromValuesReadFreshAndItsSumsNeverOverflow) {
    TempFolder folder;
    const std::string path = folder.file("prefs.sqlite");
    PrefOpenResult result = PrefStore::open(path, DamagedPolicy::Refuse);
    PrefStore& game = opened(result);
    PrefOpenResult otherResult = PrefStore::open(path, DamagedPolicy::Refuse);
    PrefStore& other = opened(otherResult);
    game.beginFrame();
    ASSERT_TRUE(game.setInt("Coins", 100));
    ASSERT_TRUE(other.setInt("Coins", 300));  // the game's frame has not seen it yet
    EXPECT_EQ(game.writeGroup([](PrefGroup& buy) {
        // The sum must start from the 300 in the file and give 100. Started from the 100 the
        // game's frame still knows, it would give -100 and wipe out the other connection's write.
        buy.addInt("Coins", -200);
        buy.setInt("Bow", 1);
        return true;
    }),
              GroupOutcome::Stored);
    EXPECT_EQ(game.getInt("Coins"), 100);
    EXPECT_EQ(other.getInt("Coins"), 100);
    EXPECT_EQ(other.getInt("Bow"), 1);
    EXPECT_EQ(game.writeGroup([](PrefGroup& buy) {
        // Bow is changed before the answer is known. Coins is 100, below 1000, so the callback
        // returns false and the change has to be undone for both connections.
        buy.setInt("Bow", 2);
        return buy.getInt("Coins") >= 1000;
    }),
              GroupOutcome::Declined);
    EXPECT_EQ(game.getInt("Bow"), 1);
    EXPECT_EQ(other.getInt("Bow"), 1);

    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
    // `added` has 64 bits while the stored value and the sum have 32, so a single step can
    // overshoot the range by far.
    struct Sum {
        std::int32_t stored;
        std::int64_t added;
        std::int32_t sum;
    };
    // The cases reach each end exactly, pass it by one and pass it by a great deal: kMost - 1 plus
    // 1 is kMost, and kMost plus 1 stays there. The last one, kMost minus kMost, shows that
    // ordinary sums across the range are still exact.
    for (const Sum& c :
         {Sum{5, 7, 12}, Sum{kMost, 1, kMost}, Sum{kMost - 1, 1, kMost}, Sum{kLeast, -1, kLeast},
          Sum{1000, std::int64_t(1) << 40, kMost}, Sum{-5, -(std::int64_t(1) << 62), kLeast}, Sum{kMost, -kMost, 0}}) {
        SCOPED_TRACE(fmt::format("{} + {}", c.stored, c.added));
        ASSERT_TRUE(game.setInt("Count", c.stored));
        std::int32_t sum = 0;
        EXPECT_EQ(game.writeGroup([&](PrefGroup& add) {
            // The value the callback is given must be the clamped one that gets stored, so it is
            // compared with the same number as the other connection's read.
            sum = add.addInt("Count", c.added);
            return true;
        }),
                  GroupOutcome::Stored);
        EXPECT_EQ(sum, c.sum);
        EXPECT_EQ(other.getInt("Count"), c.sum);
    }
}

TEST(PrefStore, FailedWriteReturnsFalseAndKeepsTheData) {
    TempFolder folder;
    const std::string path = folder.file("prefs.sqlite");
    // The statement runs in a child process and hands its result over as the exit code. The
    // lowered limit and the ignored signal end with that child, so the checks below run in a
    // process that never had them.
    EXPECT_EXIT(std::exit(failWritesPastTheFileSizeLimit(path)), ::testing::ExitedWithCode(0), "");

    PrefOpenResult reopened = PrefStore::open(path, DamagedPolicy::Refuse);
    PrefStore& store = opened(reopened);
    EXPECT_EQ(store.getInt("kept"), 7);
    EXPECT_EQ(store.getString("name"), "Robin");
    // This write was made after the limit was raised again, so finding it shows that the recovery
    // reached the file and not only the child's memory.
    EXPECT_EQ(store.getInt("after"), 1);
    EXPECT_FALSE(store.find("big"));
    EXPECT_EQ(test::integrityCheck(path), "ok");
}

}  // namespace
}  // namespace toval

namespace toval {
namespace {

// SQLite's log starts with a header of 32 bytes, followed by frames of equal size, each a 24-byte
// header and one page.
constexpr std::size_t kLogHeader = 32;
constexpr std::size_t kFrame = 24 + 4096;  // frame header and a page of the store's default size
constexpr int kSchemaFrames = 2;           // a new store's first commit: the header page and the table's

// Where frame `n` (from 1) of the log starts.
constexpr std::size_t frameAt(int n) {
    // Frame 1 starts at 32 and frame 7 at 32 + 6 * 4120 = 24752. The start of the frame after the
    // last is also the length of the whole log.
    return kLogHeader + std::size_t(n - 1) * kFrame;
}

// A store whose last `entries` writes are still only in its write-ahead log, as after the game was killed.
void leaveWritesInTheLog(const std::string& path, int entries) {
    // The writes happen in a child that ends through _Exit, which runs no destructors, so the log
    // stays on disk and the parent holds no connection. Exit code 3 means that a write failed, 4
    // that the store did not open.
    EXPECT_EXIT(
        {
            PrefOpenResult result = PrefStore::open(path, DamagedPolicy::Refuse);
            for (int i = 0; result.store && i < entries; ++i)
                if (!result.store->setInt(fmt::format("key-{}", i), i)) std::_Exit(3);
            std::_Exit(result.store ? 0 : 4);  // no close, no checkpoint
        },
        ::testing::ExitedWithCode(0), "");
}

// `damage` changes the log's bytes in memory; the test writes them back before the store is
// opened.
struct LogCase {
    const char* name;
    std::function<void(std::string& log)> damage;
    int entriesKept;       // of the 5 written; -1: every one, and no report
    const char* why = "";  // what the report gives as the cause
};

void PrintTo(const LogCase& c, std::ostream* out) {
    *out << c.name;
}

// Flipping one bit always changes the byte, whatever it was. at() throws if the position lies
// outside the log, so a wrong offset cannot pass unnoticed.
void flip(std::string& log, std::size_t at) {
    log.at(at) = char(log.at(at) ^ 0x20);
}

// Frames 1 and 2 hold the schema, so write n sits in frame n + 2. SQLite replays up to the first
// bad frame and drops all that follow: damage in frame 5 keeps the writes in frames 3 and 4, so 2
// entries, and damage in frame 7 keeps 4. With a bad header nothing is replayed.
const LogCase kLogCases[] = {
    {"Untouched", [](std::string&) {}, -1},
    {"ByteChangedInTheLastWrite", [](std::string& log) { flip(log, frameAt(7) + 100); }, 4,
     "frame 7 fails its checksum"},
    {"ByteChangedInTheFirstWrite", [](std::string& log) { flip(log, frameAt(3) + 24 + 7); }, 0,
     "frame 3 fails its checksum"},
    {"ByteChangedInAFrameHeader", [](std::string& log) { flip(log, frameAt(5) + 3); }, 2, "frame 5 fails its checksum"},
    {"ByteChangedInTheLogHeader", [](std::string& log) { flip(log, 13); }, 0, "its header fails its checksum"},
    {"NotALogHeader", [](std::string& log) { log.replace(0, 4, "junk"); }, 0, "its header is not a log header"},
    {"CutInsideTheLastWrite", [](std::string& log) { log.resize(frameAt(7) + 1000); }, 4, "frame 7 is cut short"},
};

// Every kind of damage is run under both policies, which must behave alike: a bad log is copied
// and reported, and the store opens either way.
class LogThatWillNotReplay : public ::testing::TestWithParam<std::tuple<LogCase, DamagedPolicy>> {};

TEST_P(LogThatWillNotReplay, IsCopiedAsideBeforeTheStoreOpensAndThePlayerIsTold) {
    const auto& [c, policy] = GetParam();
    TempFolder folder;
    const std::string path = folder.file("prefs.sqlite");
    leaveWritesInTheLog(path, 5);
    std::string log = test::readBytes(path + "-wal");
    // Seven frames, two for the schema and five for the writes, end where an eighth would start.
    // The offsets in the cases hold only if this does, so the test stops here otherwise.
    ASSERT_EQ(log.size(), frameAt(kSchemaFrames + 5 + 1)) << "one frame per write";
    c.damage(log);
    test::writeBytes(path + "-wal", log);

    std::string copy;
    {
        PrefOpenResult result = PrefStore::open(path, policy);
        ASSERT_TRUE(result.store) << result.message;
        const size_t kept = result.store->list().size();
        // A sound log must be replayed without a word. The store is still open here, so its log
        // and index belong in the folder, and an extra name would mean a needless copy.
        if (c.entriesKept < 0) {
            EXPECT_EQ(result.message, "");
            EXPECT_EQ(kept, 5u);
            EXPECT_EQ(folder.names(),
                      (std::vector<std::string>{"prefs.sqlite", "prefs.sqlite-shm", "prefs.sqlite-wal"}));
            return;
        }
        EXPECT_EQ(kept, size_t(c.entriesKept)) << "what SQLite replays";
        const std::string prefix = path + "-wal.unreplayed-";
        EXPECT_THAT(result.message, HasSubstr("its write-ahead log " + path +
                                              "-wal holds writes that will not be "
                                              "replayed (" +
                                              c.why + "); copied it to " + prefix));
        // The copy's name is the last thing in this message, so everything from the prefix on is
        // the name.
        copy = result.message.substr(result.message.find(prefix));
        // The copy must equal the damaged log as it was written above, which is possible only if
        // it was made before SQLite began to reuse the file.
        EXPECT_EQ(test::readBytes(copy), log);
        ASSERT_TRUE(result.store->setInt("after", 1));
    }
    // The next start finds a sound log and the copy still there.
    PrefOpenResult reopened = PrefStore::open(path, policy);
    // opened() accepts no message, so this also proves that the second start does not report or
    // copy the same log again.
    EXPECT_EQ(opened(reopened).getInt("after"), 1);
    EXPECT_EQ(test::readBytes(copy), log);
}

INSTANTIATE_TEST_SUITE_P(Cases, LogThatWillNotReplay,
                         ::testing::Combine(::testing::ValuesIn(kLogCases),
                                            ::testing::Values(DamagedPolicy::MoveAside, DamagedPolicy::Refuse)),
                         [](const auto& info) {
                             // The policy is added to the name because each case runs twice and
                             // test names must differ.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == DamagedPolicy::Refuse ? "Refused" : "MovedAside");
                         });

namespace fs = std::filesystem;

// Every start that meets a log that will not replay copies it, and the oldest copies beyond the latest few
// go: ordered by stamp, then by attempt ("-10" after "-9"), never by name alone.
TEST(UnreplayedLogCopies, OnlyTheLatestAreKept) {
    TempFolder folder;
    const std::string path = folder.file("prefs.sqlite");
    const std::string prefix = path + "-wal.unreplayed-";
    const std::string earlier = prefix + "20200101-000000";
    // Three copies share one early stamp and differ only in the attempt. Sorted as plain text
    // "-10" would come before "-9", so removal by name would take the wrong one first.
    for (const char* attempt : {"", "-9", "-10"}) test::writeBytes(earlier + attempt, "an earlier copy");
    // Kept from oldest to newest; each start adds its copy at the end, so the position in the
    // vector is the expected age.
    std::vector<std::string> copies = {earlier, earlier + "-9", earlier + "-10"};
    for (int start = 1; start <= kUnreplayedLogCopiesKept + 1; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        // Clears the store of the previous turn, so each log again begins with the two schema
        // frames and frame 7 is again its last write.
        for (const char* file : {"", "-wal", "-shm"}) fs::remove(path + file);
        leaveWritesInTheLog(path, 5);
        std::string log = test::readBytes(path + "-wal");
        flip(log, frameAt(7) + 100);
        test::writeBytes(path + "-wal", log);
        PrefOpenResult result = PrefStore::open(path, DamagedPolicy::MoveAside);
        ASSERT_TRUE(result.store) << result.message;
        const size_t at = result.message.find(prefix);
        ASSERT_NE(at, std::string::npos) << result.message;
        // Here the message goes on after the copy's name with the removed one, so the name ends at
        // the next semicolon.
        copies.push_back(result.message.substr(at, result.message.find(';', at) - at));
        EXPECT_EQ(test::readBytes(copies.back()), log);
        // With n copies made so far, the last kUnreplayedLogCopiesKept may stay. The one just
        // before them is the newest that has to go, and the message must name it.
        const std::string removed = copies.at(copies.size() - kUnreplayedLogCopiesKept - 1);
        EXPECT_THAT(result.message, HasSubstr("; removed the older copy " + removed));
        // Checks every copy made so far, not only the latest: the last kUnreplayedLogCopiesKept
        // must exist and all older ones must be gone.
        for (size_t i = 0; i < copies.size(); ++i)
            EXPECT_EQ(fs::exists(copies[i]), i + kUnreplayedLogCopiesKept >= copies.size()) << copies[i];
    }
}

// A store file cut to no bytes while its log holds its writes: SQLite alone would take it for a new store and
// delete the log. Rebuilt from the log when it holds every page; otherwise both go aside (or are refused)
// and the player is told.
TEST(EmptyStoreBesideALog, IsRebuiltFromTheLogWhenItHoldsEveryPage) {
    for (const DamagedPolicy policy : {DamagedPolicy::MoveAside, DamagedPolicy::Refuse}) {
        TempFolder folder;
        const std::string path = folder.file("prefs.sqlite");
        // The store is new, so its log holds every page ever written: the header page and the
        // table's page. The five writes repeat the table's page, which is why the report speaks of
        // 2 pages and not of seven frames.
        leaveWritesInTheLog(path, 5);
        fs::resize_file(path, 0);
        const std::string log = test::readBytes(path + "-wal");
        {
            PrefOpenResult result = PrefStore::open(path, policy);
            ASSERT_TRUE(result.store) << result.message;
            EXPECT_EQ(result.message, "preference store " + path + " was empty beside its write-ahead log " + path +
                                          "-wal: rebuilt it from the log's 2 pages");
            // The newest frame of each page has to win in the rebuild; an older one of the table's
            // page would hold fewer than five entries.
            ASSERT_EQ(result.store->list().size(), 5u);
            EXPECT_EQ(result.store->getInt("key-4"), 4);
            ASSERT_TRUE(result.store->setInt("after", 1));
        }
        EXPECT_EQ(test::integrityCheck(path), "ok");
        PrefOpenResult reopened = PrefStore::open(path, policy);
        // After the rebuild the store must be an ordinary one: this open may not report anything,
        // and both rebuilt and later values are there.
        EXPECT_EQ(opened(reopened).getInt("after"), 1);
        EXPECT_EQ(reopened.store->getInt("key-3"), 3);
    }
}

TEST(EmptyStoreBesideALog, ThatLacksAPageIsKeptAsideWithItsLogOrRefused) {
    for (const DamagedPolicy policy : {DamagedPolicy::MoveAside, DamagedPolicy::Refuse}) {
        TempFolder folder;
        const std::string path = folder.file("prefs.sqlite");
        {
            // This store is closed properly, which moves its pages into the main file. The log
            // that the next writes start therefore does not have the header page.
            PrefOpenResult first = PrefStore::open(path, policy);
            ASSERT_TRUE(opened(first).setInt("CoinsPref", 675));
        }
        // Only the table's page is written again; the header page stays in the file, and is cut with it.
        leaveWritesInTheLog(path, 2);
        // Cutting the file now destroys the only copy of page 1, so no rebuild from the log is
        // possible.
        fs::resize_file(path, 0);
        const std::string log = test::readBytes(path + "-wal");
        PrefOpenResult result = PrefStore::open(path, policy);
        const std::string finding = "preference store " + path + " was empty beside its write-ahead log " + path +
                                    "-wal, and its log lacks page(s) 1 of it";
        // Refusing must change neither file: the store stays at no bytes and the log keeps all of
        // its own, so the data in it can still be looked into.
        if (policy == DamagedPolicy::Refuse) {
            EXPECT_FALSE(result.store);
            EXPECT_EQ(result.message, finding + "; left them untouched");
            EXPECT_EQ(fs::file_size(path), 0u);
            EXPECT_EQ(test::readBytes(path + "-wal"), log);
            continue;
        }
        ASSERT_TRUE(result.store) << result.message;
        EXPECT_EQ(result.message, finding + "; moved them to " + result.movedTo + ", started a fresh store");
        EXPECT_EQ(result.store->list().size(), 0u);
        // The empty file is moved along with its log under the same new name, so the two can still
        // be recognised as a pair.
        EXPECT_EQ(fs::file_size(result.movedTo), 0u);
        EXPECT_EQ(test::readBytes(result.movedTo + "-wal"), log);
    }
}

// `suffix` picks the side file whose place is taken, `make` puts something there that is no usable
// log or index, and `was` is how the report describes it.
struct OddSideFileCase {
    const char* name;
    const char* suffix;
    std::function<void(const std::string& side)> make;
    const char* was;  // what the report says it was
};

void PrintTo(const OddSideFileCase& c, std::ostream* out) {
    *out << c.name;
}

// The file inside shows whether the folder was moved whole, and a folder that is not empty cannot
// be got rid of by a simple remove.
void folderWithAFile(const std::string& side) {
    fs::create_directory(side);
    test::writeBytes(side + "/inside", "kept");
}

// 3 * 2^30 is 3221225472, the number in the expected report. The cast comes before the shift
// because the result does not fit in 32 bits.
constexpr std::uintmax_t kThreeGigabytes = std::uintmax_t(3) << 30;

const OddSideFileCase kOddSideFiles[] = {
    {"FolderNamedLikeTheLog", "-wal", folderWithAFile, "a folder"},
    {"FolderNamedLikeTheIndex", "-shm", folderWithAFile, "a folder"},
    {"SparseLogOfThreeGigabytes", "-wal",
     [](const std::string& side) {
         test::writeBytes(side, "");
         // Growing the file this way writes no data, so on a file system with sparse files it
         // takes almost no space. Reading or copying it would still mean going through all three
         // gigabytes.
         fs::resize_file(side, kThreeGigabytes);
     },
     "3221225472 bytes"},
};

class OddSideFile : public ::testing::TestWithParam<std::tuple<OddSideFileCase, DamagedPolicy>> {};

// Whatever sits where a side file goes, the store opens with its values: the odd thing is moved aside, not
// read or copied, and the player is told where it went.
TEST_P(OddSideFile, IsMovedAsideAndTheStoreOpensWithItsValues) {
    const auto& [c, policy] = GetParam();
    TempFolder folder;
    const std::string path = folder.file("prefs.sqlite");
    {
        // The store is closed at the end of the block, so the value is in the main file and losing
        // the side files costs nothing.
        PrefOpenResult first = PrefStore::open(path, policy);
        ASSERT_TRUE(opened(first).setInt("CoinsPref", 675));
    }
    const std::string side = path + c.suffix;
    // Frees the name for the odd thing, should a side file still be there.
    fs::remove_all(side);
    c.make(side);
    // Noted before the open, so that what arrives under the new name can be compared with what was
    // put there.
    const fs::file_type madeType = fs::status(side).type();

    PrefOpenResult result = PrefStore::open(path, policy);
    ASSERT_TRUE(result.store) << result.message;
    EXPECT_EQ(result.store->getInt("CoinsPref"), 675);
    const std::string prefix = side + ".odd-";
    EXPECT_THAT(result.message,
                StartsWith("preference store " + path + ": " + side + " was " + c.was + ": moved it to " + prefix));
    const std::string movedTo = result.message.substr(result.message.find(prefix));
    EXPECT_EQ(fs::status(movedTo).type(), madeType);
    if (madeType == fs::file_type::directory)
        EXPECT_EQ(test::readBytes(movedTo + "/inside"), "kept") << "its content went with it";
    else
        EXPECT_EQ(fs::file_size(movedTo), kThreeGigabytes);
    ASSERT_TRUE(result.store->setInt("after", 1));
    // Closes the store before the next open. The side file's name is free of the odd thing by now,
    // so that open has nothing to report.
    result.store.reset();

    PrefOpenResult reopened = PrefStore::open(path, policy);
    EXPECT_EQ(opened(reopened).getInt("after"), 1);
    EXPECT_TRUE(fs::exists(movedTo));
}

INSTANTIATE_TEST_SUITE_P(Cases, OddSideFile,
                         ::testing::Combine(::testing::ValuesIn(kOddSideFiles),
                                            ::testing::Values(DamagedPolicy::MoveAside, DamagedPolicy::Refuse)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == DamagedPolicy::Refuse ? "Refused" : "MovedAside");
                         });

}  // namespace
}  // namespace toval

namespace toval {
namespace {

namespace fs = std::filesystem;

// `readable` separates obstacles that only prevent writing from those that leave nothing to read.
// It decides whether the open with Refuse is expected to give a store.
struct UnopenableCase {
    const char* name;
    // Makes the obstacle in `folder` and gives the store's path.
    std::function<std::string(const TempFolder& folder)> make;
    const char* reason;
    bool readable;  // `toval prefs` can still read what it holds
};

void PrintTo(const UnopenableCase& c, std::ostream* out) {
    *out << c.name;
}

// A store holding score = 3, made before the file or its folder lost write permission.
std::string storeWithAScore(const std::string& path) {
    // EXPECT and not ASSERT, because the function returns a value. The store closes on return, so
    // the score is in the main file before the caller takes away permissions.
    PrefOpenResult result = PrefStore::open(path, DamagedPolicy::Refuse);
    EXPECT_TRUE(result.store && result.store->setInt("score", 3)) << result.message;
    return path;
}

const UnopenableCase kUnopenableCases[] = {
    {"FolderInItsPlace",
     [](const TempFolder& folder) {
         fs::create_directory(folder.file("prefs.sqlite"));
         return folder.file("prefs.sqlite");
     },
     "it is a folder", false},
    {"DanglingLink",
     [](const TempFolder& folder) {
         // The target's folder does not exist either. Following the link would create a store
         // somewhere else, so the open has to name the link and leave it.
         fs::create_symlink(folder.file("gone/prefs.sqlite"), folder.file("prefs.sqlite"));
         return folder.file("prefs.sqlite");
     },
     "it is a link to", false},
    {"ReadOnlyFile",
     [](const TempFolder& folder) {
         const std::string path = storeWithAScore(folder.file("prefs.sqlite"));
         fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         return path;
     },
     "the file is read-only", true},
    {"ReadOnlyFileWithWritesInItsLog",
     [](const TempFolder& folder) {
         const std::string path = folder.file("prefs.sqlite");
         // The score is only in the log here, so a reader that looked at the read-only main file
         // alone would not find it.
         EXPECT_EXIT(
             {
                 PrefOpenResult result = PrefStore::open(path, DamagedPolicy::Refuse);
                 std::_Exit(result.store && result.store->setInt("score", 3) ? 0 : 1);  // killed: no checkpoint
             },
             ::testing::ExitedWithCode(0), "");
         fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         return path;
     },
     "the file is read-only", true},
    {"ReadOnlyFolder",
     [](const TempFolder& folder) {
         const std::string path = storeWithAScore(folder.file("locked/prefs.sqlite"));
         // The file itself stays writable for everyone (mode 776), so the folder's permissions are
         // the only obstacle.
         fs::permissions(path, fs::perms::all & ~fs::perms::others_exec);
         // Others may list and enter the folder but not create files in it, and SQLite needs to
         // create its log and index beside the store.
         fs::permissions(folder.file("locked"), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                                    fs::perms::others_read | fs::perms::others_exec);
         return path;
     },
     "is read-only", true},
    {"ReadOnlyFolderWithoutAStore",
     [](const TempFolder& folder) {
         // There is nothing to read and no right to create it, so both opens must come back
         // without a store.
         fs::create_directory(folder.file("locked"));
         fs::permissions(folder.file("locked"), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                                    fs::perms::others_read | fs::perms::others_exec);
         return folder.file("locked/prefs.sqlite");
     },
     "its folder", false},
};

class UnopenableStore : public ::testing::TestWithParam<UnopenableCase> {};

// The game's open gives no store and a reason; `toval prefs` reads what it can. Neither changes a file.
TEST_P(UnopenableStore, IsReportedAndLeftAsItIs) {
    const UnopenableCase& c = GetParam();
    TempFolder folder;
    const std::string path = c.make(folder);
    const std::vector<std::string> namesBefore = folder.names();
    // The lambda gives its finding as text, empty when all is well, so the comparison is made out
    // here and a failure shows what went wrong.
    EXPECT_EQ(test::asPlayer([&]() -> std::string {
                  // MoveAside must not move a store that merely cannot be written: it may be
                  // sound. The game gets no store and a message that begins with the path and
                  // contains the reason.
                  const PrefOpenResult game = PrefStore::open(path, DamagedPolicy::MoveAside);
                  if (game.store) return "the game got a store";
                  if (game.message.find("cannot open preference store " + path + ": ") != 0 ||
                      game.message.find(c.reason) == std::string::npos) {
                      return "the game was told: " + game.message;
                  }
                  // The same file opened with Refuse may give a store that can only be read, which
                  // is enough for listing values.
                  PrefOpenResult command = PrefStore::open(path, DamagedPolicy::Refuse);
                  if (!c.readable) return command.store ? "the command got a store" : "";
                  if (!command.store) return "the command cannot read it: " + command.message;
                  if (command.store->getInt("score") != 3) return "the command reads " + command.store->lastError();
                  // Such a store must admit that it cannot write: the call returns false and
                  // lastError names the file.
                  if (command.store->setInt("score", 4)) return "a write to a read-only store returned true";
                  if (command.store->lastError().find(path) == std::string::npos) {
                      return "the failed write says " + command.store->lastError();
                  }
                  return "";
              }),
              "");
    // Compared after both opens, so neither an attempt to read nor the failed write may have left
    // a log, an index or a moved file behind.
    EXPECT_EQ(folder.names(), namesBefore);
}

TEST(DamagedStoreMove, ReadOnlyFileIsMovedAsideAsAnyOther) {
    TempFolder folder;
    const std::string path = folder.file("prefs.sqlite");
    test::writeBytes(path, std::string(4096, 'g'));
    // Renaming a file needs write permission on its folder, not on the file, so a read-only
    // damaged file can still be moved aside.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(test::asPlayer([&]() -> std::string {
                  PrefOpenResult result = PrefStore::open(path, DamagedPolicy::MoveAside);
                  if (!result.store || result.movedTo.empty()) return "not moved aside: " + result.message;
                  if (test::readBytes(result.movedTo) != std::string(4096, 'g')) return "the moved file changed";
                  // The fresh store must not inherit the read-only mode of the file it replaces,
                  // which a successful write shows.
                  return result.store->setInt("score", 1) ? "" : result.store->lastError();
              }),
              "");
}

INSTANTIATE_TEST_SUITE_P(Cases, UnopenableStore, ::testing::ValuesIn(kUnopenableCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace toval
