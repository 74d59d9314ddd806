/*
 * Plays whole games through the headless autoplay on small fixture worlds and checks the trace
 * they leave. AutoplayRun::Play returns the trace as parsed JSON lines with the result and the
 * error text, and the tests search those lines by event, key and value, so earlier in the game
 * means a smaller line index. Several checks look at the line right before or after another, so a
 * new kind of trace line can fail them although the game plays as before. Tests about stored
 * preferences pass a file in a temporary folder, which a second run can open again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <tuple>
#include <vector>

#include "Engine/Prefs/FilePreferenceStore.h"
#include "Scenario/Flow/AutoplayRun.h"
#include "Unit/Prefs/PrefsTestSupport.h"

namespace rollover::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The fixture worlds: Nine.json has nine worlds of one-field cubes, with intros on 1-1, 2-1
// and 3-2, outros on 1-1, 8-5 and 9-5, and help videos on 1-3 and 3-2; Two.json has two
// worlds, an intro on 1-1, a drag cube as 1-2, a cube won by an undo as 1-3 and an outro on
// 2-5. World w's sky top is
// #w00000 and its soundtrack the w-th of the sounds below.
const std::vector<std::string> kSoundtracks = {"meadow", "shore", "forest", "desert", "caves",
                                               "ice",    "storm", "fire",   "sky"};
// Traced with its folder and extension, unlike the bare soundtrack names above; clips are compared
// whole, so the two forms cannot be swapped.
constexpr const char* kEndSong = "Sounds/end-song.ogg";

// The fixture's six digits with an opaque alpha added, as the trace writes colours: world 3 gives
// "#300000ff". It holds for one-digit worlds only, since 10 would give nine digits.
std::string SkyTop(int world) {
    return "#" + std::to_string(world) + "00000ff";
}

// Works on its own copy, so the caller's list stays whole. The minimum keeps resize from padding a
// short list with empty strings: two states asked for five stay two, and the comparison then shows
// what was really there.
std::vector<std::string> FirstOf(std::vector<std::string> values, std::size_t count) {
    values.resize(std::min(values.size(), count));
    return values;
}

// One start of the game: what is stored beforehand and what must follow. firstGameStates is only
// the beginning of the run's states, while prefsBeforePlay is the full list of preferences written
// before the first move. The name becomes part of the test's name, so it may hold only letters,
// digits and underscores.
struct FirstStartCase {
    const char* name;
    const char* worlds;
    std::vector<std::pair<const char*, const char*>> storedStrings;
    bool policyAccepted;
    std::vector<std::string> firstGameStates;
    std::vector<std::string> prefsBeforePlay;
};

class AutoplayFirstStart : public ::testing::TestWithParam<FirstStartCase> {};

// Fills a preferences file, plays a full game on it, then compares the opening states and the
// preferences written on the way to the first move.
TEST_P(AutoplayFirstStart, AnswersTheScreensTheStoredPreferencesLeaveAndPressesPlay) {
    const FirstStartCase& c = GetParam();
    engine::testing::TemporaryDirectory folder;
    const auto file = folder.Path() / "prefs.json";
    {
        // The inner block ends this store before the run opens the same file, so two stores never
        // work on it at once.
        engine::FilePreferenceStore store(file);
        for (const auto& [key, value] : c.storedStrings) {
            store.SetString(key, value);
        }
        if (c.policyAccepted) {
            // Stored as the integer 1, while the game's own write of the same key appears in the
            // trace as true.
            store.SetInt("PRIVACY_POLICY_ACCEPTED", 1);
        }
    }
    const AutoplayRun run = AutoplayRun::Play(c.worlds, false, file);
    ASSERT_TRUE(run.Finished()) << run.errors;

    const std::vector<std::string> states = run.Values("game_state", "to");
    // The run goes on to the end of its worlds, so only as many states as the case lists are
    // compared.
    EXPECT_THAT(FirstOf(states, c.firstGameStates.size()), ElementsAreArray(c.firstGameStates));
    // The first move is the limit because later preferences are progress, such as LAST_CUBE, and
    // no answers to the opening screens.
    const std::size_t firstMove =
        run.Find([](const nlohmann::json& line) { return line["event"] == "move"; });
    std::vector<std::string> prefs;
    for (std::size_t i = 0; i < firstMove; ++i) {
        if (run.lines[i]["event"] == "pref") {
            // dump() keeps the JSON form, so a string shows its quotes and a boolean does not:
            // LANGUAGE="en" but PRIVACY_POLICY_ACCEPTED=true.
            prefs.push_back(run.lines[i]["key"].get<std::string>() + "=" +
                            run.lines[i]["value"].dump());
        }
    }
    // An exact match, so an answer that was already stored must not be written again: with the
    // language stored, only the policy may appear.
    EXPECT_THAT(prefs, ElementsAreArray(c.prefsBeforePlay));
}

// Each stored answer removes its screen from the front of the list. The resumed case enters
// PLAYING before CUBE_TITLE, so that order is expected and not a slip.
INSTANTIATE_TEST_SUITE_P(
    , AutoplayFirstStart,
    ::testing::Values(FirstStartCase{"NothingStored",
                                     "Two.json",
                                     {},
                                     false,
                                     {"SELECT_LANGUAGE", "PRIVACY_POLICY", "MENU", "DIALOGUE_INTRO",
                                      "PLAYING"},
                                     {"LANGUAGE=\"en\"", "PRIVACY_POLICY_ACCEPTED=true"}},
                      FirstStartCase{"LanguageStored",
                                     "Two.json",
                                     {{"LANGUAGE", "de"}},
                                     false,
                                     {"PRIVACY_POLICY", "MENU", "DIALOGUE_INTRO", "PLAYING"},
                                     {"PRIVACY_POLICY_ACCEPTED=true"}},
                      FirstStartCase{"LanguageAndPolicyStored",
                                     "Two.json",
                                     {{"LANGUAGE", "de"}},
                                     true,
                                     {"MENU", "DIALOGUE_INTRO", "PLAYING"},
                                     {}},
                      // Play on a later cube never starts its intro, though 2-1 has one.
                      FirstStartCase{"ResumedOnACubeWithAnIntro",
                                     "Nine.json",
                                     {{"LANGUAGE", "en"}, {"LAST_CUBE", "2-1"}},
                                     true,
                                     {"MENU", "PLAYING", "CUBE_TITLE"},
                                     {}}),
    [](const ::testing::TestParamInfo<FirstStartCase>& info) { return info.param.name; });

// Each press lands where the screen's layout puts its button, on a phone, a taller phone and a
// desktop, and what the game does follows the press at once.
class AutoplayPresses : public ::testing::TestWithParam<AutoplayScreen> {};

// No preferences file is passed, so the game starts with the language and policy screens, whatever
// the screen's size.
TEST_P(AutoplayPresses, EachFirstStartButtonThenWhatItDoes) {
    const AutoplayRun run = AutoplayRun::Play("Two.json", false, std::nullopt, GetParam());
    ASSERT_TRUE(run.Finished()) << run.errors;
    // An effect is either the key of a preference or the state the game goes to; the check below
    // accepts a match in either field.
    const std::vector<std::pair<std::string, std::string>> pressesAndEffects = {
        {"Language en", "LANGUAGE"},
        {"Accept Privacy Policy", "PRIVACY_POLICY_ACCEPTED"},
        {"Play Button", "DIALOGUE_INTRO"},
    };
    // Moves past each press found, so the three buttons must be pressed in the listed order.
    std::size_t from = 0;
    for (const auto& [button, effect] : pressesAndEffects) {
        const std::size_t pressed = run.Find("button", "name", button, from);
        ASSERT_NE(pressed, std::string::npos) << button;
        // at() throws when the press is the trace's last line, which fails the test instead of
        // reading past the end.
        const nlohmann::json& next = run.lines.at(pressed + 1);
        // value() gives "" for a field the line lacks, so a line with neither key nor to simply
        // fails to match.
        EXPECT_TRUE(next.value("key", "") == effect || next.value("to", "") == effect)
            << button << " was followed by " << next.dump();
        from = pressed + 1;
    }
    // The intro's options before play; every roll through an arrow; every undo through the
    // undo button.
    EXPECT_LT(run.Find("button", "name", "Dialogue Option"),
              run.Find("game_state", "to", "PLAYING"));
    const std::vector<std::string> pressed = run.Values("button", "name");
    const std::vector<std::string> kinds = run.Values("move", "kind");
    // The first cube's extra try presses undo once without a matching undo move, hence the 1:
    // three undo moves need four presses.
    EXPECT_EQ(std::count(pressed.begin(), pressed.end(), "Undo Button"),
              1 + std::count(kinds.begin(), kinds.end(), "undo"))
        << "the solver's undos and the one try on the first cube";
    std::size_t rolls = 0;
    for (std::size_t i = 0; i < run.lines.size(); ++i) {
        if (run.lines[i]["event"] == "move" && run.lines[i]["kind"] == "roll") {
            ++rolls;
            // Takes the first button line from the roll onwards; the roll's own line is a move and
            // cannot match, so starting at i is fine.
            const std::size_t press =
                run.Find([](const nlohmann::json& line) { return line["event"] == "button"; }, i);
            ASSERT_NE(press, std::string::npos);
            EXPECT_THAT(run.lines[press]["name"].get<std::string>(),
                        ::testing::StartsWith("Arrow "));
        }
    }
    // Without this, a trace with no roll at all would pass the loop unchecked.
    EXPECT_GT(rolls, 0u);
}

INSTANTIATE_TEST_SUITE_P(, AutoplayPresses,
                         ::testing::Values(AutoplayScreen{1080, 1920}, AutoplayScreen{1080, 2340},
                                           AutoplayScreen{1920, 1080}),
                         [](const ::testing::TestParamInfo<AutoplayScreen>& info) {
                             // Joined by an x, as in 1080x2340, because test names allow no spaces
                             // or punctuation.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// Plays the same worlds twice on one file: the first run stores progress from nothing, and the
// second starts from what the first left.
TEST(Autoplay, StoresProgressAfterEveryAdvanceAndNeverLowersItOnAReplay) {
    engine::testing::TemporaryDirectory folder;
    const auto file = folder.Path() / "prefs.json";

    const AutoplayRun first = AutoplayRun::Play("Two.json", false, file);
    ASSERT_TRUE(first.Finished()) << first.errors;
    // The language, the policy, then one value for each cube reached. 1-1 is absent because the
    // game starts there and the wrap back to it stores nothing. Values() gives strings bare and
    // dumps the boolean, hence "true".
    EXPECT_THAT(first.Values("pref", "value"), ElementsAre("en", "true", "1-2", "1-3", "1-4", "1-5",
                                                           "2-1", "2-2", "2-3", "2-4", "2-5"));
    // Each advance stores the cube it creates, after the won cube has faded out.
    for (std::size_t at = first.Find("pref", "key", "LAST_CUBE"); at != std::string::npos;
         at = first.Find("pref", "key", "LAST_CUBE", at + 1)) {
        // Checks three neighbouring lines for each advance. For the first they are the old cube's
        // state going to ABSENT, the preference 1-2, and the creation of cube 1-2.
        EXPECT_EQ(first.lines[at - 1]["event"], "cube_state");
        EXPECT_EQ(first.lines[at - 1]["to"], "ABSENT");
        EXPECT_EQ(first.lines[at + 1]["event"], "cube");
        EXPECT_EQ(first.lines[at + 1]["id"], first.lines[at]["value"]);
    }
    // Past the last authored world the game starts over at 1-1, keeping 2-5.
    EXPECT_EQ(first.Values("cube", "id").back(), "1-1");
    EXPECT_EQ(first.Last()["event"], "end");
    EXPECT_EQ(first.Last()["last_cube"], "2-5");

    // The next start resumes at 2-5; winning it again and wrapping stores nothing.
    const AutoplayRun again = AutoplayRun::Play("Two.json", false, file);
    ASSERT_TRUE(again.Finished()) << again.errors;
    EXPECT_EQ(again.Values("cube", "id").front(), "2-5");
    // Empty for every key, so the second start must not store the language or the policy again
    // either.
    EXPECT_THAT(again.Values("pref", "key"), IsEmpty());
    EXPECT_EQ(again.Last()["last_cube"], "2-5");
}

// 1-2 of Two.json is won by a drag, 1-3 by taking an irreversible fragment in a fall and
// undoing the fall.
TEST(Autoplay, DragsThroughThePointerAndUndoesWhereTheSolverDoes) {
    const AutoplayRun run = AutoplayRun::Play("Two.json");
    ASSERT_TRUE(run.Finished()) << run.errors;
    for (const auto& [cube, kind, next] :
         {std::tuple{"1-2", "drag", "1-3"}, std::tuple{"1-3", "undo", "1-4"}}) {
        // Collects the moves of this cube alone; the pair's kind must be among them, and the next
        // cube being stored shows that this one was won.
        std::vector<std::string> kinds;
        for (const nlohmann::json& line : run.lines) {
            if (line["event"] == "move" && line["id"] == cube) {
                kinds.push_back(line["kind"]);
                // The move is added before the comparison, so n counts from 1 within each cube.
                // Undos and drags count as moves too: a roll followed by an undo gives n 1 and 2.
                EXPECT_EQ(line["n"], kinds.size()) << cube;
            }
        }
        EXPECT_THAT(kinds, ::testing::Contains(kind)) << cube;
        EXPECT_NE(run.Find("pref", "value", next), std::string::npos) << cube << " was won";
    }
}

TEST(Autoplay, ShowsIntrosAndOutrosWhereAuthoredAndHelpWhereThereIsAVideo) {
    const AutoplayRun run = AutoplayRun::Play("Nine.json");
    ASSERT_TRUE(run.Finished()) << run.errors;
    EXPECT_THAT(run.Dialogues(), ElementsAre("intro 1-1", "outro 1-1", "intro 2-1", "intro 3-2",
                                             "outro 8-5", "outro 9-5"));
    std::vector<std::string> help;
    for (std::size_t at = run.Find("game_state", "to", "HELP"); at != std::string::npos;
         at = run.Find("game_state", "to", "HELP", at + 1)) {
        // The state line is matched to its cube by walking back to the last cube created, so a
        // video shown under the wrong cube would be noticed.
        help.push_back(run.CubeAt(at));
    }
    // For 3-2 the search below starts at the creation of that cube, since the first HELP in the
    // trace belongs to 1-3.
    EXPECT_THAT(help, ElementsAre("1-3", "3-2"));
    // 3-2 has both: its intro first, the video when the intro ends.
    EXPECT_LT(run.Find("dialogue", "id", "3-2"),
              run.Find("game_state", "to", "HELP", run.Find("cube", "id", "3-2")));
}

TEST(Autoplay, WithoutDialoguesShowsNoneButTheVideosAndEndsInTheCreditsAfterTheLastCube) {
    const AutoplayRun run = AutoplayRun::Play("Nine.json", true);
    ASSERT_TRUE(run.Finished()) << run.errors;
    // Both searches must land on the same line, which makes DIALOGUES the very first preference
    // written, ahead of the language.
    EXPECT_EQ(run.Find("pref", "key", "DIALOGUES"),
              run.Find([](const nlohmann::json& line) { return line["event"] == "pref"; }));
    EXPECT_EQ(run.lines[run.Find("pref", "key", "DIALOGUES")]["value"], false);
    EXPECT_THAT(run.Dialogues(), IsEmpty());
    EXPECT_EQ(run.Find("game_state", "to", "DIALOGUE_INTRO"), std::string::npos);
    const std::vector<std::string> states = run.Values("game_state", "to");
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(states[states.size() - 2], "CREDITS") << "the game ends without stories too";
    EXPECT_EQ(states.back(), "MENU");
    EXPECT_EQ(run.Find("music", "clip", kEndSong), std::string::npos) << "no outro, no end song";
    // 9-5 won, the count wraps to 1-1 at once, behind the credits.
    const std::vector<std::string> cubes = run.Values("cube", "id");
    ASSERT_GE(cubes.size(), 2u);
    EXPECT_EQ(cubes[cubes.size() - 2], "9-5");
    EXPECT_EQ(cubes.back(), "1-1");
    // Cube 1-1 has been made by now, yet the stored progress stays at the last cube won.
    EXPECT_EQ(run.Last()["last_cube"], "9-5");
}

TEST(Autoplay, BlendsToEachWorldsColoursAndMusicAsItIsEntered) {
    const AutoplayRun run = AutoplayRun::Play("Nine.json");
    ASSERT_TRUE(run.Finished()) << run.errors;
    // The first world at once, before its first cube is made.
    const std::size_t firstCube = run.Find("cube", "id", "1-1");
    const std::size_t firstSky = run.Find("sky", "top", SkyTop(1));
    // A sky that was not found has the index npos, the largest value there is, so this also stops
    // the test before that index is used below.
    ASSERT_LT(firstSky, firstCube);
    EXPECT_EQ(run.lines[firstSky]["blend"], false);
    EXPECT_LT(run.Find("music", "clip", kSoundtracks[0]), firstCube);

    for (int world = 2; world <= 9; ++world) {
        SCOPED_TRACE("world " + std::to_string(world));
        // The searches for title, sky and music start at the world's first cube, so each must come
        // after that cube is made and before its title shows.
        const std::size_t made = run.Find("cube", "id", std::to_string(world) + "-1");
        const std::size_t title = run.Find("game_state", "to", "CUBE_TITLE", made);
        ASSERT_NE(title, std::string::npos);
        const std::size_t sky = run.Find("sky", "top", SkyTop(world), made);
        ASSERT_LT(sky, title);
        EXPECT_EQ(run.lines[sky]["blend"], true);
        // The list counts from 0 and the worlds from 1: world 2 must play "shore", at index 1.
        EXPECT_LT(run.Find("music", "clip", kSoundtracks[world - 1], made), title);
    }
    EXPECT_EQ(run.Values("sky", "top").size(), 10u) << "nine worlds and the way back to 1";
}

// Nine.json has outros on three cubes, but only the one on 8-5 may bring the song. It must sit
// exactly between the won cube going to ABSENT and the step to DIALOGUE_OUTRO, and must not come
// again.
TEST(Autoplay, PlaysTheEndSongBeforeTheOutroOf8to5Only) {
    const AutoplayRun run = AutoplayRun::Play("Nine.json");
    ASSERT_TRUE(run.Finished()) << run.errors;
    const std::size_t song = run.Find("music", "clip", kEndSong);
    ASSERT_NE(song, std::string::npos);
    EXPECT_EQ(run.CubeAt(song), "8-5");
    EXPECT_EQ(run.lines[song - 1]["to"], "ABSENT");
    EXPECT_EQ(run.lines[song + 1]["to"], "DIALOGUE_OUTRO");
    EXPECT_EQ(run.Find("music", "clip", kEndSong, song + 1), std::string::npos);
}

// Turns every line after the last outro, apart from presses, into a short text and compares the
// whole list, so an extra or reordered event fails as well as a missing one.
TEST(Autoplay, AfterTheLastOutroIsBackInTheMenuWithTheFirstCubeAndWorld) {
    const AutoplayRun run = AutoplayRun::Play("Nine.json");
    ASSERT_TRUE(run.Finished()) << run.errors;
    const std::size_t outro = run.Find("dialogue", "id", "9-5");
    ASSERT_NE(outro, std::string::npos);
    std::vector<std::string> after;
    for (std::size_t i = outro + 1; i < run.lines.size(); ++i) {
        const nlohmann::json& line = run.lines[i];
        if (line["event"] == "button") {
            continue;  // the outro's options, pressed by the autoplay
        }
        // The first field present names the line, so one that has both to and id is told by to. A
        // line with none of these fields leaves the event and a space.
        after.push_back(line["event"].get<std::string>() + " " +
                        (line.contains("to")          ? line["to"].get<std::string>()
                         : line.contains("id")        ? line["id"].get<std::string>()
                         : line.contains("clip")      ? line["clip"].get<std::string>()
                         : line.contains("top")       ? line["top"].get<std::string>()
                         : line.contains("last_cube") ? line["last_cube"].get<std::string>()
                                                      : ""));
    }
    // The first cube, sky and music are back before the credits open, so the menu that follows
    // already stands in world 1.
    EXPECT_THAT(after, ElementsAre("cube 1-1", "cube_state FADE_IN", "sky " + SkyTop(1),
                                   "music meadow", "game_state CREDITS", "game_state MENU",
                                   "end 9-5"));
}

TEST(Autoplay, EveryTitleGivesWayToPlayAfterTheTitleDuration) {
    const AutoplayRun run = AutoplayRun::Play("Two.json");
    ASSERT_TRUE(run.Finished()) << run.errors;
    int titles = 0;
    for (std::size_t at = run.Find("game_state", "to", "CUBE_TITLE"); at != std::string::npos;
         at = run.Find("game_state", "to", "CUBE_TITLE", at + 1)) {
        ++titles;
        // Any next state is taken, not just PLAYING, so a title that leads elsewhere is caught
        // instead of skipped.
        const std::size_t next = run.Find(
            [](const nlohmann::json& line) { return line["event"] == "game_state"; }, at + 1);
        ASSERT_NE(next, std::string::npos);
        EXPECT_EQ(run.lines[next]["to"], "PLAYING");
        const double waited = run.lines[next]["t"].get<double>() - run.lines[at]["t"].get<double>();
        // The scene's title duration, ended on the first frame past it.
        EXPECT_GT(waited, 2.0);
        // Two frames of slack at 60 a second: the wait must be over 2 seconds and under about
        // 2.033.
        EXPECT_LT(waited, 2.0 + 2.0 / 60.0);
    }
    // Two.json has ten cubes, and 1-1 gets no title, neither at the start nor after the wrap.
    EXPECT_EQ(titles, 9) << "one per advance from 1-2 to 2-5";
}

// The run counts as failed, but it still plays through every cube and writes its end line.
TEST(Autoplay, ABrokenDialogueCostsOnlyItsCubesDialogueAndFailsTheRunAtItsEnd) {
    const AutoplayRun run = AutoplayRun::Play("BrokenDialogue.json");
    EXPECT_EQ(run.result, headless::AutoplayResult::Failed);
    const std::string located = "Dialogues/broken.xml:7:5:";
    ASSERT_THAT(run.errors, HasSubstr(located));
    // The first and the last place the text is found are the same only if it occurs once.
    EXPECT_EQ(run.errors.find(located), run.errors.rfind(located)) << "told once";
    EXPECT_THAT(run.errors, HasSubstr("well-formed"));
    EXPECT_THAT(run.errors, HasSubstr("the game logged 1 error"));
    // The rest plays: sky and music, every cube, 1-2 without a dialogue, to the end.
    EXPECT_NE(run.Find("sky", "top", SkyTop(1)), std::string::npos);
    EXPECT_NE(run.Find("music", "clip", kSoundtracks[0]), std::string::npos);
    EXPECT_THAT(run.Values("cube", "id"), ElementsAre("1-1", "1-2", "1-3", "1-4", "1-5", "1-1"));
    EXPECT_THAT(run.Dialogues(), IsEmpty());
    EXPECT_EQ(run.Last()["event"], "end");
}

// One set of worlds the autoplay must fail on, with the pieces of text its error stream must
// contain.
struct FailureCase {
    const char* name;
    const char* worlds;
    std::vector<std::string> told;  // what the error stream says
    bool played;                    // whether the game ran up to the failing cube
};

class AutoplayFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(AutoplayFailure, ExitsFailedSayingWhereAndWritesNoEnd) {
    const FailureCase& c = GetParam();
    const AutoplayRun run = AutoplayRun::Play(c.worlds);
    EXPECT_EQ(run.result, headless::AutoplayResult::Failed);
    for (const std::string& told : c.told) {
        EXPECT_THAT(run.errors, HasSubstr(told));
    }
    EXPECT_EQ(run.Find("event", "event", "end"), std::string::npos);
    // With played set, the trace must reach cube 1-2 and no further; otherwise it must have no
    // lines at all, since the failure comes before the game starts.
    if (c.played) {
        EXPECT_EQ(run.Values("cube", "id").back(), "1-2") << "played up to the cube";
    } else {
        EXPECT_THAT(run.lines, IsEmpty()) << "nothing was played";
    }
}

// Errors in a cube file are told as file, line and column. BrokenCube expects two from the same
// file, so reading must go on after the first to find the second.
INSTANTIATE_TEST_SUITE_P(
    , AutoplayFailure,
    ::testing::Values(
        FailureCase{"UnsolvableCube", "Unsolvable.json", {"cube 1-2", "cannot be solved"}, true},
        // A cube file that does not read is no game to play.
        FailureCase{"BrokenCube",
                    "BrokenCube.json",
                    {"Cubes/broken.cube:6:3: a second player", "broken.cube:14:3: unknown tile"},
                    false}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

}  // namespace
}  // namespace rollover::testing
