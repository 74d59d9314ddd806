// A cube that arrives by link in the real main scene: it plays in place of the stored cube with
// par and hints, and its win stores nothing before the player's own cube comes back.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"
#include "Flow/PlayerPrefKey.h"
#include "Puzzle/Cube.h"
#include "Puzzle/InputEvents.h"
#include "Puzzle/Layout/CubeDrawing.h"
#include "Puzzle/Layout/CubeLink.h"
#include "Puzzle/Model/Solver.h"
#include "Puzzle/PlayerEvents.h"
#include "Scenario/MainSceneTest.h"
#include "Unit/Puzzle/Layout/CubeTestSupport.h"

namespace rollover::testing {
namespace {

class VisitingCubeTest : public MainSceneTest {
protected:
    VisitingCubeTest() {
        store().SetString("LANGUAGE", "en");
        store().SetInt("PRIVACY_POLICY_ACCEPTED", 1);
        store().SetInt("DIALOGUES", 0);
        store().SetString("LAST_CUBE", "1-2");
        LoadMainScene();
    }

    static CubeManager& cubes() { return CubeManager::Get(); }

    bool WaitFor(const std::function<bool()>& done, float seconds) {
        for (float waited = 0.0f; waited < seconds && !done(); waited += kFrame) {
            loop.Step(kFrame);
        }
        return done();
    }

    void Play() {
        GameManager::Get().StateProvider().SetState(GameState::PLAYING);
        ASSERT_TRUE(
            WaitFor([] { return cubes().StateProvider().State() == CubeState::PRESENT; }, 5.0f));
    }

    void WinActiveCube() {
        for (const SolverMove& move : Solve(*cubes().ActiveLayout()).moves) {
            ASSERT_EQ(move.kind, SolverMove::Kind::Roll);
            InputEvents::Get().RollMove(move.shift);
            loop.Step(kFrame);
            WaitFor([] { return !PlayerEvents::Get().InAnimation(); }, 3.0f);
        }
        ASSERT_TRUE(cubes().ActiveCubeWon());
    }

    // The cube of the fixture, as it arrives: through its link.
    static std::shared_ptr<const CubeLayout> Arrived(const std::string& fixture) {
        CubeParseResult read = ReadCubeLink(CubeLinkFragment(LoadFixture(fixture)), "link");
        return std::make_shared<const CubeLayout>(std::move(read.layout.value()));
    }
};

TEST_F(VisitingCubeTest, PlaysInPlaceOfTheStoredCubeAndItsWinStoresNothing) {
    const std::shared_ptr<const CubeLayout> visitor = Arrived("format-example.cube");
    cubes().Visit(visitor);
    Wait(0.5f);
    Play();
    ASSERT_TRUE(cubes().Visiting());
    EXPECT_EQ(cubes().ActiveLayout(), visitor) << "par and the hint read the visitor";
    EXPECT_EQ(CubeDrawing::Of(*cubes().ActiveLayout()).tokens,
              CubeDrawing::Of(LoadFixture("format-example.cube")).tokens);

    // A restart plays the visitor again, not the stored cube.
    cubes().Restart();
    ASSERT_TRUE(
        WaitFor([] { return cubes().StateProvider().State() == CubeState::PRESENT; }, 5.0f));
    EXPECT_EQ(cubes().ActiveLayout(), visitor);

    WinActiveCube();
    ASSERT_TRUE(WaitFor([this] { return state() == GameState::CUBE_TITLE; }, 10.0f));
    EXPECT_EQ(store().GetString("LAST_CUBE", ""), "1-2") << "a visit is no progress";
    EXPECT_EQ(store().GetString(std::string(StorageKey(PlayerPrefKey::BEST_MOVES)), ""), "")
        << "nor a best of the cube the player was at";

    // The player's own cube comes back.
    Play();
    EXPECT_FALSE(cubes().Visiting());
    EXPECT_EQ(cubes().CubeIdentifier().ToString(), "1-2");
    ASSERT_NE(cubes().ActiveLayout(), nullptr);
    EXPECT_NE(cubes().ActiveLayout(), visitor);
}

TEST_F(VisitingCubeTest, AVisitAfterTheStartReplacesTheCubeAtOnce) {
    Wait(0.5f);
    Play();
    const std::shared_ptr<const CubeLayout> visitor = Arrived("vanish-reenter.cube");
    cubes().Visit(visitor);
    ASSERT_TRUE(
        WaitFor([] { return cubes().StateProvider().State() == CubeState::PRESENT; }, 5.0f));
    EXPECT_EQ(cubes().ActiveLayout(), visitor);
    // The book's choice of an authored cube ends the visit.
    cubes().LoadPreview(CubeIdentifier(0, 0));
    EXPECT_FALSE(cubes().Visiting());
    EXPECT_EQ(cubes().CubeIdentifier().ToString(), "1-1");
}

}  // namespace
}  // namespace rollover::testing
