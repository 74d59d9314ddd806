#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Selectable.h"
#include "Flow/CubeIdentifier.h"
#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"
#include "Flow/PlayerDataProvider.h"
#include "Platform/Headless/Autoplay.h"
#include "Platform/Headless/ScreenChecks.h"
#include "Platform/Headless/ScreenPlayer.h"
#include "Scenario/MainSceneTest.h"
#include "UI/UIElement.h"
#include "Unit/Prefs/PrefsTestSupport.h"

namespace rollover::testing {
namespace {

using headless::ScreenChecks;
using headless::ScreenFault;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The checks watching the content's main scene from its first start (the language screen, cube
// 1-1 fading in behind it).
class ScreenChecksTest : public MainSceneTest {
protected:
    void SetUp() override {
        LoadMainScene();
        Wait(0.1f);
        checks.emplace([this] { return loop.time(); });
        checks->Attach();
    }
    void TearDown() override { checks->Detach(); }

    std::vector<std::string> FaultedChecks() {
        std::vector<std::string> names;
        for (const ScreenFault& fault : checks->Check(scene)) {
            names.push_back(fault.check);
        }
        return names;
    }

    static StateProvider<GameState>& Game() { return GameManager::Get().StateProvider(); }

    std::optional<ScreenChecks> checks;
};

TEST_F(ScreenChecksTest, AGameAtRestOnAScreenBreaksNoRule) {
    Wait(6.0f);
    EXPECT_THAT(FaultedChecks(), IsEmpty());
}

// Each rule, broken on purpose the way a fault of the flow would break it; `wait` runs game
// seconds.
struct BrokenRule {
    const char* name;
    std::function<void(const std::function<void(float)>& wait, ScreenChecks& checks)> breakIt;
    std::string_view check;

    friend void PrintTo(const BrokenRule& rule, std::ostream* out) { *out << rule.name; }
};

void StoreProgress(const char* code) {
    PlayerDataProvider::Get().Set(PlayerPrefKey::LAST_CUBE, std::string(code));
}

StateProvider<GameState>& GameStates() {
    return GameManager::Get().StateProvider();
}

class ScreenChecksBreaking : public ScreenChecksTest,
                             public ::testing::WithParamInterface<BrokenRule> {};

TEST_P(ScreenChecksBreaking, TellsTheRuleBroken) {
    GetParam().breakIt([this](float seconds) { Wait(seconds); }, *checks);
    EXPECT_THAT(FaultedChecks(), Contains(std::string(GetParam().check)));
}

const BrokenRule kBrokenRules[] = {
    {"AWinWithThePlayerAtTheStart", [](auto&, auto&) { CubeManager::Get().Win(); },
     "won by the rules"},
    {"ASecondWinOfTheSameCube",
     [](const auto& wait, auto&) {
         // The manager itself ends a cube once; a second fade-out of the same cube, once its
         // celebration is over, is what a win counted twice looks like.
         CubeManager::Get().Win();
         wait(CubeManager::Get().celebrationDuration + 0.1f);
         CubeManager::Get().StateProvider().SetState(CubeState::FADE_OUT);
     },
     "won once"},
    {"TheOutroOfACubeNotWon",
     [](auto&, ScreenChecks& checks) {
         checks.SetPlayerActing(true);
         GameStates().SetState(GameState::DIALOGUE_OUTRO);
     },
     "won by the rules"},
    {"ProgressStoredPastACubeNotWon", [](auto&, auto&) { StoreProgress("1-3"); },
     "no cube skipped"},
    {"ProgressLowered",
     [](auto&, auto&) {
         StoreProgress("1-3");
         StoreProgress("1-2");
     },
     "progress never lowered"},
    {"AnotherCubeWithNothingWonOrChosen",
     [](const auto& wait, auto&) {
         CubeManager::Get().LoadPreview(CubeIdentifier(0, 2));
         wait(0.1f);
     },
     "no cube skipped"},
    {"AScreenLeftByItself", [](auto&, auto&) { GameStates().SetState(GameState::PRIVACY_POLICY); },
     "a screen stays until left"},
    // An element that shows in a state it does not list, as a stale state event left it.
    {"AnElementShownAgainstItsStates",
     [](const auto& wait, ScreenChecks& checks) {
         checks.SetPlayerActing(true);
         GameStates().SetState(GameState::MENU);
         wait(0.5f);
         // As a stale state event would leave it: the HUD's undo button in the menu.
         for (engine::GameObject* root : CubeManager::Get().scene().RootObjects()) {
             for (UIElement* element : root->GetComponentsInChildren<UIElement>(true)) {
                 if (element->gameObject().name() == "Undo Button") {
                     element->inGameState = true;
                     element->inCubeState = true;
                 }
             }
         }
     },
     "at most one screen"},
    // A press on a screen that fades out, as if its element let its widgets be pressed.
    {"AWidgetOfAScreenNotShown",
     [](const auto& wait, auto&) {
         UIElement* settings = GameManager::Get()
                                   .scene()
                                   .Find("Settings Canvas")
                                   ->GetComponentInChildren<UIElement>(true);
         settings->inGameState = true;
         settings->gameObject().SetActive(true);
         wait(0.1f);
     },
     "pressed only when shown"},
    {"NothingToPressAndNothingComing",
     [](const auto& wait, ScreenChecks& checks) {
         checks.SetPlayerActing(true);
         GameStates().SetState(GameState::MENU);
         checks.SetPlayerActing(false);
         wait(2.0f);  // the menu's fade-in has ended
         // A screen whose buttons all went dead.
         for (engine::GameObject* root : CubeManager::Get().scene().RootObjects()) {
             for (engine::Selectable* widget :
                  root->GetComponentsInChildren<engine::Selectable>(true)) {
                 widget->interactable = false;
             }
         }
         // Past the end of the cube's fade-in, the last thing that changes.
         wait(static_cast<float>(ScreenChecks::kWayOnSeconds) + 2.0f);
     },
     headless::kAWayOn},
};

INSTANTIATE_TEST_SUITE_P(Rules, ScreenChecksBreaking, ::testing::ValuesIn(kBrokenRules),
                         [](const auto& info) { return std::string(info.param.name); });

// The autoplay plays a whole game of the fixture worlds as it should go (wins, outros, world
// changes, the wrap after the last cube): the checks must find nothing in it.
TEST(ScreenChecksOnAWholeGame, FindNothingInTheAutoplaysGame) {
    std::optional<ScreenChecks> checks;
    double time = 0.0;
    std::vector<std::string> faults;
    headless::AutoplayOptions options;
    options.content = kContent;
    options.worlds = kFixtureWorlds / "Two.json";
    options.afterFrame = [&](engine::Scene& scene, std::uint64_t frames) {
        time = static_cast<double>(frames) / 60.0;
        if (!checks && scene.name() == "Main") {
            checks.emplace([&time] { return time; });
            checks->Attach();
            checks->SetPlayerActing(true);  // every press is the autoplay's, between frames
        }
        if (checks) {
            for (const ScreenFault& fault : checks->Check(scene)) {
                faults.push_back(fault.check + ": " + fault.message);
            }
        }
        return true;
    };
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(headless::RunAutoplay(options, out, err), headless::AutoplayResult::Finished)
        << err.str();
    ASSERT_TRUE(checks);
    EXPECT_GE(checks->WinsCounted(), 10);
    EXPECT_THAT(faults, IsEmpty());
}

// A seed plays the same actions every time, so that a fault's seed and action number replay it.
TEST(ScreenPlayer, ASeedPlaysTheSameActionsAgain) {
    const engine::testing::TemporaryDirectory folder;
    std::vector<std::string> logs;
    for (const char* name : {"first.log", "second.log"}) {
        headless::ScreenPlayerOptions options;
        options.content = kContent;
        options.actions = 150;
        options.seed = 11;
        options.logFile = folder.Path() / name;
        std::ostringstream out;
        EXPECT_EQ(headless::RunScreenPlayer(options, out).actions, 150) << out.str();
        std::ifstream log(*options.logFile);
        logs.emplace_back(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
    }
    EXPECT_THAT(logs.front(), HasSubstr("150 t="));
    EXPECT_EQ(logs.front(), logs.back());
}

}  // namespace
}  // namespace rollover::testing
