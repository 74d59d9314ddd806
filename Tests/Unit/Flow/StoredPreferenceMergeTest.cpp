/*
 * Checks the rule that makes one value out of a preference already in the save file and one about
 * to be written, first as a plain function and then through stores sharing a file. Progress keeps
 * the further cube, best results are merged cube by cube, and the settings tested take the latest
 * write. Stores from Open have the rule installed, so a write is merged with what the file holds
 * at that moment, not with what the store read when it was opened. The tests read back through a
 * newly opened store to see the file itself.
 */
#include "Flow/StoredPreferenceMerge.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "Engine/Prefs/FilePreferenceStore.h"
#include "Flow/BestMoves.h"
#include "Flow/CubeIdentifier.h"
#include "Flow/PlayerPrefKey.h"
#include "Unit/Prefs/PrefsTestSupport.h"

namespace rollover {
namespace {

using engine::FilePreferenceStore;
using engine::PreferenceValue;

const std::string kProgress(StorageKey(PlayerPrefKey::LAST_CUBE));
const std::string kBest(StorageKey(PlayerPrefKey::BEST_MOVES));
const std::string kVolume(StorageKey(PlayerPrefKey::MUSIC_VOLUME));
const std::string kLanguage(StorageKey(PlayerPrefKey::LANGUAGE));

struct MergeCase {
    const char* description;
    std::string key;
    PreferenceValue stored;
    PreferenceValue written;
    PreferenceValue kept;
};

TEST(StoredPreferenceMergeTest, KeepsTheFurtherProgressTheBetterResultsAndTheLatestSettings) {
    // A best result reads cube:moves/par, with the par optional. In the row that merges both
    // sides, 1-1 takes the write's 10 over 12, 1-2 keeps the disk's 7 over 9, and 2-1 and 9-5 each
    // come from the one side that has them. Text that does not read counts as nothing stored, so
    // the write stands.
    const MergeCase cases[] = {
        {"progress further on the disk", kProgress, "9-5", "2-2", "9-5"},
        {"progress further in the write", kProgress, "2-1", "2-2", "2-2"},
        {"progress in another world counts the world first", kProgress, "2-5", "3-1", "3-1"},
        {"progress on the disk that does not read", kProgress, "x-y", "2-2", "2-2"},
        {"progress on the disk of another kind", kProgress, 95, "2-2", "2-2"},
        {"best results of both, the better of each", kBest, "1-1:12/10 1-2:7/7 9-5:30",
         "1-1:10/10 1-2:9/7 2-1:4/4", "1-1:10/10 1-2:7/7 2-1:4/4 9-5:30"},
        {"a best result's par learnt from the other", kBest, "1-1:8/8", "1-1:8", "1-1:8/8"},
        {"best results on the disk that do not read", kBest, "junk 1-1:", "1-1:3", "1-1:3"},
        {"a setting: the latest write", kVolume, 0.25f, 0.75f, 0.75f},
        {"a text setting: the latest write", kLanguage, "de", "fr", "fr"},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(MergeStoredPreference(c.key, c.stored, c.written), c.kept);
    }
}

// Two copies of the game on one save file: each opened it once and then writes what its own
// play gives, unaware of the other.
class TwoStoresOnOneFileTest : public ::testing::Test {
protected:
    // Each call gives a separate store on the same path, standing for another copy of the game.
    // The merge rule belongs to the store, so it has to be installed on each.
    std::unique_ptr<FilePreferenceStore> Open() const {
        auto store = std::make_unique<FilePreferenceStore>(path_);
        UseStoredPreferenceMerge(*store);
        return store;
    }

    // What a copy of the game does after a win: the best results it read, bettered by its own.
    static void RecordBest(FilePreferenceStore& store, const CubeIdentifier& cube, int moves) {
        // Starts from what this store knows, which may be older than the file. Keeping the other
        // copy's results is left to the merge on writing.
        BestMoves best = BestMoves::Parse(store.GetString(kBest, ""));
        if (best.Record(cube, moves)) {
            store.SetString(kBest, best.ToString());
        }
    }

    engine::testing::TemporaryDirectory directory_;
    // Built from directory_, so it has to be declared after it.
    const std::filesystem::path path_ = directory_.Path() / "prefs.json";
};

TEST_F(TwoStoresOnOneFileTest, ACopyOpenedEarlierLowersNothingTheOtherSaved) {
    // This store is gone after the one write; both copies below are then opened on a file that
    // says 2-1.
    Open()->SetString(kProgress, "2-1");
    const auto paused = Open();
    const auto playing = Open();
    // Cubes are numbered from 0 with five to a world, so 5 is 2-1 and 44 is 9-5. The moves run
    // from 15 for cube 5 to 54 for cube 44.
    for (int cube = 5; cube < 45; ++cube) {
        RecordBest(*playing, CubeIdentifier(cube), 10 + cube);
        playing->SetString(kProgress, CubeIdentifier(cube).ToString());
    }
    playing->SetString(kLanguage, "de");

    // The paused copy goes on from 2-1: a win, a better result, a volume.
    RecordBest(*paused, CubeIdentifier(5), 3);
    // The other copy has already saved 9-5, so this write must not bring the file back to 2-2.
    paused->SetString(kProgress, "2-2");
    paused->SetFloat(kVolume, 0.5f);

    const auto next = Open();
    EXPECT_EQ(next->GetString(kProgress), "9-5");
    // The paused copy had read no best results and wrote only its own 3 for cube 5. That beats the
    // 15 on the disk, while cube 44's 54, which it never knew of, has to survive.
    const BestMoves best = BestMoves::Parse(next->GetString(kBest, ""));
    EXPECT_EQ(best.Of(CubeIdentifier(5)), 3);
    EXPECT_EQ(best.Of(CubeIdentifier(44)), 54);
    EXPECT_EQ(BestMoves::Parse(best.ToString()), best);
    EXPECT_EQ(next->GetString(kLanguage), "de") << "a setting the paused copy never wrote";
    EXPECT_EQ(next->GetFloat(kVolume), 0.5f);
    // The paused copy reads what it merged.
    EXPECT_EQ(paused->GetString(kProgress), "9-5");
}

// Random interleavings of two copies' writes: after every write, the file holds the furthest
// progress and the best result of each cube that either copy ever wrote.
TEST_F(TwoStoresOnOneFileTest, NoInterleavingOfWritesLowersProgressOrABestResult) {
    // A fixed seed gives the same interleaving in each run, so a failing step can be reproduced.
    std::mt19937 random(20);
    const auto randomCube = [&] {
        return CubeIdentifier(std::uniform_int_distribution<int>(0, 44)(random));
    };
    // Both stay open for the whole run, so each keeps writing from a view that the other's writes
    // have made old.
    const std::unique_ptr<FilePreferenceStore> copies[] = {Open(), Open()};
    // The expected state, kept apart from the stores: the furthest cube written so far, empty
    // until there is one, and the fewest moves for each cube.
    std::optional<CubeIdentifier> furthest;
    std::map<std::string, int> fewest;
    for (int step = 0; step < 300; ++step) {
        FilePreferenceStore& copy = *copies[random() % 2];
        const CubeIdentifier cube = randomCube();
        switch (random() % 3) {
            case 0:
                copy.SetString(kProgress, cube.ToString());
                furthest = furthest ? std::max(*furthest, cube) : cube;
                break;
            case 1: {
                const int moves = std::uniform_int_distribution<int>(1, 60)(random);
                RecordBest(copy, cube, moves);
                // An existing entry is left as it is, and the minimum below then settles both
                // cases: 20 after an earlier 25 gives 20, and after 15 it stays 15.
                auto [place, added] = fewest.try_emplace(cube.ToString(), moves);
                place->second = std::min(place->second, moves);
                break;
            }
            default:
                // Writing an unrelated key must not carry this copy's older progress or results
                // into the file.
                copy.SetFloat(kVolume, static_cast<float>(step));
        }
        SCOPED_TRACE("step " + std::to_string(step));
        // Opened anew after each step, so the first write that loses something is the one
        // reported.
        const auto stored = Open();
        if (furthest) {
            ASSERT_EQ(stored->GetString(kProgress), furthest->ToString());
        }
        const BestMoves best = BestMoves::Parse(stored->GetString(kBest, ""));
        for (const auto& [code, moves] : fewest) {
            ASSERT_EQ(best.Of(CubeIdentifier(code)), moves) << code;
        }
    }
}

// Two processes saving at the same moments: the file is read, merged and replaced by one at a
// time, so neither loses a result the other saved in between.
TEST_F(TwoStoresOnOneFileTest, TwoProcessesSavingAtOnceLoseNoResult) {
    constexpr int kResultsEach = 60;
    pid_t writers[2];
    for (int writer = 0; writer < 2; ++writer) {
        // After the fork the two writers share no memory, only the file, so nothing but the
        // store's own handling of the file can keep their saves apart.
        writers[writer] = ::fork();
        ASSERT_GE(writers[writer], 0);
        if (writers[writer] == 0) {
            const auto store = Open();
            for (int result = 0; result < kResultsEach; ++result) {
                // The writers use different worlds, 0 to 59 and 60 to 119, so a save that
                // overwrote the other's leaves a cube without its 7.
                RecordBest(*store, CubeIdentifier(writer * kResultsEach + result, 0), 7);
            }
            // Ends the child here, before it can return into the test runner. No destructors run,
            // neither the fixture's, which the parent still needs, nor the store's, so each result
            // has to be in the file by the time its write returns.
            std::_Exit(0);
        }
    }
    // Both writers must have finished before the file is read. The status check keeps a child that
    // crashed from passing for a lost result.
    for (const pid_t writer : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const BestMoves best = BestMoves::Parse(Open()->GetString(kBest, ""));
    for (int cube = 0; cube < 2 * kResultsEach; ++cube) {
        EXPECT_EQ(best.Of(CubeIdentifier(cube, 0)), 7) << "world " << cube + 1;
    }
}

}  // namespace
}  // namespace rollover
