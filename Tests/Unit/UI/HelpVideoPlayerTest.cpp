/*
 * Checks that showing the help screen starts the clip named by the active cube, and that playback
 * stays apart from the running game. The fixture builds the screen inside a scene with the game's
 * services; each test loads a cube or leaves it out, fades the screen in through Show, moves time
 * on and reads the state of the video player. The caption gets its text through a string table
 * keyed by the clip's name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Core/Subscription.h"
#include "Engine/Localization/LocalizationService.h"
#include "Engine/Localization/StringTable.h"
#include "Engine/Render/VideoPlayer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/LocalizedText.h"
#include "Engine/UI/TextLabel.h"
#include "Flow/PlayerDataProvider.h"
#include "Motion/Transparency.h"
#include "Puzzle/Cube.h"
#include "Puzzle/InputEvents.h"
#include "Puzzle/Player.h"
#include "Puzzle/PlayerEvents.h"
#include "UI/HelpClipCaption.h"
#include "UI/HelpVideoPlayer.h"
#include "Unit/Controls/InteractionTestScene.h"

namespace rollover {
namespace {

// The game's services with the clips of the fixture worlds ("rolling", "edges") and the help
// screen's raw image (a video player and a hidden transparency) with its caption below it.
class HelpVideoPlayerTest : public ::testing::Test {
protected:
    HelpVideoPlayerTest() {
        world.Frame();  // the manager starts without worlds, so that it plays none of them
        world.cubeManager->ReadWorlds(std::filesystem::path(ROLLOVER_FIXTURES_DIR) / "Worlds" /
                                      "Nine.json");
        // The batch stays open until the constructor ends, so the screen and its caption child are
        // built completely within it, including startAlpha, which is set after its component is
        // added.
        engine::Scene::AwakeBatch batch(world.scene);
        engine::GameObject& object = world.scene.CreateObject("Help Video");
        screen = &object.AddComponent<Transparency>();
        video = &object.AddComponent<engine::VideoPlayer>();
        object.AddComponent<HelpVideoPlayer>();
        engine::GameObject& line = world.scene.CreateObject("Help Caption", &object.transform());
        line.AddComponent<Transparency>().startAlpha = 1.0f;
        caption = &line.AddComponent<engine::TextLabel>();
        line.AddComponent<engine::LocalizedText>();
        line.AddComponent<HelpClipCaption>();
    }

    // Runs one frame before the fade begins and a tenth of a second after it, so callers look at a
    // screen that is already being shown.
    void Show() {
        world.Frame();
        screen->FadeIn();
        world.Advance(0.1f);
    }

    // Members are destroyed in reverse order: the world goes first, then the scope, then the
    // service, so the scope never outlives the service it refers to.
    engine::LocalizationService service{std::vector<engine::StringTable>{engine::StringTable::Parse(
        "Screens", "keys,en\nhelp.edges,Roll over the edge\n", "Screens.csv")}};
    engine::ScopedLocalizationService serviceScope{service};
    testing::InteractionTestScene world;
    Transparency* screen = nullptr;
    engine::VideoPlayer* video = nullptr;
    engine::TextLabel* caption = nullptr;
};

TEST_F(HelpVideoPlayerTest, WithoutAnActiveCubeOrItsClipNothingPlays) {
    // A clip is put in beforehand, so a player that merely started whatever it already held would
    // fail the checks below.
    video->clip = world.cubeManager->FindHelpClip("rolling");  // what was given before
    ASSERT_NE(video->clip, nullptr);
    Show();
    EXPECT_FALSE(video->isPlaying()) << "no active cube";

    screen->FadeOut();
    world.Advance(1.0f);
    world.LoadCube(testing::kSolidCube);
    Show();
    EXPECT_FALSE(video->isPlaying()) << "a cube without a clip";
    EXPECT_TRUE(world.errors.empty()) << world.errors.front();
}

// The clip rolls its own block over its own cube: the game's cube, its events and the stored
// preferences never hear of it, however long it loops; hiding the screen stops it.
TEST_F(HelpVideoPlayerTest, TheClipPlaysWhenShownAndNeverTouchesTheGame) {
    Cube& cube = world.LoadCube(testing::kSolidCube);
    cube.videoClip = "edges";
    const engine::Float3 player = cube.Player()->transform().position();
    int heard = 0;
    // The scoped subscriptions are kept in this vector so that they last through the whole test; a
    // dropped one would leave the count at 0 for the wrong reason.
    std::vector<engine::Subscription> listening;
    listening.push_back(world.input->OnRollMove.SubscribeScoped([&](engine::Int3) { ++heard; }));
    listening.push_back(world.input->OnMoveEnd.SubscribeScoped([&] { ++heard; }));
    listening.push_back(world.input->OnUndo.SubscribeScoped([&] { ++heard; }));
    listening.push_back(world.playerEvents->OnAnimationStart.SubscribeScoped([&] { ++heard; }));
    listening.push_back(world.playerEvents->OnAnimationEnd.SubscribeScoped([&] { ++heard; }));
    listening.push_back(
        PlayerDataProvider::Get().OnSet.SubscribeScoped([&](PlayerPrefKey) { ++heard; }));
    // Counted before the screen is shown, so an object that playback added to the game's scene
    // would show up as a difference.
    const std::size_t objects = world.scene.ObjectCount();

    Show();
    ASSERT_TRUE(video->isPlaying());
    EXPECT_EQ(video->clip->name(), "edges");
    EXPECT_EQ(caption->text(), "Roll over the edge") << "the caption follows the clip";
    const double length = video->clip->length();
    // Long enough for two whole rounds, each a clip and its pause: a 3 s clip with a 1 s pause
    // would give 8 s.
    world.Advance(static_cast<float>(2.0 * length + 2.0 * video->loopPause));

    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(cube.CanUndo());
    EXPECT_EQ(cube.Player()->transform().position(), player);
    EXPECT_EQ(world.scene.ObjectCount(), objects);
    EXPECT_EQ(engine::Scene::Current(), &world.scene);

    screen->FadeOut();
    world.Advance(1.0f);
    EXPECT_FALSE(video->isPlaying());
    EXPECT_TRUE(world.errors.empty()) << world.errors.front();
}

}  // namespace
}  // namespace rollover
