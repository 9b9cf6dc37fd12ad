#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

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
    if (!result.store) _exit(3);
    for (std::int32_t i = 0;; ++i) {
        const bool written = i % 2 ? result.store->setString(keyOf(i), textOf(i)) : result.store->setInt(keyOf(i), i);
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

namespace toval {
namespace {

using Clock = std::chrono::steady_clock;
// About how long `toval prefs set` has its store open, here under the sanitizers.
constexpr Clock::duration kStoreWork = std::chrono::milliseconds(6);

// Starts the real game with `args`, its output dropped.
pid_t startToval(const std::vector<std::string>& args) {
    std::vector<char*> argv{const_cast<char*>(TOVAL_BINARY)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, TOVAL_BINARY, &files, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

struct Ending {
    bool killed = false;
    bool killedInTheStore = false;  // its write-ahead log was there: the store was open
    int exitCode = -1;
};

// Kills the game `after` its start, or `after` its store's log appears when `log` is given, unless it ended
// by itself first.
Ending killAfter(pid_t pid, Clock::duration after, const std::string& log = "") {
    Ending ending;
    if (pid <= 0) return ending;  // never started: waitpid must not take another lane's game
    Clock::time_point deadline = log.empty() ? Clock::now() + after : Clock::time_point::max();
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (deadline == Clock::time_point::max() && std::filesystem::exists(log)) deadline = Clock::now() + after;
        if (Clock::now() >= deadline) {
            ending.killedInTheStore = std::filesystem::exists(log);
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    ending.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (!ending.killed) ending.killedInTheStore = false;
    if (WIFEXITED(status)) ending.exitCode = WEXITSTATUS(status);
    return ending;
}

// One store and the writes the game finished on it; gives what went wrong, "" when nothing did.
class KilledGameLane {
public:
    KilledGameLane(std::string path, std::uint32_t seed) : path_(std::move(path)), random_(seed) {}

    int kills = 0;  // runs that were killed; the others ended by themselves
    int killsInTheStore = 0;
    int copies = 0;  // opens that copied a log cut by a kill aside

    std::string run(int commandKills, int levelKills) {
        // An unhurried run of each first: the kills land anywhere from the start to the end of one.
        const Clock::duration commandTime = timed({"prefs", "set", "warm-up", "1", "--prefs", path_});
        const Clock::duration levelTime = timed(levelArgs());
        for (int i = 0; i < commandKills + levelKills && problem_.empty(); ++i) {
            const bool level = i % ((commandKills + levelKills) / std::max(levelKills, 1)) == 0;
            const Clock::duration longest = (level ? levelTime : commandTime) * 6 / 5;
            const auto after = Clock::duration(random_() % std::max<Clock::rep>(longest.count(), 1));
            if (level) {
                const Ending ending = killAfter(startToval(levelArgs()), after);
                killsInTheStore += ending.killedInTheStore;
                if (!ending.killed && ending.exitCode != 0) problem_ = "the level run failed";
                if (!ending.killed) levelWon_ = true;
                kills += ending.killed;
            } else {
                const std::string key = fmt::format("entry-{:04}", i);
                // Every other kill waits for the store to open, to land in the few milliseconds it works.
                const bool inTheStore = i % 2 == 1;
                const Ending ending = killAfter(startToval({"prefs", "set", key, std::to_string(i), "--prefs", path_}),
                                                inTheStore ? Clock::duration(random_() % kStoreWork.count()) : after,
                                                inTheStore ? path_ + "-wal" : "");
                killsInTheStore += ending.killedInTheStore;
                if (!ending.killed && ending.exitCode != 0) problem_ = key + ": toval prefs set failed";
                if (!ending.killed) finished_[key] = i;
                attempted_.insert(key);
                kills += ending.killed;
            }
            if (problem_.empty()) check(fmt::format("after kill {}", i));
        }
        return problem_;
    }

private:
    std::vector<std::string> levelArgs() const {
        return {"--headless", "--scene", "T7", "--autoplay", "--prefs", path_};
    }

    Clock::duration timed(const std::vector<std::string>& args) {
        const Clock::time_point start = Clock::now();
        const Ending ending = killAfter(startToval(args), std::chrono::seconds(30));
        if (ending.exitCode != 0) problem_ = "an unhurried run failed";
        return Clock::now() - start;
    }

    // The store opens sound and holds every finished write; a log copied aside (a frame cut by the kill) is
    // the only note allowed.
    void check(const std::string& when) {
        PrefOpenResult result = PrefStore::open(path_, DamagedPolicy::Refuse);
        if (!result.store) {
            problem_ = when + ": " + result.message;
            return;
        }
        if (!result.message.empty() && result.message.find("; copied it to ") == std::string::npos) {
            problem_ = when + ": " + result.message;
            return;
        }
        copies += !result.message.empty();
        for (const auto& [key, value] : finished_) {
            if (result.store->getInt(key) != value) problem_ = when + ": lost the finished write of " + key;
        }
        for (const PrefEntry& entry : result.store->list()) {
            if (entry.key.starts_with("entry-") && !attempted_.contains(entry.key)) {
                problem_ = when + ": holds " + entry.key + ", never written";
            }
        }
        if (levelWon_ && result.store->getInt("T8") != 1) problem_ = when + ": lost the won level";
    }

    std::string path_;
    std::mt19937 random_;
    std::map<std::string, std::int32_t> finished_;
    std::set<std::string> attempted_;
    bool levelWon_ = false;
    std::string problem_;
};

TEST(PrefStoreKill, TheGameKilledAtRandomPointsKeepsEveryFinishedWrite) {
    constexpr int kLanes = 6;
    constexpr int kCommandKills = 54;  // per lane: toval prefs set
    constexpr int kLevelKills = 6;     // per lane: a level played by the bot
    test::TempFolder folder;
    std::vector<std::string> problems(kLanes);
    std::vector<int> kills(kLanes);
    std::vector<int> copies(kLanes);
    std::vector<int> killsInTheStore(kLanes);
    std::vector<std::thread> lanes;
    for (int lane = 0; lane < kLanes; ++lane) {
        lanes.emplace_back([&, lane] {
            KilledGameLane run(folder.file(fmt::format("lane-{}/prefs.sqlite", lane)), 20261224u + lane);
            problems[lane] = run.run(kCommandKills, kLevelKills);
            kills[lane] = run.kills;
            copies[lane] = run.copies;
            killsInTheStore[lane] = run.killsInTheStore;
        });
    }
    for (std::thread& lane : lanes) lane.join();
    for (int lane = 0; lane < kLanes; ++lane) EXPECT_EQ(problems[lane], "") << "lane " << lane;
    // Kills from the start to the end of a run: many land before it ends, and a good part of them while the
    // store is open.
    const int killed = std::accumulate(kills.begin(), kills.end(), 0);
    const int inTheStore = std::accumulate(killsInTheStore.begin(), killsInTheStore.end(), 0);
    const int runs = kLanes * (kCommandKills + kLevelKills);
    EXPECT_GT(killed, runs / 4);
    EXPECT_LT(killed, runs);
    EXPECT_GT(inTheStore, runs / 10);
    std::printf("%d of %d runs killed, %d of them with the store open; %d logs cut by a kill copied aside\n", killed,
                runs, inTheStore, std::accumulate(copies.begin(), copies.end(), 0));
}

}  // namespace
}  // namespace toval
