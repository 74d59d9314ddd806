#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Puzzle/Model/ChunkedVector.h"
#include "Puzzle/Model/FlatIndex.h"
#include "Puzzle/Model/StateIndex.h"

namespace rollover::search {
namespace {

// Keys kept by the caller, each indexed under a hash the case chooses.
struct Keys {
    std::vector<int> keys;
    FlatIndex index;

    FlatIndex::Found Add(int key, std::uint64_t hash) {
        return index.FindOrAdd(
            hash, [&](std::int32_t n) { return keys[static_cast<std::size_t>(n)] == key; },
            [&] {
                keys.push_back(key);
                return static_cast<std::int32_t>(keys.size() - 1);
            });
    }
    std::int32_t Find(int key, std::uint64_t hash) const {
        return index.Find(hash,
                          [&](std::int32_t n) { return keys[static_cast<std::size_t>(n)] == key; });
    }
};

TEST(FlatIndex, FindsEveryItemAgainThroughGrowthWhateverItsHash) {
    const struct {
        const char* name;
        std::uint64_t (*hash)(int key);
    } cases[] = {
        {"mixed", [](int key) { return engine::HashFinish(static_cast<std::uint64_t>(key)); }},
        // Every item on one slot: told apart by the caller's equality alone.
        {"all equal", [](int) { return std::uint64_t{0x1234'5678'0000'0000}; }},
        // The last slot of every table size: probes wrap around to the first.
        {"last slot", [](int key) { return ~std::uint64_t{0} - static_cast<std::uint64_t>(key); }},
        // Equal top bits, which alone the index keeps, with different low bits.
        {"same top", [](int key) { return std::uint64_t{0xFFFF'FFFF'0000'0000} + key; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Keys keys;
        for (int key = 0; key < 200; ++key) {
            const FlatIndex::Found found = keys.Add(key, c.hash(key));
            ASSERT_TRUE(found.added) << key;
            ASSERT_EQ(found.number, key);
            // Also while a growth is moving the slots over.
            for (int known = 0; known <= key; ++known) {
                ASSERT_EQ(keys.Find(known, c.hash(known)), known) << known << " after " << key;
            }
        }
        EXPECT_EQ(keys.index.Size(), 200u);
        for (int key = 0; key < 200; ++key) {
            const FlatIndex::Found again = keys.Add(key, c.hash(key));
            EXPECT_FALSE(again.added);
            EXPECT_EQ(again.number, key);
        }
        EXPECT_EQ(keys.Find(200, c.hash(200)), FlatIndex::kNone);
        EXPECT_EQ(keys.keys.size(), 200u);
    }
}

TEST(FlatIndex, AnAddThatGivesNoNumberAddsNothing) {
    FlatIndex index;
    const auto never = [](std::int32_t) { return false; };
    const FlatIndex::Found refused =
        index.FindOrAdd(engine::HashFinish(1), never, [] { return FlatIndex::kNone; });
    EXPECT_FALSE(refused.added);
    EXPECT_EQ(refused.number, FlatIndex::kNone);
    EXPECT_EQ(index.Size(), 0u);
    EXPECT_EQ(index.Find(engine::HashFinish(1), [](std::int32_t) { return true; }),
              FlatIndex::kNone);
}

// A large index gives its memory back a piece at a time, each about the size asked for, and
// from the first piece on it is empty and can be used again.
TEST(FlatIndex, GivesItsMemoryBackInPiecesAndStartsAgainEmpty) {
    Keys keys;
    for (int key = 0; key < 5000; ++key) {
        keys.Add(key, engine::HashFinish(static_cast<std::uint64_t>(key)));
    }
    constexpr std::size_t kPiece = 4096;
    std::size_t pieces = 0;
    std::size_t total = 0;
    for (std::size_t freed = keys.index.ReleaseSome(kPiece); freed > 0;
         freed = keys.index.ReleaseSome(kPiece)) {
        EXPECT_LE(freed, kPiece);
        EXPECT_EQ(keys.index.Size(), 0u);
        EXPECT_EQ(keys.Find(7, engine::HashFinish(7)), FlatIndex::kNone);
        total += freed;
        ++pieces;
    }
    // At most half full: at least 10,000 slots of 8 bytes.
    EXPECT_GE(total, 10'000u * 8);
    EXPECT_GE(pieces, total / kPiece);

    keys.keys.clear();
    EXPECT_TRUE(keys.Add(7, engine::HashFinish(7)).added);
    EXPECT_EQ(keys.Find(7, engine::HashFinish(7)), 0);
    EXPECT_GT(keys.index.ReleaseSome(), 0u);
    EXPECT_EQ(keys.index.ReleaseSome(), 0u);
}

TEST(StateIndex, NumbersDistinctStatesInTheOrderMet) {
    StateIndex index;
    PuzzleState a;
    a.playerField = 3;
    PuzzleState b = a;
    b.vanished.Insert(7);
    PuzzleState c = a;
    c.movableTiles = {4, 9};
    EXPECT_EQ(index.Add(a).number, 0);
    EXPECT_EQ(index.Add(b).number, 1);
    EXPECT_EQ(index.Add(c).number, 2);
    EXPECT_FALSE(index.Add(b).added);
    EXPECT_EQ(index.Add(b).number, 1);
    EXPECT_EQ(index.Size(), 3u);
    EXPECT_EQ(index[2], c);
}

TEST(ChunkedVector, KeepsItsItemsInPlaceAcrossChunks) {
    ChunkedVector<std::vector<int>, 2> items;  // chunks of 4
    const std::vector<int>& first = items.push_back({0});
    for (int i = 1; i < 11; ++i) {
        items.push_back({i});
    }
    EXPECT_EQ(&first, &items[0]);
    ASSERT_EQ(items.size(), 11u);
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i], std::vector<int>{static_cast<int>(i)});
    }
}

}  // namespace
}  // namespace rollover::search
