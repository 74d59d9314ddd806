/*
 * Drives the game and cube managers together and checks the order in which states, sky, music and
 * stored progress change. A test first stores preferences and authors dialogues or videos, since
 * Boot builds the cube templates from them; then it acts on the cube manager and lets frames pass
 * until a fade or a title ends. What happens is collected in one list, usually cleared before the
 * step under test and compared whole, so an extra or misplaced event fails as well as a missing
 * one.
 */
#include "Flow/CubeManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Dialogue/Model/Dialogue.h"
#include "Flow/DialogueEnd.h"
#include "Unit/Flow/CubeFlowTestScene.h"

namespace rollover {
namespace {

using ::testing::Contains;
using testing::CubeFlowTestScene;
using testing::DialogueText;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

using testing::kIntro;
using testing::kOutro;

struct StartCase {
    const char* name;
    const char* lastCube;  // nullptr: a first start
    const char* cube;
    // The world's number as text, from which the expected sky and music entries are put together.
    const char* world;
};

class CubeManagerStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(CubeManagerStart, ResumesAtTheStoredCubeWithItsWorldsSkyAndMusicAtOnce) {
    const StartCase& c = GetParam();
    CubeFlowTestScene flow;
    if (c.lastCube) {
        // No language or policy acceptance is stored, so the game stays on its first-start screens
        // while the cube manager works behind them.
        flow.Stored("LAST_CUBE", c.lastCube);
    }
    flow.Boot();

    EXPECT_EQ(flow.Active(), c.cube);
    EXPECT_EQ(flow.cubeManager->CubeIdentifier().ToString(), c.cube);
    const std::string world = c.world;
    // The sky entry has no "blend": at the start the colors are set at once, unlike a later change
    // of world.
    EXPECT_THAT(flow.happened, ElementsAre("sky " + world, "music world-" + world, "cube FADE_IN"));
    EXPECT_THAT(flow.MusicRecords(), ElementsAre("Play world-" + world)) << "no fade at start";
    flow.AfterFade();
    EXPECT_THAT(flow.happened,
                ElementsAre("sky " + world, "music world-" + world, "cube FADE_IN", "cube PRESENT"))
        << "behind the first-start screens: no game state is written";
    // Reading progress does not tidy it: "04-05" resumes 4-5 but remains stored as "04-05".
    EXPECT_EQ(flow.StoredProgress(), c.lastCube ? c.lastCube : "(none)") << "nothing stored";
}

INSTANTIATE_TEST_SUITE_P(Progress, CubeManagerStart,
                         ::testing::Values(StartCase{"FirstStart", nullptr, "1-1", "1"},
                                           StartCase{"Resumed", "2-3", "2-3", "2"},
                                           StartCase{"LeadingZeros", "04-05", "4-5", "4"}),
                         [](const auto& info) { return std::string(info.param.name); });

// What follows a fade-in: only a fade that began in play leads on to the intro or the video.
struct FadeEndCase {
    const char* name;
    std::string dialogue;
    const char* video;
    bool dialoguesOn;
    // The game state in which the tested fade-in begins.
    GameState during;
    std::vector<std::string> expected;
};

class CubeManagerFadeEnd : public ::testing::TestWithParam<FadeEndCase> {};

TEST_P(CubeManagerFadeEnd, LeadsOnFromPlayToTheIntroElseTheVideo) {
    const FadeEndCase& c = GetParam();
    CubeFlowTestScene flow;
    flow.Returning();
    // Switched off before Boot, as a choice from an earlier run.
    if (!c.dialoguesOn) {
        flow.store().SetInt("DIALOGUES", 0);
    }
    flow.Author("1-1", c.dialogue, c.video);
    flow.Boot();
    // The fade begun by Boot runs in the menu and leads nowhere. It is let finish so that the one
    // started by Restart is the only fade in the list.
    flow.AfterFade();
    flow.GameStates().SetState(c.during);
    flow.happened.clear();

    // The state was set just before, so this fade begins in it; that is what decides whether
    // anything follows.
    flow.cubeManager->Restart();
    flow.AfterFade();

    EXPECT_EQ(flow.happened, c.expected);
}

// With both an intro and a video, the intro wins and HELP does not follow on the same fade. A
// document whose intro is already marked finished counts as having none. In each case that leads
// on, the game state is entered before the cube becomes PRESENT.
INSTANTIATE_TEST_SUITE_P(
    Cases, CubeManagerFadeEnd,
    ::testing::Values(
        FadeEndCase{"Intro",
                    kIntro,
                    "",
                    true,
                    GameState::PLAYING,
                    {"cube FADE_IN", "game DIALOGUE_INTRO", "cube PRESENT"}},
        FadeEndCase{"IntroBeforeVideo",
                    kIntro,
                    "arrows",
                    true,
                    GameState::PLAYING,
                    {"cube FADE_IN", "game DIALOGUE_INTRO", "cube PRESENT"}},
        FadeEndCase{"Video",
                    "",
                    "arrows",
                    true,
                    GameState::PLAYING,
                    {"cube FADE_IN", "game HELP", "cube PRESENT"}},
        FadeEndCase{"DialoguesOffLeaveTheVideo",
                    kIntro,
                    "arrows",
                    false,
                    GameState::PLAYING,
                    {"cube FADE_IN", "game HELP", "cube PRESENT"}},
        FadeEndCase{"DialoguesOff",
                    kIntro,
                    "",
                    false,
                    GameState::PLAYING,
                    {"cube FADE_IN", "cube PRESENT"}},
        FadeEndCase{
            "OnlyAnOutro", kOutro, "", true, GameState::PLAYING, {"cube FADE_IN", "cube PRESENT"}},
        FadeEndCase{"IntroPlayedAccordingToTheDocument",
                    "<dialogue xmlns=\"DialogueSchema.xsd\"><intro><Finished>true</Finished>"
                    "</intro></dialogue>",
                    "",
                    true,
                    GameState::PLAYING,
                    {"cube FADE_IN", "cube PRESENT"}},
        FadeEndCase{"NotFromPlay",
                    kIntro,
                    "arrows",
                    true,
                    GameState::SELECT_CUBE,
                    {"cube FADE_IN", "cube PRESENT"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CubeManager, AFadeInCountsAsFromPlayWhenItsOwnHandlersSwitchToPlay) {
    CubeFlowTestScene flow;
    flow.Returning();
    flow.Author("1-1", kIntro);
    flow.Boot();
    flow.AfterFade();
    // Subscribed after Boot, so the scene's own listener has already noted "cube FADE_IN" when
    // this one switches the game to play.
    flow.cubeManager->StateProvider().OnStateEnter.Subscribe([&](CubeState state) {
        if (state == CubeState::FADE_IN) {
            flow.GameStates().SetState(GameState::PLAYING);
        }
    });
    flow.happened.clear();

    // Called in the menu, so the intro can follow only if the manager looks at the game state
    // after the FADE_IN handlers have run, not before.
    flow.cubeManager->Restart();
    flow.AfterFade();

    EXPECT_THAT(flow.happened,
                ElementsAre("cube FADE_IN", "game PLAYING", "game DIALOGUE_INTRO", "cube PRESENT"));
}

// A fade superseded by another cube is dropped only when the new cube has another index in
// its world: one at the same index of another world lets both fades end.
struct SupersededCase {
    const char* name;
    // Zero-based: {0, 1} is 1-2 and {1, 0} is 2-1, the latter sharing its index with 1-1.
    CubeIdentifier next;
    std::vector<std::string> expected;
};

class CubeManagerSupersededFade : public ::testing::TestWithParam<SupersededCase> {};

TEST_P(CubeManagerSupersededFade, IsDroppedOnlyForAnotherCubeIndex) {
    CubeFlowTestScene flow;
    flow.Returning();
    flow.Author("1-1", kIntro);
    flow.Boot();
    flow.PlayingResumed();
    flow.cubeManager->Restart();  // from play: its end would start the intro
    // Half a second into a fade of one second, so the first fade is still running when the next
    // cube is loaded.
    flow.Wait(CubeFlowTestScene::kFade / 2);

    flow.cubeManager->LoadPreview(GetParam().next);
    // Both fades end within this wait: the older one has half a second left, the newer a full one.
    // The second wait shows that nothing else comes later.
    flow.AfterFade();
    flow.AfterFade();

    EXPECT_EQ(flow.happened, GetParam().expected);
    // The intro belongs to 1-1, which is no longer active, so even where the old fade is allowed
    // to end it does not open a dialogue.
    EXPECT_EQ(flow.GameStateNow(), GameState::PLAYING);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CubeManagerSupersededFade,
    ::testing::Values(SupersededCase{"SameWorldOtherIndex",
                                     {0, 1},
                                     {"cube FADE_IN", "cube FADE_IN", "cube PRESENT"}},
                      SupersededCase{"OtherWorldSameIndex",
                                     {1, 0},
                                     {"cube FADE_IN", "sky 2 blend", "music world-2",
                                      "cube FADE_IN", "cube PRESENT", "cube PRESENT"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A win with no outro to show goes straight on to the next cube's title.
struct NoOutroCase {
    const char* name;
    std::string dialogue;
    bool dialoguesOn;
};

class CubeManagerWinWithoutOutro : public ::testing::TestWithParam<NoOutroCase> {};

TEST_P(CubeManagerWinWithoutOutro, FadesOutThenShowsTheNextTitleThenFadesItInFromPlay) {
    CubeFlowTestScene flow;
    flow.Returning();
    if (!GetParam().dialoguesOn) {
        flow.store().SetInt("DIALOGUES", 0);
    }
    flow.Author("1-1", GetParam().dialogue);
    // The video on the next cube makes it visible whether its fade-in counts as begun in play:
    // only then does HELP follow.
    flow.Author("1-2", "", "arrows");
    flow.Boot();
    flow.PlayingResumed();

    flow.cubeManager->Win();
    // Winning starts the fade alone; progress and the title wait for its end.
    EXPECT_THAT(flow.happened, ElementsAre("cube FADE_OUT"));
    flow.AfterFade();
    // The next cube is stored and in place before its title comes up, so the title can already
    // refer to it.
    EXPECT_THAT(flow.happened,
                ElementsAre("cube FADE_OUT", "cube ABSENT", "LAST_CUBE=1-2", "game CUBE_TITLE"));
    EXPECT_EQ(flow.Active(), "1-2");
    EXPECT_EQ(flow.CubeStateNow(), CubeState::ABSENT) << "absent while its title is shown";

    flow.happened.clear();
    flow.AfterTitle();
    // The fade starts while the title is being left, ahead of the entry to PLAYING. HELP at its
    // end shows that it still counts as a fade from play.
    EXPECT_THAT(flow.happened, ElementsAre("cube FADE_IN", "game PLAYING"))
        << "leaving the title fades the cube in";
    flow.AfterFade();
    EXPECT_THAT(flow.happened,
                ElementsAre("cube FADE_IN", "game PLAYING", "game HELP", "cube PRESENT"));
}

INSTANTIATE_TEST_SUITE_P(Cases, CubeManagerWinWithoutOutro,
                         ::testing::Values(NoOutroCase{"NoDialogue", "", true},
                                           NoOutroCase{"OnlyAnIntro", kIntro, true},
                                           NoOutroCase{"DialoguesOff", kOutro, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CubeManager, AWinWithAnOutroAdvancesWhenTheOutroIsLeftInsideThatTransition) {
    CubeFlowTestScene flow;
    flow.Returning();
    flow.Author("1-1", kOutro);
    flow.Boot();
    flow.PlayingResumed();

    flow.cubeManager->Win();
    flow.AfterFade();
    // With an outro, storing progress and loading the next cube are put off until the dialogue is
    // over.
    EXPECT_THAT(flow.happened, ElementsAre("cube FADE_OUT", "cube ABSENT", "game DIALOGUE_OUTRO"));
    EXPECT_EQ(flow.Active(), "1-1") << "the won cube stays until the next replaces it";
    EXPECT_EQ(flow.StoredProgress(), "(none)");

    flow.happened.clear();
    // No frame passes between this call and the check: leaving the outro moves on to the next cube
    // within the same call.
    EndDialogue();
    EXPECT_THAT(flow.happened, ElementsAre("LAST_CUBE=1-2", "game CUBE_TITLE"))
        << "the title supersedes play: play is never shown over it";
    EXPECT_EQ(flow.GameStateNow(), GameState::CUBE_TITLE);
    EXPECT_EQ(flow.Active(), "1-2");

    flow.happened.clear();
    flow.AfterTitle();
    flow.AfterFade();
    // 1-2 was given neither an intro nor a video, so play simply goes on.
    EXPECT_THAT(flow.happened, ElementsAre("cube FADE_IN", "game PLAYING", "cube PRESENT"));
}

// An undo and a redo during the fade-out solve the cube again: still one win, one cube on.
TEST(CubeManager, ACubeIsWonOnce) {
    CubeFlowTestScene flow;
    flow.Returning("1-2");
    flow.Boot();
    flow.PlayingResumed();

    flow.cubeManager->Win();
    // Half of the one-second fade, so the second win arrives while the first is still being
    // carried out.
    flow.Wait(0.5f);
    flow.cubeManager->Win();
    // Covers the rest of the first fade and any second one, but ends before the title does: the
    // title comes up after about 1.25 seconds and lasts 2, while 2.5 have passed in all.
    flow.Wait(2.0f);

    EXPECT_THAT(flow.happened,
                ElementsAre("cube FADE_OUT", "cube ABSENT", "LAST_CUBE=1-3", "game CUBE_TITLE"));
    EXPECT_EQ(flow.Active(), "1-3");
}

// The book picked 1-1 while the won 1-2 faded out: the win stores its progress and leaves 1-1
// alone, no outro of a cube never won and no title.
TEST(CubeManager, AWinBelongsToTheCubeWonNotToTheCubeActiveWhenItsFadeEnds) {
    CubeFlowTestScene flow;
    flow.Returning("1-2");
    // The outro is put on the cube picked later, so a win credited to the wrong cube would show up
    // as DIALOGUE_OUTRO.
    flow.Author("1-1", kOutro);
    flow.Boot();
    flow.PlayingResumed();

    flow.cubeManager->Win();
    flow.Wait(0.5f);
    flow.GameStates().SetState(GameState::SELECT_CUBE);
    // Starts the fade-in of 1-1 while the fade-out of 1-2 has half a second to go, so two fades
    // overlap and the older ends first.
    flow.cubeManager->LoadPreview(CubeIdentifier(0, 0));
    flow.GameStates().SetState(GameState::PREVIEW_CUBE);
    flow.AfterFade();

    // The win of 1-2 still stores 1-3, but "cube ABSENT" is missing: the end of the old fade must
    // not hide the cube that is now coming in.
    EXPECT_THAT(flow.happened, ElementsAre("cube FADE_OUT", "game SELECT_CUBE", "cube FADE_IN",
                                           "game PREVIEW_CUBE", "LAST_CUBE=1-3", "cube PRESENT"));
    EXPECT_EQ(flow.Active(), "1-1");
    // The win is not carried over to the cube that replaced the won one.
    EXPECT_FALSE(flow.cubeManager->ActiveCubeWon());
}

// Play left for the menu while the cube came in: its intro does not come up over the menu.
TEST(CubeManager, AFadeInFromPlayLeadsToTheIntroOnlyIfPlayLastedToItsEnd) {
    CubeFlowTestScene flow;
    flow.Returning();
    flow.Author("1-1", kIntro);
    flow.Boot();
    flow.PlayingResumed();

    flow.cubeManager->Restart();
    flow.Wait(0.5f);
    // Play held when the fade began but not when it ends; both are needed for the intro.
    flow.GameStates().SetState(GameState::MENU);
    flow.AfterFade();

    EXPECT_THAT(flow.happened, ElementsAre("cube FADE_IN", "game MENU", "cube PRESENT"));
    EXPECT_TRUE(flow.cubeManager->ShouldShowDialogueIntro()) << "still to be shown";
}

TEST(CubeManager, LeavingTheTitleFadesInOnlyACubeThatIsAbsent) {
    CubeFlowTestScene flow;
    flow.Returning();
    flow.Boot();
    flow.PlayingResumed();

    // The title is entered by hand over a cube that is present, a combination the normal course
    // after a win does not produce.
    flow.GameStates().SetState(GameState::CUBE_TITLE);
    flow.GameStates().SetState(GameState::PLAYING);
    // Waits past the two seconds of the title, when a timer left running would act.
    flow.AfterTitle();

    EXPECT_THAT(flow.happened, ElementsAre("game CUBE_TITLE", "game PLAYING"))
        << "the timer of a title left early does nothing";
    EXPECT_EQ(flow.CubeStateNow(), CubeState::PRESENT);
}

TEST(CubeManager, WinningTheFifthCubeBlendsToTheNextWorldBeforeItsTitle) {
    CubeFlowTestScene flow;
    // The fifth cube is the last of its world, so the next is 2-1 and not 1-6.
    flow.Returning("1-5");
    flow.Boot();
    flow.PlayingResumed();

    flow.cubeManager->Win();
    flow.AfterFade();

    // Progress is stored first, then the world changes, and the title comes last, already over the
    // new sky and music.
    EXPECT_THAT(flow.happened, ElementsAre("cube FADE_OUT", "cube ABSENT", "LAST_CUBE=2-1",
                                           "sky 2 blend", "music world-2", "game CUBE_TITLE"));
    EXPECT_EQ(flow.Active(), "2-1");
}

struct EndSongCase {
    const char* name;
    const char* cube;
    std::string dialogue;
    // Whether the end song is expected.
    bool endSong;
};

class CubeManagerEndSong : public ::testing::TestWithParam<EndSongCase> {};

TEST_P(CubeManagerEndSong, PlaysOnlyWhenTheCubeEightFiveIsWonWithItsOutroShown) {
    const EndSongCase& c = GetParam();
    CubeFlowTestScene flow;
    flow.Returning(c.cube);
    // The outro goes on the cube that is won, not on the one after it.
    flow.Author(c.cube, c.dialogue);
    flow.Boot();
    flow.PlayingResumed();

    flow.cubeManager->Win();
    flow.AfterFade();

    if (c.endSong) {
        // The song is requested before the outro opens, so it plays under the dialogue.
        EXPECT_THAT(flow.happened, ElementsAre("cube FADE_OUT", "cube ABSENT", "music end-song",
                                               "game DIALOGUE_OUTRO"));
    } else {
        // The rest of the list differs from case to case, a title or an outro, the next world's
        // music or none, so just the absence of the song is checked.
        EXPECT_THAT(flow.happened, Not(Contains("music end-song")));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CubeManagerEndSong,
                         ::testing::Values(EndSongCase{"EightFiveWithOutro", "8-5", kOutro, true},
                                           EndSongCase{"EightFiveWithoutOutro", "8-5", "", false},
                                           EndSongCase{"SevenFiveWithOutro", "7-5", kOutro, false},
                                           EndSongCase{"NineFiveWithOutro", "9-5", kOutro, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CubeManager, ReplayingAnEarlierCubeStoresNoProgress) {
    CubeFlowTestScene flow;
    flow.Returning("5-1");
    flow.Boot();
    flow.AfterFade();
    flow.GameStates().SetState(GameState::SELECT_CUBE);
    // Zero-based, so this is 2-3, well before the stored 5-1.
    flow.cubeManager->LoadPreview({1, 2});
    flow.AfterFade();
    flow.GameStates().SetState(GameState::PLAYING);
    flow.happened.clear();

    flow.cubeManager->Win();
    flow.AfterFade();

    // There is no LAST_CUBE entry: the next cube, 2-4, lies before the stored one, and progress
    // moves forward only. The title is shown all the same.
    EXPECT_THAT(flow.happened, ElementsAre("cube FADE_OUT", "cube ABSENT", "game CUBE_TITLE"));
    EXPECT_EQ(flow.Active(), "2-4");
    EXPECT_EQ(flow.StoredProgress(), "5-1");
}

// After the last cube the game ends in the credits with the count started over at 1-1 behind
// them: no title, no intro, nothing stored. With fewer authored worlds the same happens after the
// last authored one.
struct WrapCase {
    const char* name;
    // How many worlds are authored; the last cube follows from it.
    int worlds;
    const char* last;
};

class CubeManagerWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(CubeManagerWrap, WithoutOutroEndsInTheCreditsWithCubeOneOneBehindThem) {
    CubeFlowTestScene flow(GetParam().worlds);
    flow.Returning(GetParam().last);
    // The intro on 1-1 would show if the fade-in behind the credits were taken for one from play.
    flow.Author("1-1", kIntro);
    flow.Boot();
    flow.PlayingResumed();

    flow.cubeManager->Win();
    flow.AfterFade();
    // CREDITS is entered before 1-1 begins to fade in, so that fade does not count as begun in
    // play.
    EXPECT_THAT(flow.happened, ElementsAre("cube FADE_OUT", "cube ABSENT", "game CREDITS",
                                           "cube FADE_IN", "sky 1 blend", "music world-1"));
    EXPECT_EQ(flow.Active(), "1-1");
    EXPECT_EQ(flow.cubeManager->CubeIdentifier().ToString(), "1-1");
    // Starting over does not set the player back: the stored progress still names the last cube.
    EXPECT_EQ(flow.StoredProgress(), GetParam().last);
    EXPECT_EQ(flow.GameStateNow(), GameState::CREDITS);

    flow.happened.clear();
    flow.AfterFade();
    EXPECT_THAT(flow.happened, ElementsAre("cube PRESENT")) << "no intro over the credits";
}

INSTANTIATE_TEST_SUITE_P(Cases, CubeManagerWrap,
                         ::testing::Values(WrapCase{"AfterTheLastCube", 9, "9-5"},
                                           WrapCase{"AfterTheLastAuthoredWorld", 2, "2-5"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CubeManager, TheLastOutroEndsInTheCreditsWithCubeOneOneFadingInWithoutItsIntro) {
    CubeFlowTestScene flow;
    flow.Returning("9-5");
    flow.Author("9-5", kOutro);
    flow.Author("1-1", kIntro);
    flow.Boot();
    flow.PlayingResumed();
    flow.cubeManager->Win();
    flow.AfterFade();
    // Drops the win and the opening of the outro, so the list starts with what leaving the outro
    // sets off.
    flow.happened.clear();

    EndDialogue();
    flow.AfterFade();

    // Compared with a win without an outro the order is turned round: 1-1, its sky and its music
    // come before CREDITS. The intro must stay away here too, although the fade-in is listed
    // first.
    EXPECT_THAT(flow.happened, ElementsAre("cube FADE_IN", "sky 1 blend", "music world-1",
                                           "game CREDITS", "cube PRESENT"));
    EXPECT_EQ(flow.Active(), "1-1");
    EXPECT_EQ(flow.StoredProgress(), "9-5");
}

TEST(CubeManager, AWorldWithFewerCubesThanItShouldHaveIsLeftByStartingOver) {
    CubeFlowTestScene flow(2);
    // Cut down before Boot, which hands the cube manager its copy of the worlds.
    flow.worlds[0].cubes.resize(3);
    flow.Returning("1-3");
    flow.Boot();
    flow.PlayingResumed();

    flow.cubeManager->Win();
    flow.AfterFade();

    // After 1-3 the count goes on to 1-4, which is not authored. The game then starts over at 1-1
    // and does not skip ahead to 2-1.
    EXPECT_EQ(flow.Active(), "1-1");
    EXPECT_EQ(flow.StoredProgress(), "1-3");
    // Three cubes in the first world and five in the second.
    EXPECT_EQ(flow.cubeManager->CountCubes(), 8);
}

// Stored progress that names no authored cube is read as the furthest authored cube not beyond
// it: the first cube for text that does not parse or lies before it.
struct StoredProgressCase {
    const char* name;
    const char* stored;
    // The number of authored worlds, which sets where the stored cube stops being valid.
    int worlds;
    const char* resumed;
    bool warns;
};

class CubeManagerStoredProgress : public ::testing::TestWithParam<StoredProgressCase> {};

TEST_P(CubeManagerStoredProgress, OutsideTheAuthoredWorldsIsReadAsAnAuthoredCube) {
    const StoredProgressCase& c = GetParam();
    CubeFlowTestScene flow(c.worlds);
    // In place before Boot, because the progress is first read there and the warning comes with
    // that reading.
    testing::LogLines log;
    flow.Returning(c.stored);
    flow.Boot();
    // A further reading, so that a warning repeated on each one would be counted.
    flow.cubeManager->GetLastCubeIdentifier();

    EXPECT_EQ(flow.Active(), c.resumed);
    EXPECT_EQ(flow.cubeManager->GetLastCubeIdentifier().ToString(), c.resumed);
    if (c.warns) {
        ASSERT_EQ(log.warnings.size(), 1u) << "one warning however often it is read";
        EXPECT_THAT(log.warnings[0], HasSubstr(c.stored));
        EXPECT_THAT(log.warnings[0], HasSubstr(c.resumed));
    } else {
        EXPECT_THAT(log.warnings, IsEmpty());
    }
    EXPECT_THAT(log.errors, IsEmpty());
    EXPECT_EQ(flow.StoredProgress(), c.stored) << "left as it is until progress is stored";
}

// The search goes back in playing order, across worlds if need be: 3-0 lies just before 3-1 and
// becomes 2-5, 1-7 lies between 1-5 and 2-1 and becomes 1-5. With two worlds authored, 3-1 becomes
// 2-5.
INSTANTIATE_TEST_SUITE_P(
    Cases, CubeManagerStoredProgress,
    ::testing::Values(StoredProgressCase{"Authored", "3-4", 9, "3-4", false},
                      StoredProgressCase{"NoNumbers", "abc", 9, "1-1", true},
                      StoredProgressCase{"ThreeNumbers", "1-2-3", 9, "1-1", true},
                      StoredProgressCase{"Empty", "", 9, "1-1", true},
                      StoredProgressCase{"TooLargeForAnInteger", "99999999999-1", 9, "1-1", true},
                      StoredProgressCase{"BeforeTheFirst", "0-0", 9, "1-1", true},
                      StoredProgressCase{"CubeZero", "3-0", 9, "2-5", true},
                      StoredProgressCase{"CubePastTheWorld", "1-7", 9, "1-5", true},
                      StoredProgressCase{"PastTheLastWorld", "12-3", 9, "9-5", true},
                      StoredProgressCase{"PastTheAuthoredWorlds", "3-1", 2, "2-5", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CubeManager, UnreadableStoredProgressIsReplacedWhenProgressIsNextStored) {
    CubeFlowTestScene flow;
    testing::LogLines log;
    flow.Returning("garbage");
    flow.Boot();
    flow.PlayingResumed();

    // The unreadable text counts as 1-1, so winning that cube is progress and 1-2 overwrites the
    // text.
    flow.cubeManager->Win();
    flow.AfterFade();

    EXPECT_EQ(flow.StoredProgress(), "1-2");
    EXPECT_EQ(log.warnings.size(), 1u);
}

TEST(CubeManager, CubesOutsideTheAuthoredWorldsAreRefusedWithoutChangingAnything) {
    CubeFlowTestScene flow(2);
    flow.Returning();
    flow.Boot();
    flow.AfterFade();
    flow.happened.clear();

    // One step outside each bound: world and cube -1, world 2 where 0 and 1 exist, and cube 5
    // where 0 to 4 exist.
    for (const CubeIdentifier id : {CubeIdentifier(-1, 0), CubeIdentifier(0, -1),
                                    CubeIdentifier(2, 0), CubeIdentifier(0, 5)}) {
        EXPECT_THROW(flow.cubeManager->GetCubeById(id), std::out_of_range) << id.ToString();
        EXPECT_THROW(flow.cubeManager->LoadPreview(id), std::out_of_range) << id.ToString();
    }
    EXPECT_EQ(flow.cubeManager->CountCubes(), 10);
    // The refusal has to come before the sky, the music or the running cube is touched.
    EXPECT_THAT(flow.happened, IsEmpty());
    EXPECT_EQ(flow.Active(), "1-1");
    EXPECT_EQ(flow.cubeManager->CubeIdentifier().ToString(), "1-1");
}

struct PreviewCase {
    const char* name;
    // Zero-based: {2, 4} is 3-5, in the same world as the stored 3-2.
    CubeIdentifier cube;
    std::vector<std::string> expected;
};

class CubeManagerPreview : public ::testing::TestWithParam<PreviewCase> {};

TEST_P(CubeManagerPreview, LoadsAndFadesInTheCubeChangingTheWorldOnlyWhenItDiffers) {
    CubeFlowTestScene flow;
    flow.Returning("3-2");
    // The cube gets both an intro and a video to show that neither follows a fade begun outside
    // play.
    flow.Author(GetParam().cube.ToString(), kIntro, "arrows");
    flow.Boot();
    flow.AfterFade();
    flow.GameStates().SetState(GameState::SELECT_CUBE);
    flow.happened.clear();

    flow.cubeManager->LoadPreview(GetParam().cube);
    flow.AfterFade();

    EXPECT_EQ(flow.happened, GetParam().expected);
    EXPECT_EQ(flow.Active(), GetParam().cube.ToString());
    // Looking at a cube stores nothing, not even one beyond the progress.
    EXPECT_EQ(flow.StoredProgress(), "3-2");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CubeManagerPreview,
    ::testing::Values(
        PreviewCase{"SameWorld", {2, 4}, {"cube FADE_IN", "cube PRESENT"}},
        PreviewCase{
            "OtherWorld", {0, 3}, {"sky 1 blend", "music world-1", "cube FADE_IN", "cube PRESENT"}},
        PreviewCase{"BeyondTheProgress",
                    {6, 0},
                    {"sky 7 blend", "music world-7", "cube FADE_IN", "cube PRESENT"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CubeManager, RestartReplacesTheCubeWithAFreshCloneWhoseIntroIsUnplayed) {
    CubeFlowTestScene flow;
    flow.Returning();
    flow.Author("1-1", kIntro);
    flow.Boot();
    flow.PlayingResumed();
    // The fade started by Boot ran in the menu and skipped the intro; this one begins in play and
    // so brings it up.
    flow.cubeManager->Restart();
    flow.AfterFade();
    ASSERT_EQ(flow.GameStateNow(), GameState::DIALOGUE_INTRO);
    EndDialogue();
    // Kept only to compare addresses, never to be read through: Restart replaces this cube.
    const Cube* played = flow.cubeManager->ActiveCube();
    EXPECT_FALSE(flow.cubeManager->ShouldShowDialogueIntro());
    flow.happened.clear();
    int loaded = 0;
    flow.cubeManager->OnCubeLoaded.Subscribe([&] { ++loaded; });

    flow.cubeManager->Restart();
    EXPECT_EQ(loaded, 0) << "the clone starts before its first frame, not at once";
    EXPECT_FALSE(flow.cubeManager->ShouldShowDialogueIntro()) << "its document is not read yet";
    // A frame of no length lets the new clone start and read its document without moving the fade
    // on.
    flow.Advance(0.0f);
    EXPECT_EQ(loaded, 1);

    EXPECT_NE(flow.cubeManager->ActiveCube(), played);
    EXPECT_EQ(flow.scene.Find("1-1"), &flow.cubeManager->ActiveCube()->gameObject())
        << "the old clone is gone";
    EXPECT_TRUE(flow.cubeManager->ShouldShowDialogueIntro());
    flow.AfterFade();
    // The intro comes up a second time because the finished mark belonged to the old clone, not to
    // the template.
    EXPECT_THAT(flow.happened, ElementsAre("cube FADE_IN", "game DIALOGUE_INTRO", "cube PRESENT"));
}

}  // namespace
}  // namespace rollover
