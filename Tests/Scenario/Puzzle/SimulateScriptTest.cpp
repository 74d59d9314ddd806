// Scripts of the cube tool's simulate command: their lines, and the trace a script writes.

#include <gtest/gtest.h>

#include <sstream>

#include "Scenario/Puzzle/PuzzleScenario.h"
#include "Simulation/SimulationScript.h"

namespace rollover::testing {
namespace {

// Checks how script lines are parsed and what whole scripts do to a running cube.
// ParseSimulationLine turns one line into a command, an error or neither; RunSimulationScript
// feeds such lines to the simulation and returns the number of errors. Commands reach the trace as
// the events they cause and errors as events of their own, after which the script goes on, except
// past an overlong line, and closes with the state. The fixture collects the events as JSON, so
// Play has to come before sim() or trace() is used.
TEST(SimulationScript, ReadsEachLineAsACommandNothingOrAnError) {
    struct Case {
        const char* line;
        const char* command;  // "roll", "undo", "wait", "drag", "" for nothing; error otherwise
        bool error;
    };
    // Blank lines and comments give neither a command nor an error, and command names are
    // case-sensitive. A drag may name a single field, but each arrow needs a whole field after it.
    for (const Case& c :
         {Case{"roll 1 0 -1", "roll", false}, Case{"  roll\t0 1 0  ", "roll", false},
          Case{"undo", "undo", false}, Case{"wait 0.25", "wait", false},
          Case{"wait 0", "wait", false}, Case{"", "", false}, Case{"   ", "", false},
          Case{"# roll 1 0 0", "", false}, Case{"  #indented", "", false},
          Case{"roll 1 0", "", true}, Case{"roll 1 0 0 0", "", true}, Case{"roll x 0 0", "", true},
          Case{"roll 1.5 0 0", "", true}, Case{"roll 99999999999 0 0", "", true},
          Case{"undo now", "", true}, Case{"wait", "", true}, Case{"wait -1", "", true},
          Case{"wait soon", "", true}, Case{"wait nan", "", true},
          // Numbers are decimal, as on every command line.
          Case{"wait 0x10", "", true}, Case{"roll 0x1 0 0", "", true}, Case{"wait 1e300", "", true},
          Case{"drag 2 0 0 -> 2 1 0", "drag", false}, Case{"drag 2 0 0", "drag", false},
          Case{"drag  2 0 0  ->  2 1 0 -> 2 1 1", "drag", false}, Case{"drag", "", true},
          Case{"drag 2 0", "", true}, Case{"drag 2 0 0 2 1 0", "", true},
          Case{"drag 2 0 0 ->", "", true}, Case{"drag 2 0 0 -> 2 1", "", true},
          Case{"drag 2 0 0 => 2 1 0", "", true}, Case{"drag 2 0 x -> 2 1 0", "", true},
          Case{"jump", "", true}, Case{"Roll 1 0 0", "", true}}) {
        const ParsedLine parsed = ParseSimulationLine(c.line);
        EXPECT_EQ(!parsed.error.empty(), c.error) << c.line;
        // Whatever is not a roll, an undo or a drag is called "wait" here, so a case for another
        // command needs a branch of its own.
        const std::string kind = !parsed.command                                        ? ""
                                 : std::holds_alternative<RollCommand>(*parsed.command) ? "roll"
                                 : std::holds_alternative<UndoCommand>(*parsed.command) ? "undo"
                                 : std::holds_alternative<DragCommand>(*parsed.command) ? "drag"
                                                                                        : "wait";
        EXPECT_EQ(kind, c.command) << c.line;
    }
    EXPECT_EQ(std::get<RollCommand>(*ParseSimulationLine("roll 1 0 -1").command).shift,
              engine::Int3(1, 0, -1));
    EXPECT_FLOAT_EQ(std::get<WaitCommand>(*ParseSimulationLine("wait 0.25").command).seconds,
                    0.25f);
    // The pressed field is the first entry of the path, so two arrows give three fields.
    EXPECT_EQ(
        std::get<DragCommand>(*ParseSimulationLine("drag 2 0 0 -> 2 1 0 -> 2 1 -1").command).path,
        (std::vector<engine::Int3>{{2, 0, 0}, {2, 1, 0}, {2, 1, -1}}));
}

using SimulateScript = PuzzleScenario;

// Faces of one field: over the edge onto the fragment, over the next edge onto the finish,
// a refused roll, a bad line, an undo; then the state. Seed 0 draws the hit clips 0, 1, 1.
TEST_F(SimulateScript, WritesTheDocumentedTraceInTheOrderThingsHappen) {
    // With one field to a face, each accepted roll goes over an edge and is traced as two steps:
    // one off the field and one down onto the next face.
    Play(FixtureLayout("one-field.cube"));
    std::istringstream script(
        "roll 0 0 -1\n# to the finish\n\nroll 0 -1 0\nroll 1 0 0\njump\nwait 0.5\nundo\n");
    EXPECT_EQ(RunSimulationScript(script, sim(), trace()), 2);

    std::vector<std::string> lines;
    for (const auto& event : events) {
        lines.push_back(event.dump());
    }
    // Keys stand in alphabetical order because the events were parsed into JSON objects and dumped
    // again. The undo plays the second roll's steps backwards with reversed directions: [0,-1,0]
    // then [0,0,1] becomes [0,0,-1] then [0,1,0]. In the state the last direction is still that
    // roll's, as an undo does not reset it. The raw string with the delimiter j holds a closing
    // parenthesis followed by a quote, which would end a plain one early.
    const std::vector<std::string> expected = {
        R"({"event":"animation_start"})",
        R"({"direction":[0,0,-1],"event":"step","position":[0,1,0],"type":"ROLL"})",
        R"({"direction":[0,-1,0],"event":"step","position":[0,1,-1],"type":"ROLL"})",
        R"({"event":"fragment","position":[0,0,-1],"taken":true})",
        R"({"clip":0,"event":"sound","name":"fragment_pickup"})",
        R"({"clip":0,"event":"sound","name":"hit"})",
        R"({"event":"animation_end"})",
        R"({"event":"move_end"})",
        R"({"event":"animation_start"})",
        R"({"direction":[0,-1,0],"event":"step","position":[0,0,-1],"type":"ROLL"})",
        R"({"direction":[0,0,1],"event":"step","position":[0,-1,-1],"type":"ROLL"})",
        R"({"clip":1,"event":"sound","name":"hit"})",
        R"({"event":"sound","name":"cube_complete"})",
        R"({"event":"win"})",
        R"({"event":"animation_end"})",
        R"({"event":"move_end"})",
        R"({"event":"error","message":"line 5: roll: the cube is not present"})",
        R"j({"event":"error","message":"line 6: unknown command \"jump\" (expected roll, undo, redo, restart, hint, wait or drag)"})j",
        R"({"event":"animation_start"})",
        R"({"direction":[0,0,-1],"event":"undo_step","position":[0,-1,-1],"type":"ROLL"})",
        R"({"direction":[0,1,0],"event":"undo_step","position":[0,0,-1],"type":"ROLL"})",
        R"({"clip":1,"event":"sound","name":"hit"})",
        R"({"event":"animation_end"})",
        R"({"event":"move_end"})",
        R"({"alive":true,"event":"state","floating":[],"history":1,"last_direction":[0,0,1],"player":[0,0,-1],"taken":[[0,0,-1]],"untaken":0,"vanished":[]})",
    };
    EXPECT_EQ(lines, expected);
}

// Drags through the pointer: each recorded one before its move's end, its undo recording
// nothing, and drags the game makes less of than the script asked reported after the fact.
TEST_F(SimulateScript, TracesEachRecordedDragAndReportsTheRefusedOnes) {
    Play(FixtureLayout("drag-fragment.cube"));
    std::istringstream script(
        "drag -1 2 1 -> -1 2 0\n"
        "undo\n"
        "drag -1 2 1 -> 0 2 1 -> 0 2 0\n"
        "drag 0 2 0 -> 1 2 0\n"
        "drag 0 2 -1\n"
        "drag 0 2 0 -> 9 9 9\n"
        "drag 0 2 0 -> 0 1 2\n");
    EXPECT_EQ(RunSimulationScript(script, sim(), trace()), 4);

    std::vector<std::string> lines;
    for (const auto& event : events) {
        lines.push_back(event.dump());
    }
    const std::vector<std::string> expected = {
        R"({"event":"tile_move","from":[-1,2,1],"to":[-1,2,0]})",
        R"({"event":"move_end"})",
        R"({"event":"move_end"})",
        R"({"event":"tile_move","from":[-1,2,1],"to":[0,2,0]})",
        R"({"event":"move_end"})",
        R"({"event":"tile_move","from":[0,2,0],"to":[0,2,0]})",
        R"({"event":"move_end"})",
        R"({"event":"error","message":"line 4: drag: the tile did not follow the pointer onto 1 2 0"})",
        R"({"event":"error","message":"line 5: drag: pressing 0 2 -1 started no drag"})",
        R"({"event":"error","message":"line 6: drag: no field at 9 9 9"})",
        R"({"event":"error","message":"line 7: drag: 0 1 2 is not on the face of 0 2 0"})",
        R"({"alive":true,"event":"state","floating":[[0,2,0]],"history":2,"last_direction":[0,0,0],"player":[-1,2,-1],"taken":[],"untaken":1,"vanished":[]})",
    };
    EXPECT_EQ(lines, expected);
}

// Compares the raw text, because the events the fixture collects have lost the order in which
// their keys were written.
TEST_F(SimulateScript, WritesKeysInTheDocumentedOrder) {
    Play(FixtureLayout("one-field.cube"));
    std::vector<std::string> raw;
    // A second trace on the same simulation; as a local it is gone before TearDown destroys the
    // simulation.
    SimulationTrace ordered(sim(), [&raw](const std::string& line) { raw.push_back(line); });
    sim().Roll({0, 0, -1});
    // A roll does not write the state by itself, so it is asked for here.
    ordered.State();
    // Entry 0 is the animation_start, which makes entry 1 the first step.
    EXPECT_EQ(raw.at(1),
              R"({"event":"step","type":"ROLL","position":[0,1,0],"direction":[0,0,-1]})");
    // The last direction is [0,-1,0] although the roll was along [0,0,-1], since the turn over the
    // edge ends with a step down the next face.
    EXPECT_EQ(raw.back(),
              R"({"event":"state","player":[0,0,-1],"alive":true,"last_direction":[0,-1,0],)"
              R"("history":1,"untaken":0,"taken":[[0,0,-1]],"vanished":[],"floating":[]})");
}

// Whatever bytes a script holds, the trace stays JSON and the script goes on to its state.
TEST_F(SimulateScript, QuotesBytesThatAreNotUtf8EscapedAndGoesOn) {
    Play(FixtureLayout("edge-roll.cube"));
    // Neither byte pair is complete UTF-8: FF cannot occur in it, and C3 and E2 9C each lack a
    // following byte. The second pair is attached to "roll", so that word is no longer a known
    // command.
    std::istringstream script("jump\xFF\xC3\nroll\xE2\x9C 0 0 1\nroll 0 0 1\n");
    EXPECT_EQ(RunSimulationScript(script, sim(), trace()), 2);
    std::vector<std::string> errors;
    for (const auto& error : Events("error")) {
        errors.push_back(error["message"]);
    }
    // The doubled backslashes stand for a single one in the message, so each bad byte appears as
    // four plain characters such as \xFF, which JSON can hold.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "line 1: unknown command \"jump\\xFF\\xC3\" (expected roll, undo, redo, "
                          "restart, hint, wait or drag)",
                          "line 2: unknown command \"roll\\xE2\\x9C\" (expected roll, undo, redo, "
                          "restart, hint, wait or drag)",
                      }));
    ASSERT_EQ(Events("state").size(), 1u);
    EXPECT_EQ(Events("state")[0]["history"], 1);
}

// An endless line (standard input from /dev/zero) is cut at the cap and ends the script.
TEST_F(SimulateScript, StopsAtALineLongerThanTheCap) {
    Play(FixtureLayout("edge-roll.cube"));
    std::istringstream script("roll 0 0 1\n# " + std::string(kMaxScriptLineBytes, 'x') +
                              "\nundo\n");
    EXPECT_EQ(RunSimulationScript(script, sim(), trace()), 1);
    ASSERT_EQ(Events("error").size(), 1u);
    EXPECT_EQ(Events("error")[0]["message"], "line 2: longer than " +
                                                 std::to_string(kMaxScriptLineBytes) +
                                                 " bytes; the script stops here");
    EXPECT_EQ(Events("state").at(0)["history"], 1);  // the undo after it was not run

    // Together with "# " this is exactly kMaxScriptLineBytes long, so a line that just reaches the
    // cap is still accepted.
    std::istringstream justUnderTheCap("# " + std::string(kMaxScriptLineBytes - 2, 'x'));
    EXPECT_EQ(RunSimulationScript(justUnderTheCap, sim(), trace()), 0);
}

// These rolls are well formed and pass the parser, which accepts even a diagonal such as 1 0 -1;
// it is the cube's state that decides whether they can be made. The negative wait is turned down
// for its range.
TEST_F(SimulateScript, RefusesWhatTheControlsWouldNotOffer) {
    Play(CubeText(3, {{"top", {" F  .  .", " OP .  .", " .  .  ."}}}));
    std::istringstream script(
        "undo\nroll 0 1 0\nroll 1 1 0\nroll 2 0 0\nroll 1 0 0\nroll 1 0 0\nwait -1\n");
    EXPECT_EQ(RunSimulationScript(script, sim(), trace()), 6);
    std::vector<std::string> errors;
    for (const auto& error : Events("error")) {
        errors.push_back(error["message"]);
    }
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "line 1: undo: nothing to undo",
                          "line 2: roll: 0 1 0 is not a step along the player's face",
                          "line 3: roll: 1 1 0 is not a step along the player's face",
                          "line 4: roll: 2 0 0 is not a step along the player's face",
                          "line 6: roll: the player has fallen",
                          "line 7: wait needs a number of seconds from 0 to 3600: wait SECONDS",
                      }));
    // The refusals after the fall change nothing, so the closing state still shows the fallen
    // player.
    EXPECT_EQ(Events("state").at(0)["alive"], false);
}

}  // namespace
}  // namespace rollover::testing
