/*
 * Checks how the game manager picks its first state from stored preferences and how a title screen
 * times out into play. The first test wakes a whole scene in one batch with a listener already
 * attached. The title tests move the tweener by hand, which alone drives the timer, and watch the
 * states entered.
 */
#include "Flow/GameManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/Scene.h"
#include "Flow/PlayerDataProvider.h"
#include "Motion/Tweener.h"

namespace rollover {
namespace {

struct FirstStateCase {
    const char* language;
    int policyAccepted;  // -1: not stored
    GameState expected;
};

class GameManagerFirstState : public ::testing::TestWithParam<FirstStateCase> {};

TEST_P(GameManagerFirstState, IsChosenFromTheStoredPreferencesOnWaking) {
    const FirstStateCase& c = GetParam();
    engine::ScopedPlatform platform;
    // An empty language stands for a key that was never stored; nothing is written for it, not
    // even an empty string.
    if (*c.language) {
        platform.platform().preferences().SetString("LANGUAGE", c.language);
    }
    if (c.policyAccepted >= 0) {
        platform.platform().preferences().SetInt("PRIVACY_POLICY_ACCEPTED", c.policyAccepted);
    }
    engine::Scene scene;
    GameManager* manager = nullptr;
    std::vector<GameState> entered;
    {
        // The manager wakes when this scope closes, after the subscription below. Without the
        // batch the listener could come too late for the first state's event.
        engine::Scene::AwakeBatch batch(scene);
        scene.CreateObject("Player Data Provider").AddComponent<PlayerDataProvider>();
        scene.CreateObject("Tweener").AddComponent<Tweener>();
        manager = &scene.CreateObject("Game Manager").AddComponent<GameManager>();
        // Before it wakes: whatever waking writes is seen.
        manager->StateProvider().OnStateEnter.Subscribe([&](GameState s) { entered.push_back(s); });
    }
    EXPECT_EQ(manager->StateProvider().State(), c.expected);
    if (c.expected == GameState::SELECT_LANGUAGE) {
        EXPECT_TRUE(entered.empty()) << "no state event before the first click";
    } else {
        EXPECT_EQ(entered, std::vector<GameState>{c.expected});
    }

    EXPECT_EQ(platform.platform().targetFrameRate(), 60);
    // A different rate makes a repeated request visible: if any of the three frames asked for 60
    // again, the last check would fail.
    platform.platform().SetTargetFrameRate(30);
    for (int frame = 0; frame < 3; ++frame) {
        scene.RunFrame(0.25f);
    }
    EXPECT_EQ(platform.platform().targetFrameRate(), 30) << "requested once, on waking";
}

// The language is looked at first: with none stored, an accepted policy still leads to
// SELECT_LANGUAGE. Then only 1 counts as accepted here; 2 gives PRIVACY_POLICY just as a missing
// value does.
INSTANTIATE_TEST_SUITE_P(Preferences, GameManagerFirstState,
                         ::testing::Values(FirstStateCase{"", -1, GameState::SELECT_LANGUAGE},
                                           FirstStateCase{"", 1, GameState::SELECT_LANGUAGE},
                                           FirstStateCase{"de", -1, GameState::PRIVACY_POLICY},
                                           FirstStateCase{"de", 2, GameState::PRIVACY_POLICY},
                                           FirstStateCase{"en", 1, GameState::MENU}));

// A first start (nothing stored) with the title timeout armed.
struct TitleScene {
    // Members are built in this order and destroyed in reverse. The platform therefore outlives
    // the scene, and the tweener and the preferences exist before the manager is added.
    engine::ScopedPlatform platform;
    engine::Scene scene;
    Tweener& tweener = scene.CreateObject("Tweener").AddComponent<Tweener>();
    PlayerDataProvider& preferences =
        scene.CreateObject("Player Data Provider").AddComponent<PlayerDataProvider>();
    GameManager& manager = scene.CreateObject("Game Manager").AddComponent<GameManager>();
};

TEST(GameManager, TitleEndsInPlayingAfterTheTitleDuration) {
    TitleScene title;
    Tweener& tweener = title.tweener;
    auto& states = title.manager.StateProvider();
    std::vector<GameState> entered;
    states.OnStateEnter.Subscribe([&](GameState s) { entered.push_back(s); });
    EXPECT_EQ(states.State(), GameState::SELECT_LANGUAGE);
    EXPECT_TRUE(entered.empty()) << "no event before the first click";

    states.SetState(GameState::CUBE_TITLE);
    // Eight quarter seconds make 2.0 s, still on the title; the ninth makes 2.25 s and play has
    // begun. Quarters are exact in binary, so no rounding error builds up.
    for (int frame = 0; frame < 8; ++frame) {
        tweener.Advance(0.25f);
    }
    EXPECT_EQ(states.State(), GameState::CUBE_TITLE);
    tweener.Advance(0.25f);
    EXPECT_EQ(states.State(), GameState::PLAYING);
}

// The player who left the title (for the menu, then the book and a preview) is not put into
// play by the title's timer.
TEST(GameManager, ATitleLeftEarlyNeverEndsInPlay) {
    TitleScene title;
    Tweener& tweener = title.tweener;
    auto& states = title.manager.StateProvider();
    states.SetState(GameState::CUBE_TITLE);
    tweener.Advance(1.0f);
    states.SetState(GameState::MENU);
    states.SetState(GameState::SELECT_CUBE);
    states.SetState(GameState::PREVIEW_CUBE);
    // Six seconds after the title was entered, well past the 2.25 s by which an undisturbed title
    // has ended.
    tweener.Advance(5.0f);
    EXPECT_EQ(states.State(), GameState::PREVIEW_CUBE);

    // A title entered again counts from its own entry, once.
    states.SetState(GameState::CUBE_TITLE);
    tweener.Advance(1.0f);
    // Setting the state that is already current counts as a new entry and starts the time again.
    states.SetState(GameState::CUBE_TITLE);
    std::vector<GameState> entered;
    // Subscribed after the second entry, so the list holds only what the timers cause.
    states.OnStateEnter.Subscribe([&](GameState s) { entered.push_back(s); });
    // Now 2.25 s after the first entry but 1.25 s after the second. The next second brings the
    // second entry to 2.25 s, and only then does play begin.
    tweener.Advance(1.25f);
    EXPECT_TRUE(entered.empty()) << "the first entry's timer was superseded";
    tweener.Advance(1.0f);
    EXPECT_EQ(entered, std::vector<GameState>{GameState::PLAYING});
    tweener.Advance(5.0f);
    EXPECT_EQ(entered.size(), 1u);
}

}  // namespace
}  // namespace rollover
