/*
 * Runs runPrefsCommand against a real store file in a temporary folder and compares its exit code,
 * output and error text. Nothing but the file at path_ carries over from one command to the next,
 * so each test builds its starting state with earlier commands or by writing files directly. The
 * tests pin three exit codes: 0 for success, 1 when the store or the key lets the command down,
 * and 2 when the arguments or the value are refused.
 */
#include "platform/prefs/prefs_command.h"

#include <filesystem>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/prefs/store_test_files.h"

namespace toval {
namespace {

using ::testing::HasSubstr;

class PrefsCommand : public ::testing::Test {
protected:
    struct Outcome {
        int code;
        std::string out;
        std::string err;
    };

    // The streams are new for each call, so an Outcome holds the text of that one command and an
    // empty err really means it said nothing.
    Outcome run(const std::vector<std::string>& args) {
        std::ostringstream out;
        std::ostringstream err;
        const int code = runPrefsCommand(args, path_, out, err);
        return {code, out.str(), err.str()};
    }

    // Must stay above path_: members are initialised in the order they are declared, and path_ is
    // built by calling folder_.
    test::TempFolder folder_;
    std::string path_ = folder_.file("prefs.sqlite");
};

TEST_F(PrefsCommand, SetGetListAndDeleteAll) {
    EXPECT_EQ(run({"set", "score", "42"}).code, 0);
    EXPECT_EQ(run({"set", "name", "Robin Hood"}).code, 0);

    const Outcome got = run({"get", "score"});
    EXPECT_EQ(got.code, 0);
    EXPECT_EQ(got.out, "42\n");
    EXPECT_EQ(run({"get", "name"}).out, "Robin Hood\n");

    // "score" was set first, yet "name" is expected first: the listing goes by key, not by the
    // order of writing. A row is key, type and value with tabs between them.
    const Outcome listed = run({"list"});
    EXPECT_EQ(listed.code, 0);
    EXPECT_EQ(listed.out, "name\tstring\tRobin Hood\nscore\tint\t42\n");
    EXPECT_EQ(listed.err, "");

    EXPECT_EQ(run({"delete-all"}).code, 0);
    EXPECT_EQ(run({"list"}).out, "");
}

// A folder where the store's log goes used to stop every command: it is moved aside, and the command runs.
TEST_F(PrefsCommand, RunsWithAFolderWhereTheLogGoes) {
    ASSERT_EQ(run({"set", "score", "42"}).code, 0);
    // remove() returns false for a missing file instead of throwing, so this works whether or not
    // the first command left a log behind. A file still there would make create_directory fail.
    std::filesystem::remove(path_ + "-wal");
    std::filesystem::create_directory(path_ + "-wal");
    const Outcome listed = run({"list"});
    EXPECT_EQ(listed.code, 0) << listed.err;
    EXPECT_EQ(listed.out, "score\tint\t42\n");
    // The text after ".odd-" is left open, so just the start of the new name is matched. The
    // notice goes to err, which keeps out fit for reading by a program even when a folder was
    // moved.
    EXPECT_THAT(listed.err, HasSubstr(path_ + "-wal was a folder: moved it to " + path_ + "-wal.odd-"));
}

// A value that reads as a number is stored as an int or refused; text for a key holding an int is refused.
TEST_F(PrefsCommand, SetStoresAnIntOnlyForAWholeThirtyTwoBitNumberAndRefusesWhatDoesNotFit) {
    struct Case {
        const char* value;
        const char* type;  // null: refused
        const char* listed;
    };
    // The limits are tried on both sides: 2147483647 is an int, while 2147483648 is refused rather
    // than kept as text. "1e3" reads as a number and is refused, but "e3" has no digit before the
    // exponent and is plain text, as is " 5" with its leading space.
    const Case cases[] = {
        {"42", "int", "42"},
        {"-2147483648", "int", "-2147483648"},
        {"2147483647", "int", "2147483647"},
        {"007", "int", "7"},
        {"12abc", "string", "12abc"},
        {" 5", "string", " 5"},
        {"e3", "string", "e3"},
        {"", "string", ""},
        {"2147483648", nullptr, ""},
        {"-2147483649", nullptr, ""},
        {"+5", nullptr, ""},
        {"1.5", nullptr, ""},
        {"1e3", nullptr, ""},
        {"-2E+1", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("value \"") + c.value + "\"");
        // Every case needs an empty store, because the type a key already holds affects the
        // result: with 42 still under "k", the text "12abc" would be refused instead of stored.
        ASSERT_EQ(run({"delete-all"}).code, 0);
        const Outcome set = run({"set", "k", c.value});
        if (!c.type) {
            EXPECT_EQ(set.code, 2);
            EXPECT_EQ(set.err, std::string("toval prefs set: k: ") + c.value +
                                   " is not a whole number from -2147483648 to 2147483647 written plainly (no '+', "
                                   "point or exponent), as an int key holds\n");
            // A refused value must leave no trace, not even a key with an empty value.
            EXPECT_EQ(run({"list"}).out, "");
            continue;
        }
        ASSERT_EQ(set.code, 0);
        // For "007" the row is "k", "int", "7": the number is stored, so the leading zeros are
        // gone.
        EXPECT_EQ(run({"list"}).out, std::string("k\t") + c.type + "\t" + c.listed + "\n");
    }
    // "many" on its own would be stored as a string, like "12abc" above. It is refused here
    // because the key already holds an int, and the old 500 must survive the attempt.
    ASSERT_EQ(run({"set", "CoinsPref", "500"}).code, 0);
    const Outcome text = run({"set", "CoinsPref", "many"});
    EXPECT_EQ(text.code, 2);
    EXPECT_EQ(text.err, "toval prefs set: CoinsPref: many is not a whole number, and the key holds one (500)\n");
    EXPECT_EQ(run({"get", "CoinsPref"}).out, "500\n");
}

TEST_F(PrefsCommand, GetOfAKeyNeverWrittenSaysSoAndFails) {
    ASSERT_EQ(run({"set", "score", "1"}).code, 0);
    // Keys are case-sensitive, so "Score" does not find "score". The arguments are well formed,
    // hence code 1 and not 2.
    const Outcome got = run({"get", "Score"});
    EXPECT_EQ(got.code, 1);
    EXPECT_EQ(got.out, "");
    EXPECT_EQ(got.err, "Score is not set\n");
}

TEST_F(PrefsCommand, ListKeepsEachEntryOnOneLineAndGetPrintsItRaw) {
    ASSERT_EQ(run({"set", "a\tb", "line1\nline2\\"}).code, 0);
    // The tab in the key, the newline and the backslash are each listed as a two-character escape,
    // so a row still splits into three columns at its real tabs.
    EXPECT_EQ(run({"list"}).out, "a\\tb\tstring\tline1\\nline2\\\\\n");
    EXPECT_EQ(run({"get", "a\tb"}).out, "line1\nline2\\\n");
}

TEST_F(PrefsCommand, RefusesADamagedStoreAndLeavesItAlone) {
    const std::string garbage(4096, 'g');
    test::writeBytes(path_, garbage);
    // Taken after the garbage is written, so the comparison at the end catches a log, a backup or
    // a renamed store left by any of the commands.
    const std::vector<std::string> namesBefore = folder_.names();
    // delete-all is among them on purpose: even a command that would empty the store may not
    // replace a damaged one.
    const std::vector<std::vector<std::string>> commands = {{"list"}, {"get", "k"}, {"set", "k", "1"}, {"delete-all"}};
    for (const auto& args : commands) {
        SCOPED_TRACE(args[0]);
        const Outcome outcome = run(args);
        EXPECT_EQ(outcome.code, 1);
        EXPECT_EQ(outcome.out, "");
        EXPECT_THAT(outcome.err, HasSubstr(path_ + " is damaged"));
        EXPECT_THAT(outcome.err, HasSubstr("file is not a database"));
    }
    EXPECT_EQ(test::readBytes(path_), garbage);
    EXPECT_EQ(folder_.names(), namesBefore);
}

TEST_F(PrefsCommand, StoreThatCannotBeOpenedFails) {
    // A plain file standing where a parent folder is needed makes the first case fail. The
    // symlink's target is never created, which gives the third.
    test::writeBytes(folder_.file("blocker"), "");
    std::filesystem::create_directory(folder_.file("folder"));
    std::filesystem::create_symlink(folder_.file("gone/prefs.sqlite"), folder_.file("link"));
    const std::pair<std::string, std::string> cases[] = {
        {folder_.file("blocker/prefs.sqlite"), "cannot create folder"},
        {folder_.file("folder"), "it is a folder"},
        {folder_.file("link"), "it is a link to " + folder_.file("gone/prefs.sqlite") + ", which does not exist"},
    };
    for (const auto& [path, reason] : cases) {
        path_ = path;
        const Outcome outcome = run({"list"});
        EXPECT_EQ(outcome.code, 1);
        EXPECT_EQ(outcome.out, "");
        EXPECT_THAT(outcome.err, HasSubstr("cannot open preference store " + path + ": " + reason));
    }
}

TEST_F(PrefsCommand, ReadsAStoreItMayNotChangeWithoutWritingBesideIt) {
    ASSERT_EQ(run({"set", "score", "42"}).code, 0);
    ASSERT_EQ(folder_.names(), std::vector<std::string>{"prefs.sqlite"}) << "closing checkpoints and removes the log";
    std::filesystem::permissions(path_, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                            std::filesystem::perms::others_read);
    // The check runs in a forked child, where a failed EXPECT would not reach this process. It
    // therefore returns its complaint as a string, and "" means it passed.
    EXPECT_EQ(test::asPlayer([&]() -> std::string {
                  const Outcome listed = run({"list"});
                  if (listed.code != 0 || listed.out != "score\tint\t42\n") return "list: " + listed.err;
                  if (run({"get", "score"}).out != "42\n") return "get failed";
                  const Outcome set = run({"set", "score", "1"});
                  if (set.code != 1 || set.err.find(path_) == std::string::npos) return "set: " + set.err;
                  return "";
              }),
              "");
    EXPECT_EQ(folder_.names(), std::vector<std::string>{"prefs.sqlite"});
}

TEST_F(PrefsCommand, BadArgumentsPrintUsageWithoutTouchingTheStore) {
    const std::vector<std::vector<std::string>> cases = {
        {},           {"frobnicate"},         {"get"},       {"get", "a", "b"},
        {"set", "k"}, {"set", "k", "v", "w"}, {"list", "x"}, {"delete-all", "now"},
        {"LIST"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        const Outcome outcome = run(args);
        EXPECT_EQ(outcome.code, 2);
        EXPECT_EQ(outcome.out, "");
        EXPECT_THAT(outcome.err, HasSubstr("usage: toval prefs list|get KEY|set KEY VALUE|delete-all"));
    }
    // Arguments are checked before the store is opened, so even an incomplete "set" creates no
    // file.
    EXPECT_FALSE(std::filesystem::exists(path_));
}

}  // namespace
}  // namespace toval
