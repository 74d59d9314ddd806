/*
 * Checks which state StartPlay enters from the menu. The first cube's intro comes first, provided
 * dialogues are on and it has not been played; next comes HELP if the cube has a video, and
 * otherwise PLAYING. Each case prepares the stored data and the cube's content, boots the whole
 * flow to the menu, and then looks at the events that one call causes.
 */
#include "Flow/PlayStart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Dialogue/Model/Dialogue.h"
#include "Unit/Flow/CubeFlowTestScene.h"

namespace rollover {
namespace {

using testing::CubeFlowTestScene;
using testing::DialogueText;

struct PlayCase {
    const char* name;
    const char* cube;
    std::string dialogue;
    // Empty stands for a cube without a video.
    const char* video;
    bool dialoguesOn;
    bool introPlayed;
    GameState entered;
};

class PlayStart : public ::testing::TestWithParam<PlayCase> {};

// Pressed in the menu once its cube has faded in, as a returning user would.
TEST_P(PlayStart, LeavesTheMenuForTheFirstCubesIntroElseTheVideoElsePlay) {
    const PlayCase& c = GetParam();
    CubeFlowTestScene flow;
    flow.Returning(c.cube);
    if (!c.dialoguesOn) {
        // Only "off" is written; the other cases leave the key unset and so rely on dialogues
        // being on by default.
        flow.store().SetInt("DIALOGUES", 0);
    }
    flow.Author(c.cube, c.dialogue, c.video);
    // Everything stored and authored is in place before this, so the game boots with it.
    flow.Boot();
    flow.AfterFade();
    ASSERT_EQ(flow.GameStateNow(), GameState::MENU);
    ASSERT_EQ(flow.CubeStateNow(), CubeState::PRESENT);
    if (c.introPlayed) {
        // Reaches through to the active cube's intro, so introPlayed may be set only in cases
        // whose cube has one.
        flow.cubeManager->ActiveCube()->Dialogue()->Intro()->SetFinished(true);
    }
    // Booting and fading in have left their own events here; cleared, the list shows the call
    // alone, and a state passed through on the way would appear as an extra line.
    flow.happened.clear();

    StartPlay();

    EXPECT_EQ(flow.happened, std::vector<std::string>{"game " + std::string(NameOf(c.entered))})
        << "one state entered, the cube left as it is";
    EXPECT_EQ(flow.GameStateNow(), c.entered);
}

using testing::kIntro;
using testing::kOutro;

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayStart,
    ::testing::Values(
        PlayCase{"FirstCubesIntro", "1-1", kIntro, "", true, false, GameState::DIALOGUE_INTRO},
        PlayCase{"IntroBeforeVideo", "1-1", kIntro, "arrows", true, false,
                 GameState::DIALOGUE_INTRO},
        PlayCase{"IntroPlayedThenVideo", "1-1", kIntro, "arrows", true, true, GameState::HELP},
        PlayCase{"IntroPlayed", "1-1", kIntro, "", true, true, GameState::PLAYING},
        PlayCase{"DialoguesOff", "1-1", kIntro, "arrows", false, false, GameState::HELP},
        PlayCase{"OutroOnly", "1-1", kOutro, "", true, false, GameState::PLAYING},
        PlayCase{"IntroOfAnotherCube", "1-2", kIntro, "", true, false, GameState::PLAYING},
        PlayCase{"IntroOfAnotherCubeThenVideo", "2-1", kIntro, "arrows", true, false,
                 GameState::HELP},
        PlayCase{"NothingToShow", "3-3", "", "", true, false, GameState::PLAYING}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rollover
