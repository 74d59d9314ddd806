// The win in the real main scene: the celebration with play shut, the result card and its Next,
// the play controls away for the win and the next title, and the fragment counter.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Input/Input.h"
#include "Engine/UI/TextLabel.h"
#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"
#include "Flow/PlayInputGate.h"
#include "Puzzle/Cube.h"
#include "Puzzle/Fragment.h"
#include "Puzzle/InputEvents.h"
#include "Puzzle/Model/Solver.h"
#include "Puzzle/PlayerEvents.h"
#include "Scenario/MainSceneTest.h"
#include "UI/FragmentCounter.h"
#include "UI/ResultCard.h"

namespace rollover::testing {
namespace {

constexpr const char* kPlayHud[] = {"Undo Button", "Restart Button", "Hint Button",
                                    "Menu Button", "Pause Button",   "Arrow Up"};

class WinMomentTest : public MainSceneTest {
protected:
    WinMomentTest() {
        store().SetString("LANGUAGE", "en");
        store().SetInt("PRIVACY_POLICY_ACCEPTED", 1);
        store().SetInt("DIALOGUES", 0);
        store().SetString("LAST_CUBE", "1-2");
        LoadMainScene();
        Wait(0.5f);
        GameManager::Get().StateProvider().SetState(GameState::PLAYING);
        WaitFor([] { return cubeState() == CubeState::PRESENT; }, 5.0f);
        Wait(0.5f);
    }

    static CubeState cubeState() { return CubeManager::Get().StateProvider().State(); }
    static CubeManager& cubes() { return CubeManager::Get(); }

    bool WaitFor(const std::function<bool()>& done, float seconds) {
        for (float waited = 0.0f; waited < seconds && !done(); waited += kFrame) {
            loop.Step(kFrame);
        }
        return done();
    }

    // One move of the solver's shortest win, played out.
    void Play(const SolverMove& move) {
        ASSERT_EQ(move.kind, SolverMove::Kind::Roll) << "the cube is won by rolls alone";
        InputEvents::Get().RollMove(move.shift);
        loop.Step(kFrame);
        WaitFor([] { return !PlayerEvents::Get().InAnimation(); }, 3.0f);
    }

    // The solver's shortest win from the cube's start.
    std::vector<SolverMove> Solution() { return Solve(*cubes().ActiveLayout()).moves; }

    void WinCube() {
        for (const SolverMove& move : Solution()) {
            Play(move);
        }
        ASSERT_TRUE(cubes().ActiveCubeWon());
    }

    const FragmentCounter& Counter() {
        return *Object("Fragment Counter").GetComponent<FragmentCounter>();
    }
    std::string CounterText() {
        return Object("Fragment Counter").GetComponent<engine::TextLabel>()->text();
    }
};

TEST_F(WinMomentTest, TheCelebrationKeepsTheCubeWithPlayShutThenTheCardLeadsOn) {
    WinCube();
    const std::size_t moves = cubes().ActiveCube()->MoveHistory().size();
    EXPECT_EQ(cubeState(), CubeState::PRESENT) << "the won cube stays for its celebration";
    EXPECT_FALSE(PlayInputGate::IsLive());
    Wait(0.2f);
    for (const char* hud : kPlayHud) {
        EXPECT_FALSE(Offered(hud)) << hud << " during the celebration";
    }
    EXPECT_FALSE(Offered("Next Button")) << "the card waits for the celebration";
    // A hurried player: taps where the controls were, keys, all at once.
    Tap(At("Undo Button"));
    input().KeyDown(engine::Key::Z);
    loop.Step(kFrame);
    input().KeyDown(engine::Key::Escape);
    loop.Step(kFrame);
    EXPECT_EQ(cubes().ActiveCube()->MoveHistory().size(), moves);
    EXPECT_EQ(state(), GameState::PLAYING);

    // 1 to 1.5 seconds after the winning move, the cube leaves and the card comes.
    Wait(0.6f);
    EXPECT_EQ(cubeState(), CubeState::PRESENT);
    EXPECT_EQ(scene.Find("Arrow Plane"), nullptr) << "the arrows stay over the celebration";
    ASSERT_TRUE(WaitFor([] { return cubeState() == CubeState::FADE_OUT; }, 0.6f));
    Wait(0.4f);
    ASSERT_TRUE(Offered("Next Button"));
    EXPECT_EQ(Object("Result Card").GetComponent<ResultCard>()->StarsShown(), 3);
    EXPECT_EQ(Object("Result Best").GetComponent<engine::TextLabel>()->text(),
              "Best: " + std::to_string(moves) + " moves");

    // Escape on the card changes nothing; Next, pressed twice, goes on once.
    input().KeyDown(engine::Key::Escape);
    loop.Step(kFrame);
    EXPECT_EQ(state(), GameState::PLAYING);
    const engine::Float2 next = At("Next Button");
    input().PointerDown(next);
    loop.Step(kFrame);
    input().PointerUp(next);
    loop.Step(kFrame);
    EXPECT_EQ(state(), GameState::CUBE_TITLE) << "Next skips the rest of the fade and the hold";
    Tap(next);
    Wait(0.5f);
    EXPECT_EQ(cubes().CubeIdentifier().ToString(), "1-3");
    EXPECT_EQ(SoundsHeard("cube-complete"), 1);
    for (const char* hud : kPlayHud) {
        EXPECT_FALSE(Offered(hud)) << hud << " under the next title";
    }
    EXPECT_EQ(scene.Find("Result Card"), nullptr) << "the card under the next title";
    EXPECT_EQ(scene.Find("Fragment Counter"), nullptr) << "the counter under the next title";
    ASSERT_TRUE(WaitFor([this] { return state() == GameState::PLAYING; }, 3.0f));
    ASSERT_TRUE(WaitFor([] { return cubeState() == CubeState::PRESENT; }, 3.0f));
    Wait(0.5f);
    EXPECT_TRUE(Offered("Hint Button")) << "play's controls come back with the next cube";
}

TEST_F(WinMomentTest, WithoutNextTheGameGoesOnByItselfAndEnterPressesNext) {
    WinCube();
    // The celebration, the fade-out and the result's hold: the title comes by itself, not before.
    const CubeManager& manager = cubes();
    const float byItself =
        manager.celebrationDuration + manager.fadeDuration + manager.resultHoldDuration;
    Wait(byItself - 0.2f);
    EXPECT_EQ(state(), GameState::PLAYING);
    EXPECT_TRUE(Offered("Next Button"));
    ASSERT_TRUE(WaitFor([this] { return state() == GameState::CUBE_TITLE; }, 0.5f));

    // On the next cube, the keys: Enter on the card goes on at once.
    ASSERT_TRUE(WaitFor([] { return cubeState() == CubeState::PRESENT; }, 6.0f));
    Wait(0.5f);
    WinCube();
    ASSERT_TRUE(WaitFor([this] { return Offered("Next Button"); }, 2.0f));
    input().KeyDown(engine::Key::Enter);
    loop.Step(kFrame);
    EXPECT_EQ(state(), GameState::CUBE_TITLE);
    EXPECT_EQ(cubes().CubeIdentifier().ToString(), "1-4");
}

TEST_F(WinMomentTest, TheCounterFollowsPickupsAndUndos) {
    const Cube& cube = *cubes().ActiveCube();
    const int total =
        static_cast<int>(cube.gameObject().GetComponentsInChildren<Fragment>().size());
    ASSERT_GT(total, 0);
    EXPECT_EQ(Counter().Total(), total);
    EXPECT_EQ(CounterText(), "Fragments 0 / " + std::to_string(total));
    EXPECT_TRUE(Object("Fragment Counter").activeInHierarchy());

    const std::vector<SolverMove> moves = Solution();
    int rolled = 0;
    // Up to the last pickup: the count follows each, and says so once all are taken.
    while (cube.CalcTotalTreasuresCount() > 0) {
        ASSERT_LT(rolled, static_cast<int>(moves.size()) - 1);
        Play(moves[static_cast<std::size_t>(rolled++)]);
        EXPECT_EQ(Counter().Taken(), total - cube.CalcTotalTreasuresCount());
    }
    EXPECT_EQ(CounterText(), "All fragments: on to the finish!");
    Wait(0.8f);
    EXPECT_EQ(scene.Find("Counter Gem"), nullptr) << "the flying gem is gone after its flight";

    InputEvents::Get().Undo();
    WaitFor([] { return !PlayerEvents::Get().InAnimation(); }, 3.0f);
    EXPECT_EQ(Counter().Taken(), total - 1);
    EXPECT_EQ(CounterText(),
              "Fragments " + std::to_string(total - 1) + " / " + std::to_string(total));
}

}  // namespace
}  // namespace rollover::testing
