/*
 * Writes numbered entries over a file layer that loses power at a random write, puts the files
 * back to their synced state and opens the store again as the next start would. Each sync notes
 * how many writes had been acknowledged by then, which gives the fewest entries that must survive;
 * the number begun gives the most. Since entries are written in order, the survivors must be an
 * unbroken run from 0.
 */
#include <cstdint>
#include <random>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/prefs/power_loss_vfs.h"
#include "platform/prefs/pref_store.h"
#include "platform/prefs/store_test_files.h"

namespace toval {
namespace {

// The zero padding makes byte order the same as number order, so the test can compare entry i of
// the list with number i.
std::string keyOf(std::int32_t i) {
    return fmt::format("entry-{:06}", i);
}
// Odd entries get texts of changing length, so a write may take one page or several: entry 1 has
// 7919 letters and entry 3 has 5757 (23757 % 9000).
PrefValue valueOf(std::int32_t i) {
    if (i % 2 == 0) return i;
    return fmt::format("value {} ", i) + std::string(static_cast<size_t>(i * 7919 % 9000), 'v');
}

struct Round {
    std::int32_t durable = 0;    // writes acknowledged before a sync that followed them
    std::int32_t attempted = 0;  // writes begun, the last perhaps cut short
    int syncs = 0;
};

// Writes entries 0, 1, 2, ... until the power goes at the `cutAt`-th file write.
Round writeUntilThePowerGoes(const std::string& path, long cutAt) {
    test::PowerLossVfs disk;
    Round round;
    std::int32_t acknowledged = 0;
    disk.onSync = [&] {
        // A sync inside a set call counts only the writes that had returned before it; the one in
        // progress may or may not survive.
        round.durable = acknowledged;
        ++round.syncs;
    };
    disk.cutPowerAtWrite(cutAt);
    {
        // The inner block closes the store before the files are restored. If the cut falls during
        // the open there is no store, and the loop ends with nothing attempted.
        PrefOpenResult result = PrefStore::open(path, DamagedPolicy::Refuse);
        for (std::int32_t i = 0; result.store && !disk.powerCut(); ++i) {
            round.attempted = i + 1;
            const PrefValue value = valueOf(i);
            const bool written = std::holds_alternative<std::int32_t>(value)
                                     ? result.store->setInt(keyOf(i), std::get<std::int32_t>(value))
                                     : result.store->setString(keyOf(i), std::get<std::string>(value));
            if (written) acknowledged = i + 1;
        }
    }
    disk.restoreDurableFiles();
    return round;
}

TEST(PrefStorePowerLoss, LosesOnlyWritesNotYetDurableAndNeverDamagesTheStore) {
    constexpr int kRounds = 100;
    constexpr long kLatestCut = 4000;  // file writes: past the log's automatic checkpoints (1000 pages)
    std::mt19937 random(20261224);
    test::TempFolder folder;
    int roundsWithDurableWrites = 0;
    for (int r = 0; r < kRounds; ++r) {
        const long cutAt = static_cast<long>(random() % kLatestCut);
        SCOPED_TRACE(fmt::format("round {}: the power went at file write {}", r, cutAt));
        const std::string path = folder.file(fmt::format("round-{}/prefs.sqlite", r));
        const Round round = writeUntilThePowerGoes(path, cutAt);
        if (round.durable > 0) ++roundsWithDurableWrites;

        PrefOpenResult result = PrefStore::open(path, DamagedPolicy::Refuse);
        ASSERT_TRUE(result.store) << result.message;
        EXPECT_EQ(result.message, "");
        EXPECT_EQ(test::integrityCheck(path), "ok");
        const std::vector<PrefEntry> entries = result.store->list();
        // The writes kept are the first ones, every durable one among them.
        ASSERT_GE(entries.size(), static_cast<size_t>(round.durable)) << round.syncs << " syncs";
        // The last write may have failed and still be kept, so the upper bound is the writes
        // begun, not those acknowledged.
        ASSERT_LE(entries.size(), static_cast<size_t>(round.attempted));
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(entries.size()); ++i) {
            ASSERT_EQ(entries[i].key, keyOf(i));
            ASSERT_EQ(entries[i].value, valueOf(i)) << entries[i].key;
        }
        ASSERT_TRUE(result.store->setInt("after", 1)) << result.store->lastError();
    }
    EXPECT_GT(roundsWithDurableWrites, kRounds / 4) << "the rounds should reach the log's checkpoints";
}

}  // namespace
}  // namespace toval
