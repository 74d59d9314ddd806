#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Puzzle/Layout/CubeFileParser.h"
#include "Puzzle/Model/PuzzleModel.h"
#include "Puzzle/Model/Solver.h"
#include "Puzzle/Model/StatePacking.h"
#include "Puzzle/Model/Successors.h"
#include "Unit/Puzzle/Layout/CubeTestSupport.h"

namespace rollover::search {
namespace {

// Ten movable tiles, fragments of both kinds and vanish tiles: a packed state of two words,
// the tiles' fields straddling the first word's end.
constexpr const char* kManyTiles = R"(size 3
top
  O*  x   OP
  x   O!  O
  O   x   F
front
  Om  Om  Om
  Om  .   Om
  Om  Om  Om
bottom
  O   O   O
  O   O   O
  O   O   O
left
  O   O   O
  O   O   O
  O   O   O
right
  Om  .   O
  Om  O   O
  O   O   O
back
  O   O   O
  O   O   O
  O   O   O
)";

CubeLayout ManyTiles() {
    CubeParseResult parsed = ParseCubeFile(kManyTiles, "many-tiles.cube");
    EXPECT_TRUE(parsed.errors.empty());
    return parsed.layout.value();
}

using Key = std::vector<std::uint64_t>;

// Every state the rules make from the start (falls and undos too, up to a few thousand): each
// packs to a key of its own, unpacks to itself, and repacks from the state it was made from
// to the same key.
void ExpectEveryReachedStateRoundTrips(const CubeLayout& layout, std::size_t expectedWords) {
    const PuzzleModel model(layout);
    const StatePacking packing(model);
    EXPECT_EQ(packing.Words(), expectedWords);
    const auto pack = [&](const PuzzleState& state) {
        Key key(packing.Words());
        packing.Pack(state, key);
        return key;
    };
    std::vector<PuzzleState> states = {model.InitialState()};
    std::map<Key, std::size_t> numbers = {{pack(states[0]), 0}};
    Successors successors(model);
    for (std::size_t s = 0; s < states.size() && states.size() < 3000; ++s) {
        const PuzzleState state = states[s];
        const Key key = pack(state);
        std::vector<PuzzleState> next;
        successors.ForEach(state, [&](Successor<NoExtra>& made) {
            next.push_back(made.state);
            Key repacked(packing.Words());
            packing.Repack(state, key, made.state, repacked);
            EXPECT_EQ(repacked, pack(made.state));
            if (!made.IsDrag()) {
                next.push_back(model.UndoRoll(state, made.state).state);
            }
        });
        for (const PuzzleState& reached : next) {
            ASSERT_TRUE(packing.Fits(reached));
            const Key packed = pack(reached);
            EXPECT_EQ(packing.Unpacked(packed), reached);
            const auto [at, added] = numbers.emplace(packed, states.size());
            if (added) {
                states.push_back(reached);
            } else {
                EXPECT_EQ(states[at->second], reached) << "two states share a key";
            }
        }
    }
    EXPECT_GT(states.size(), 100u);
}

TEST(StatePacking, EveryReachedStateRoundTripsUnderAKeyOfItsOwn) {
    ExpectEveryReachedStateRoundTrips(ManyTiles(), 2);
    ExpectEveryReachedStateRoundTrips(testing::LoadFixture("largest.cube"), 1);
}

TEST(StatePacking, ASearchRefusesAStateTheRulesCannotMake) {
    const CubeLayout layout = ManyTiles();
    const PuzzleModel model(layout);
    PuzzleState noTile = model.InitialState();
    noTile.movableTiles.pop_back();
    PuzzleState fragmentOnSolid = model.InitialState();
    fragmentOnSolid.taken.Insert(fragmentOnSolid.playerField);
    PuzzleState offTheCube = model.InitialState();
    offTheCube.playerField = static_cast<int>(layout.Fields().size());
    for (const PuzzleState& state : {noTile, fragmentOnSolid, offTheCube}) {
        EXPECT_THROW(SolveFrom(model, state), std::invalid_argument);
        // The excursion search and the plain one alike.
        EXPECT_THROW(SolveFrom(model, state, {.searchHistories = true}), std::invalid_argument);
    }
}

}  // namespace
}  // namespace rollover::search
