// The par label counts a play as the par counts it, on every content cube and through undos,
// redos and restarts that keep irreversible fragments or keep nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Localization/LocalizationService.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/UI/TextLabel.h"
#include "Flow/CubeManager.h"
#include "Flow/World.h"
#include "Puzzle/CubeFileReader.h"
#include "Puzzle/Model/Solver.h"
#include "Scenario/Puzzle/PuzzleScenario.h"
#include "UI/ResultCard.h"

namespace rollover {
namespace {

class ParLabelTest : public testing::PuzzleScenario {
protected:
    // The cube played as the game's only cube, with the HUD's label beside it.
    void Start(const CubeLayout& cube) {
        Play(cube);
        layout = std::make_shared<const CubeLayout>(cube);
        World world;
        world.cubes.push_back({});
        world.cubes.back().layout = layout;
        sim().cubeManager().worlds = {world};
        label = &sim().scene().CreateObject("Par Label").AddComponent<engine::TextLabel>();
        label->gameObject().AddComponent<ResultCard>();
        sim().RunFrame();  // the label starts
    }

    std::string Shown(int moves, int par) const {
        return std::to_string(moves) + " moves · par " + std::to_string(par);
    }

    engine::LocalizationService texts{std::string(ROLLOVER_SOURCE_DIR) + "/Content/Localization"};
    engine::ScopedLocalizationService installed{texts};
    std::shared_ptr<const CubeLayout> layout;
    engine::TextLabel* label = nullptr;
};

// Every content cube's solution, played as the controls make it, wins showing exactly its par.
TEST_F(ParLabelTest, EveryContentCubesSolutionShowsItsPar) {
    std::vector<std::filesystem::path> cubes;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(ROLLOVER_SOURCE_DIR) + "/Content/Cubes")) {
        if (entry.path().extension() == ".cube") {
            cubes.push_back(entry.path());
        }
    }
    std::sort(cubes.begin(), cubes.end());
    ASSERT_EQ(cubes.size(), 45u);
    for (const auto& file : cubes) {
        SCOPED_TRACE(file.filename().string());
        CubeParseResult parsed = LoadCubeFile(file.string());
        ASSERT_TRUE(parsed.layout.has_value());
        const SolverResult solution = Solve(*parsed.layout);
        ASSERT_TRUE(solution.solved);
        Start(*parsed.layout);
        for (const SolverMove& move : solution.moves) {
            ASSERT_TRUE(Events("win").empty()) << "won before the solution's end";
            Make(move);
        }
        ASSERT_EQ(Events("win").size(), 1u);
        EXPECT_EQ(label->text(), Shown(solution.par, solution.par));
    }
}

// Plays that win with the moves counted as the par counts them: a detour undone costs nothing
// unless its undo kept an irreversible fragment, and then it costs every move each way.
TEST_F(ParLabelTest, CountsTheUndosThatKeepAFragment) {
    const engine::Int3 east{1, 0, 0};
    const engine::Int3 west{-1, 0, 0};
    const engine::Int3 south{0, 0, -1};
    const engine::Int3 north{0, 0, 1};
    const engine::Int3 up{0, 1, 0};
    enum Action { kUndo, kRedo, kRestart };
    struct Step {
        engine::Int3 roll;
        int action = -1;  // an Action in place of the roll
    };
    // hole-irreversible: east falls for the fragment. West, south, south, east and up bring
    // the player onto the finish tile, which wins once the fragment is taken; without it, north
    // goes on over the arrow into the fragment's hole, and the undo of that fall wins.
    const std::vector<Step> home = {{west}, {south}, {south}, {east}, {up}};
    std::vector<Step> win = home;
    win.push_back({north});
    win.push_back({{}, kUndo});
    const auto then = [](std::vector<Step> first, const std::vector<Step>& rest) {
        first.insert(first.end(), rest.begin(), rest.end());
        return first;
    };
    const struct {
        const char* name;
        const char* fixture;
        std::vector<Step> play;
        int moves;
        int par;
    } cases[] = {
        {"an undo that wins is a move", "undo-win.cube", {{east}, {{}, kUndo}}, 2, 2},
        {"the solution", "hole-irreversible.cube", win, 7, 7},
        {"a detour undone and redone keeps nothing", "hole-irreversible.cube",
         then({{west}, {{}, kUndo}, {{}, kRedo}, {{}, kUndo}}, win), 7, 7},
        {"the fall for the fragment and its undo cost two, as the last undo does",
         "hole-irreversible.cube", then({{east}, {{}, kUndo}}, home), 7, 7},
        {"falling again where it is taken is free", "hole-irreversible.cube",
         then({{east}, {{}, kUndo}, {east}, {{}, kUndo}}, home), 7, 7},
        // West onto the left face and up back to the start, the fall, its undo, and a
        // restart: two undos that keep the fragment too.
        {"a restart that keeps it undoes at a cost", "hole-irreversible.cube",
         then({{west}, {up}, {east}, {{}, kUndo}, {{}, kRestart}}, home), 11, 7},
        {"a restart after it is kept is free", "hole-irreversible.cube",
         then({{east}, {{}, kUndo}, {west}, {{}, kRestart}}, home), 7, 7},
        {"a restart's undo replays its moves",
         "hole-irreversible.cube",
         {{west},
          {south},
          {{}, kRestart},
          {{}, kUndo},
          {south},
          {east},
          {up},
          {north},
          {{}, kUndo}},
         7,
         7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start(testing::FixtureLayout(c.fixture));
        for (const Step& step : c.play) {
            ASSERT_TRUE(Events("win").empty()) << "won before the play's end";
            switch (step.action) {
                case kUndo:
                    sim().Undo();
                    break;
                case kRedo:
                    sim().Redo();
                    break;
                case kRestart:
                    sim().Restart();
                    break;
                default:
                    sim().Roll(step.roll);
            }
        }
        ASSERT_EQ(Events("win").size(), 1u);
        EXPECT_EQ(label->text(), Shown(c.moves, c.par));
    }
}

}  // namespace
}  // namespace rollover
