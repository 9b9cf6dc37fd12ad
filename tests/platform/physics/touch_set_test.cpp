#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/touch_set.h"

namespace toval {
namespace {

TEST(TouchEntries, handTheLastEntryGivenBackToTheNextTakeOfItsSize) {
    TouchEntries entries;
    void* first = entries.take(40);
    void* second = entries.take(40);
    entries.give(first, 40);
    entries.give(second, 40);
    EXPECT_EQ(entries.take(40), second);
    EXPECT_EQ(entries.take(40), first);

    // Other sizes come from the heap and go back to it, never mixed with the kept entries.
    entries.give(first, 40);
    void* other = entries.take(16);
    EXPECT_NE(other, first);
    entries.give(other, 16);
    EXPECT_EQ(entries.take(40), first);
    entries.give(first, 40);
    entries.give(second, 40);
}

using Pair = std::pair<ColliderId, ColliderId>;

std::vector<std::pair<uint64_t, uint64_t>> sortedPairsOf(const TouchSet& set) {
    std::vector<std::pair<uint64_t, uint64_t>> pairs;
    set.forEach([&](ColliderId a, ColliderId b) {
        const uint64_t ka = uint64_t{a.index} << 32 | a.generation;
        const uint64_t kb = uint64_t{b.index} << 32 | b.generation;
        pairs.emplace_back(std::min(ka, kb), std::max(ka, kb));
    });
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

// Steps as the world takes them: the set of this step becomes the one before, and the new one is filled in
// entries the last step left. Each set must hold exactly its own step's pairs, at the places they were added.
TEST(TouchSet, keepsEachStepsPairsApartAcrossSteps) {
    const std::vector<std::vector<Pair>> steps{
        {{{1, 1}, {2, 1}}, {{3, 1}, {1, 1}}, {{4, 2}, {5, 1}}},
        {{{1, 1}, {2, 1}}, {{9, 1}, {2, 1}}, {{6, 3}, {7, 1}}, {{8, 1}, {3, 1}}, {{10, 1}, {11, 1}}},
        {},
        {{{5, 1}, {4, 2}}, {{20, 1}, {2, 1}}},
        {{{12, 1}, {2, 1}},
         {{13, 4}, {1, 1}},
         {{2, 1}, {20, 1}},
         {{14, 1}, {15, 1}},
         {{16, 1}, {17, 1}},
         {{18, 1}, {19, 1}},
         {{21, 1}, {22, 1}},
         {{23, 1}, {24, 1}},
         {{25, 1}, {26, 1}},
         {{27, 1}, {28, 1}}},
        {{{2, 1}, {12, 1}}},
    };
    TouchEntries entries;
    TouchSet touching(entries);
    TouchSet touchingBefore(entries);
    TouchSet expectedBefore(entries);
    for (size_t s = 0; s < steps.size(); ++s) {
        SCOPED_TRACE(s);
        touchingBefore.swap(touching);
        touching.clear();
        TouchSet expected(entries);
        for (size_t i = 0; i < steps[s].size(); ++i) {
            const auto [a, b] = steps[s][i];
            EXPECT_EQ(touching.add(a, b), (std::pair<size_t, bool>{i, true}));
            EXPECT_EQ(touching.add(b, a), (std::pair<size_t, bool>{i, false}));
            expected.add(a, b);
        }
        EXPECT_EQ(sortedPairsOf(touching), sortedPairsOf(expected));
        EXPECT_EQ(sortedPairsOf(touchingBefore), sortedPairsOf(expectedBefore));
        for (const auto& [a, b] : steps[s]) EXPECT_TRUE(touching.contains(b, a));
        expectedBefore.swap(expected);
    }
}

}  // namespace
}  // namespace toval
