// Purchases, the shops' gifts and a level win are stored whole or not at all, and a write that fails is
// told and changes nothing: the real game on a real store file, killed before each of its writes, meeting
// a lock held by another connection, or started twice on one store.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "bot/level_bot.h"
#include "navigation/keys/player_keys.h"
#include "support/game_run.h"
#include "support/temp_file.h"

namespace toval::test {
namespace {

using Values = std::map<std::string, int>;

struct WholeCase {
    const char* what;
    std::string scene;
    std::string input;  // a file in tests/scenarios; none: the level bot plays
    double seconds;
    Values before;                  // stored before the run
    std::vector<std::string> keys;  // what the purchase, gift or win changes
};

Values read(const std::string& path, const std::vector<std::string>& keys) {
    PrefOpenResult opened = PrefStore::open(path, DamagedPolicy::Refuse);
    EXPECT_TRUE(opened.store) << opened.message;
    Values values;
    for (const std::string& key : keys) values[key] = opened.store ? opened.store->getInt(key) : -1;
    return values;
}

void seed(const std::string& path, const Values& values) {
    std::filesystem::remove(path);
    std::filesystem::remove(path + "-wal");
    std::filesystem::remove(path + "-shm");
    PrefOpenResult opened = PrefStore::open(path, DamagedPolicy::Refuse);
    ASSERT_TRUE(opened.store) << opened.message;
    for (const auto& [key, value] : values) ASSERT_TRUE(opened.store->setInt(key, value));
}

long writesLeft = 0;
void killAtTheCountedWrite() {
    if (--writesLeft == 0) raise(SIGKILL);
}

// Plays the case in a child process that kills itself before its store's write number `killAt`; true when
// it was killed, false when it ran to its end first.
bool playKilledAt(const WholeCase& c, const std::string& path, long killAt) {
    const pid_t pid = fork();
    if (pid == 0) {
        writesLeft = killAt;
        PrefStore::setBeforeEachWrite(&killAtTheCountedWrite);
        GameRun run({.scene = c.scene, .input = c.input, .prefsPath = path});
        if (!run.ok()) _exit(3);
        if (c.input.empty()) run.app().setDriver(makeLevelBot());
        run.runUntil(c.seconds);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "status " << status;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

const std::vector<WholeCase>& wholeCases() {
    static const std::vector<WholeCase> cases = {
        {"arrow pack 3",
         "allShop",
         "shop_arrow_pack_3_once.jsonl",
         2.0,
         {{"CoinsPref", 2500}},
         {"CoinsPref", "purchasedArrow"}},
        {"the snow bow", "allShop", "shop_buy_snow_bow.jsonl", 2.0, {{"CoinsPref", 900}}, {"CoinsPref", "Bow2"}},
        {"the Ruger",
         "GunShop",
         "gun_shop_buy_ruger.jsonl",
         1.6,
         {{"total_coin", 450}, {"Total_BULLETS", 5}},
         {"total_coin", "Total_BULLETS", "Gun_unlock_2"}},
        {"the Hammer Hambo",
         "VehicleShop",
         "vehicle_shop_buy_hammer.jsonl",
         1.6,
         {{"total_coin", 250}},
         {"total_coin", "car_unlock2"}},
        {"the shops' gift", "Menu", "", 0.3, {{"total_coin", 7}}, {"total_coin", "shopCoinGift"}},
        {"the first coins", "mainPage", "", 0.3, {{"CoinsPref", 3}}, {"CoinsPref", "oneTime"}},
        {"a win of T7",
         "T7",
         "",
         120.0,
         {{"CoinsPref", 100}, {"purchasedArrow", 2}},
         {"CoinsPref", "purchasedArrow", "T8", playerKeys::bestStarsKey("T7")}},
    };
    return cases;
}

TEST(WholeSaves, KilledBeforeAnyWriteOfAPurchaseAGiftOrAWinTheStoreHoldsAllOfItOrNone) {
    for (const WholeCase& c : wholeCases()) {
        SCOPED_TRACE(c.what);
        StoreFile store("whole");
        seed(store.path(), c.before);
        const Values before = read(store.path(), c.keys);
        ASSERT_FALSE(playKilledAt(c, store.path(), 0));
        const Values after = read(store.path(), c.keys);
        ASSERT_NE(after, before) << "the run bought, gave or won nothing";
        bool sawBefore = false;
        bool sawAfter = false;
        for (long killAt = 1;; ++killAt) {
            SCOPED_TRACE("killed before write " + std::to_string(killAt));
            seed(store.path(), c.before);
            const bool killed = playKilledAt(c, store.path(), killAt);
            const Values found = read(store.path(), c.keys);
            const bool whole = found == before || found == after;
            EXPECT_TRUE(whole);
            sawBefore = sawBefore || found == before;
            sawAfter = sawAfter || found == after;
            if (!killed || !whole) break;
        }
        EXPECT_TRUE(sawBefore && sawAfter);
    }
}

// Another connection holds the write lock the whole time: nothing is bought, the coins stay and the button
// stays, the log names the store and the reason, and the window says so.
TEST(WholeSaves, AWriteThatMeetsALockChangesNothingAndIsToldInTheLogAndTheWindow) {
    StoreFile store("locked");
    seed(store.path(), {{"total_coin", 450}, {"Total_BULLETS", 5}});
    GameRun run({.scene = "GunShop", .input = "gun_shop_buy_ruger.jsonl", .prefsPath = store.path()});
    ASSERT_TRUE(run.ok());
    run.runUntil(1.0);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store.path().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    run.runUntil(1.6);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_EQ(read(store.path(), {"total_coin", "Total_BULLETS", "Gun_unlock_2"}),
              (Values{{"total_coin", 450}, {"Total_BULLETS", 5}, {"Gun_unlock_2", 0}}));
    EXPECT_EQ(run.prefs().getInt("total_coin"), 450);
    EXPECT_TRUE(run.engine().findPath("GunRing/RugerStand/CostBoxRuger")->ownActive());
    const std::string told = "error: preference store " + store.path() + ": writing failed: database is locked";
    EXPECT_TRUE(run.logged(told)) << run.allLines();
    EXPECT_EQ(run.app().notice(),
              "Progress could not be saved: preference store " + store.path() + ": writing failed: database is locked");
    // Once the lock is gone the same press buys it.
    run.press("BuyRuger");
    run.runUntil(1.8);
    EXPECT_EQ(run.prefs().getInt("Gun_unlock_2"), 2);
    EXPECT_EQ(read(store.path(), {"total_coin"}).at("total_coin"), 50);
}

// Starts the real game headless on the store at `path`, its log written to `log`.
pid_t startGame(const std::string& path, const std::string& scene, const std::string& input, double seconds,
                const std::string& log) {
    const std::vector<std::string> args = {TOVAL_BINARY, "--headless", "--scene", scene,       "--input",
                                           input,        "--prefs",    path,      "--seconds", std::to_string(seconds),
                                           "--log",      log};
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, TOVAL_BINARY, nullptr, nullptr, argv.data(), environ) != 0) ADD_FAILURE() << "no game";
    return pid;
}

std::string textOf(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

int exitCodeOf(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The first game keeps buying arrow pack 3 while a second starts on its store and buys the snow bow: the
// second says that it keeps nothing, and the store holds the first game's packs, each paid for, and no bow.
// Once the first is killed, a game started after it keeps what it buys.
TEST(TwoGamesOnOneStore, TheSecondPlaysOnACopyAndIsToldAndTheStoreHoldsTheFirstsPurchasesEachPaid) {
    StoreFile store("two_games");
    const int coins = 1'000'000'000;
    seed(store.path(), {{"CoinsPref", coins}});
    const std::string buying = tempFile("buy_packs.jsonl");
    {
        std::ofstream script(buying);
        script << R"({"t":0.5,"pointer":"down","x":400,"y":450})"
               << "\n"
               << R"({"t":0.55,"pointer":"move","x":800,"y":450})"
               << "\n"
               << R"({"t":0.6,"pointer":"up"})"
               << "\n";
        for (int tenths = 15; tenths < 6000; ++tenths)
            script << R"({"t":)" << tenths / 10.0 << R"(,"press":"Buy"})"
                   << "\n";
    }
    const std::string firstLog = tempFile("first.log");
    const std::string secondLog = tempFile("second.log");
    const std::string thirdLog = tempFile("third.log");
    const std::string bow = scenarioPath("shop_buy_snow_bow.jsonl");

    const pid_t first = startGame(store.path(), "allShop", buying, 3600.0, firstLog);
    // It has the store once it presses.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (textOf(firstLog).find("Btn Parent Name") == std::string::npos && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(exitCodeOf(startGame(store.path(), "allShop", bow, 2.5, secondLog)), 0);
    kill(first, SIGKILL);
    EXPECT_EQ(exitCodeOf(first), -1) << "the first game ended before the second did";

    const Values found = read(store.path(), {"CoinsPref", "purchasedArrow", "Bow2"});
    const int packs = found.at("purchasedArrow") / 6;
    EXPECT_GT(packs, 0);
    EXPECT_EQ(found.at("purchasedArrow"), packs * 6);
    EXPECT_EQ(found.at("CoinsPref"), coins - packs * 2000);
    EXPECT_EQ(found.at("Bow2"), 0);
    EXPECT_NE(textOf(secondLog).find("error: preference store " + store.path() +
                                     ": another running game plays on it; this game plays on a copy in memory and "
                                     "keeps nothing"),
              std::string::npos)
        << textOf(secondLog);

    EXPECT_EQ(exitCodeOf(startGame(store.path(), "allShop", bow, 2.5, thirdLog)), 0);
    EXPECT_EQ(textOf(thirdLog).find("another running game"), std::string::npos) << textOf(thirdLog);
    EXPECT_EQ(read(store.path(), {"CoinsPref", "Bow2"}),
              (Values{{"CoinsPref", coins - packs * 2000 - 800}, {"Bow2", 1}}));
    for (const std::string& file : {buying, firstLog, secondLog, thirdLog}) std::filesystem::remove(file);
}

// A game in this process on a store that another game claims is told in the window too, and plays with the
// values it found.
TEST(TwoGamesOnOneStore, TheSecondShowsTheNoticeAndPlaysWithTheStoresValues) {
    StoreFile store("claimed");
    seed(store.path(), {{"CoinsPref", 900}});
    PrefOpenResult other = PrefStore::open(store.path(), DamagedPolicy::Refuse);
    ASSERT_TRUE(other.store && other.store->claimForOneGame()) << other.message;
    GameRun run({.scene = "allShop", .input = "shop_buy_snow_bow.jsonl", .prefsPath = store.path()});
    ASSERT_TRUE(run.ok());
    EXPECT_EQ(run.app().notice(),
              "This game keeps no progress: preference store " + store.path() + ": another running game plays on it");
    EXPECT_EQ(run.prefs().path(), ":memory:");
    run.runUntil(2.0);
    EXPECT_EQ(run.prefs().getInt("Bow2"), 1);
    EXPECT_EQ(run.prefs().getInt("CoinsPref"), 100);
    EXPECT_EQ(other.store->getInt("Bow2"), 0);
    EXPECT_EQ(other.store->getInt("CoinsPref"), 900);
}

}  // namespace
}  // namespace toval::test
