/*
 * Checks that a preference write which has returned survives the sudden death of its process. A
 * forked child writes numbered entries and reports each finished one through a pipe, while the
 * parent counts the reports, kills the child and drains the pipe. The parent then reopens the same
 * file and compares its entries with the last number reported.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/prefs/pref_store.h"
#include "platform/prefs/store_test_files.h"

namespace toval {
namespace {

// The zero padding makes byte order equal number order up to 999999, which the check by position
// in list() relies on.
std::string keyOf(std::int32_t i) {
    return fmt::format("entry-{:06}", i);
}
std::string textOf(std::int32_t i) {
    // The length varies from 0 to 299 extra characters, so entries fill the pages unevenly.
    return fmt::format("value {} ", i) + std::string(static_cast<size_t>(i % 300), 'v');
}

// The child: writes entries 0, 1, 2, ... (ints and strings in turn) and sends each number down `ackFd`
// once its write has returned.
[[noreturn]] void writeUntilKilled(const std::string& path, int ackFd) {
    PrefOpenResult result = PrefStore::open(path, DamagedPolicy::Refuse);
    // _exit skips the exit handlers and buffers inherited from the test process. The codes 3, 4
    // and 5 tell which step failed.
    if (!result.store) _exit(3);
    for (std::int32_t i = 0;; ++i) {
        const bool written =
            i % 2 ? result.store->setString(keyOf(i), textOf(i)) : result.store->setInt(keyOf(i), i);
        if (!written) _exit(4);
        if (write(ackFd, &i, sizeof i) != sizeof i) _exit(5);
    }
}

// Kills the writer after `killAfter` acknowledgements and returns the last number acknowledged (-1 for none).
std::int32_t killWriterAfter(const std::string& path, int killAfter) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        writeUntilKilled(path, fds[1]);
    }
    // The parent must drop its own write end, or the draining loop would never see the end of the
    // pipe and would hang.
    close(fds[1]);
    std::int32_t acked = -1;
    std::int32_t number = 0;
    for (int count = 0; count < killAfter && read(fds[0], &number, sizeof number) == sizeof number; ++count) {
        acked = number;
    }
    // Numbers still in the pipe belong to writes that had returned, so they count as acknowledged
    // too.
    kill(pid, SIGKILL);
    while (read(fds[0], &number, sizeof number) == sizeof number) acked = number;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended by itself, exit code " << WEXITSTATUS(status);
    return acked;
}

TEST(PrefStoreKill, EveryReturnedWriteSurvivesSigkill) {
    test::TempFolder folder;
    // The fixed seed gives the same kill points in every run.
    std::mt19937 random(20261222);
    // 0 kills during start-up; the larger counts pass the log's automatic checkpoints (1000 pages).
    const int killPoints[] = {0,
                              1,
                              2,
                              static_cast<int>(random() % 100),
                              static_cast<int>(random() % 700),
                              static_cast<int>(700 + random() % 1500),
                              static_cast<int>(1500 + random() % 2000)};
    for (int killAfter : killPoints) {
        SCOPED_TRACE(fmt::format("killed after {} acknowledged writes", killAfter));
        const std::string path = folder.file(fmt::format("kill-{}/prefs.sqlite", killAfter));
        const std::int32_t acked = killWriterAfter(path, killAfter);

        // With nothing acknowledged the child may have died before the database file existed.
        if (acked >= 0) {
            EXPECT_EQ(test::integrityCheck(path), "ok");
        }
        PrefOpenResult result = PrefStore::open(path, DamagedPolicy::Refuse);
        ASSERT_TRUE(result.store) << result.message;
        EXPECT_EQ(result.message, "");
        const std::vector<PrefEntry> entries = result.store->list();
        // Every acknowledged write, plus at most the one in flight when the signal came.
        ASSERT_GE(entries.size(), static_cast<size_t>(acked + 1));
        // With 41 as the last number, entries 0 to 41 must exist and 42 may, so 42 or 43 entries
        // are allowed.
        ASSERT_LE(entries.size(), static_cast<size_t>(acked + 2));
        // Matching each position with its number also rules out gaps and entries of the wrong
        // type.
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(entries.size()); ++i) {
            ASSERT_EQ(entries[i].key, keyOf(i));
            ASSERT_EQ(entries[i].value, i % 2 ? PrefValue(textOf(i)) : PrefValue(i)) << entries[i].key;
        }
    }
}

}  // namespace
}  // namespace toval
