/*
 * Drives the cube flow into an intro or outro, calls EndDialogue() and checks which game states
 * follow and which part of the dialogue counts as finished. Each case names a cube, its dialogue
 * and its video. The flow is prepared, booted and brought to the shown state first, and only what
 * happens after that is judged.
 */
#include "Flow/DialogueEnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Dialogue/Model/Dialogue.h"
#include "Unit/Flow/CubeFlowTestScene.h"

namespace rollover {
namespace {

using testing::CubeFlowTestScene;
using testing::DialogueText;

struct EndCase {
    const char* name;
    const char* cube;
    std::string dialogue;
    const char* video;
    GameState shown;  // the dialogue being ended
    // Compared as a whole and in order, so a passing visit to another state fails the case even if
    // `after` is right.
    std::vector<std::string> entered;
    GameState after;
};

class DialogueEnd : public ::testing::TestWithParam<EndCase> {};

// Ends the dialogue as the dialogue screen and autoplay do, from the cube in play: an intro
// reached through the end of a fade-in, an outro through a win.
TEST_P(DialogueEnd, MarksTheIntroPlayedAndLeavesForTheCreditsTheVideoOrPlay) {
    const EndCase& c = GetParam();
    CubeFlowTestScene flow;
    flow.Returning(c.cube);
    flow.Author(c.cube, c.dialogue, c.video);
    flow.Boot();
    flow.PlayingResumed();
    if (c.shown == GameState::DIALOGUE_OUTRO) {
        flow.cubeManager->Win();
    } else if (flow.cubeManager->ShouldShowDialogueIntro()) {
        flow.cubeManager->Restart();
    } else {
        // Where the manager would show no intro, a restart cannot lead to one. The state is set by
        // hand so that EndDialogue() still meets DIALOGUE_INTRO.
        flow.GameStates().SetState(c.shown);
    }
    flow.AfterFade();
    // Stops here if the route missed the wanted state, since the checks below would then judge the
    // end of something else.
    ASSERT_EQ(flow.GameStateNow(), c.shown);
    Cube* cube = flow.cubeManager->ActiveCube();
    // Taken before the end, so the checks look at the dialogue that was ended, whichever cube is
    // active afterwards. It may be null.
    const rollover::Dialogue* dialogue = cube->Dialogue();
    // Drops the states entered on the way here; what remains at the end comes from EndDialogue()
    // alone.
    flow.happened.clear();

    EndDialogue();

    std::vector<std::string> entered;
    for (const std::string& line : flow.happened) {
        if (line.starts_with("game ")) {
            // The prefix is five characters long, so "game HELP" gives "HELP". Lines without the
            // prefix are left out.
            entered.push_back(line.substr(5));
        }
    }
    EXPECT_EQ(entered, c.entered);
    EXPECT_EQ(flow.GameStateNow(), c.after);
    if (dialogue && dialogue->Intro()) {
        EXPECT_TRUE(dialogue->Intro()->Finished()) << "whichever part was shown";
    }
    if (dialogue && dialogue->Outro()) {
        EXPECT_FALSE(dialogue->Outro()->Finished()) << "an outro is never marked";
    }
}

const std::string kBoth = DialogueText(true, true);
using testing::kIntro;
using testing::kOutro;

// The pairs show what decides the way out. A video sends an intro to HELP but makes no difference
// to the outro of 2-2. The last cube, 9-5, goes to CREDITS only from its outro, and does so even
// with a video; its intro leads into play like others without a video.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogueEnd,
    ::testing::Values(
        EndCase{
            "Intro", "1-1", kBoth, "", GameState::DIALOGUE_INTRO, {"PLAYING"}, GameState::PLAYING},
        EndCase{"IntroOfACubeWithAVideo",
                "1-2",
                kIntro,
                "arrows",
                GameState::DIALOGUE_INTRO,
                {"HELP"},
                GameState::HELP},
        EndCase{"IntroOfTheLastCube",
                "9-5",
                kBoth,
                "",
                GameState::DIALOGUE_INTRO,
                {"PLAYING"},
                GameState::PLAYING},
        EndCase{"NoDialogueAtAll",
                "3-3",
                "",
                "",
                GameState::DIALOGUE_INTRO,
                {"PLAYING"},
                GameState::PLAYING},
        EndCase{"OutroMarksTheIntro",
                "2-2",
                kBoth,
                "",
                GameState::DIALOGUE_OUTRO,
                {"CUBE_TITLE"},
                GameState::CUBE_TITLE},
        EndCase{"OutroWithoutAnIntro",
                "2-2",
                kOutro,
                "",
                GameState::DIALOGUE_OUTRO,
                {"CUBE_TITLE"},
                GameState::CUBE_TITLE},
        EndCase{"OutroOfACubeWithAVideo",
                "2-2",
                kOutro,
                "arrows",
                GameState::DIALOGUE_OUTRO,
                {"CUBE_TITLE"},
                GameState::CUBE_TITLE},
        EndCase{"OutroOfTheLastCube",
                "9-5",
                kOutro,
                "arrows",
                GameState::DIALOGUE_OUTRO,
                {"CREDITS"},
                GameState::CREDITS}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rollover
