/*
 * Runs a text script against a CubeSimulation, one command a line. RunSimulationScript reads a
 * line of bounded length, ParseSimulationLine turns it into a command, nothing or an error text,
 * and RunSimulationCommand passes the command on to the simulation, except for a hint, whose
 * answer goes to the trace. Parsing does not touch the simulation, so a malformed line leaves it
 * as it was. Parse errors and thrown SimulationErrors end up in the same string, which is traced
 * with its line number and counted before the next line is read.
 */
#include "Simulation/SimulationScript.h"

#include <string>
#include <vector>

#include "Engine/Core/NumberText.h"
#include "Simulation/CubeSimulation.h"
#include "Simulation/SimulationTrace.h"

namespace rollover {
namespace {

// Carriage returns part words as blanks do, so a script with CRLF breaks parses like one with LF.
// The views point into the characters behind `line`, which must outlive the result. No word is
// empty, and ParseSimulationLine relies on that when it looks at the first character of the first
// word.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            ++i;
        }
        // Blanks at the end of the line leave i equal to start, which must not become an empty
        // word.
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

std::optional<int> ParseInt(std::string_view word) {
    return engine::ParseWholeNumber<int>(word);
}

// The range is checked on the parsed number, before it is narrowed to the float that WaitCommand
// holds.
std::optional<float> ParseSeconds(std::string_view word) {
    const auto seconds = engine::ParseFiniteNumber(word, 0.0, CubeSimulation::kMaxWaitSeconds);
    if (!seconds) {
        return std::nullopt;
    }
    return static_cast<float>(*seconds);
}

}  // namespace

std::string ScriptPosition(const engine::Int3& position) {
    return std::to_string(position.x) + " " + std::to_string(position.y) + " " +
           std::to_string(position.z);
}

ParsedLine ParseSimulationLine(std::string_view line) {
    const std::vector<std::string_view> words = Words(line);
    // Only the first word can open a comment: "  # note" is skipped, while "undo # note" is an
    // undo with two arguments and is refused.
    if (words.empty() || words.front().front() == '#') {
        return {};
    }
    const std::string_view name = words.front();
    const std::size_t arguments = words.size() - 1;
    if (name == "roll") {
        if (arguments == 3) {
            const auto x = ParseInt(words[1]);
            const auto y = ParseInt(words[2]);
            const auto z = ParseInt(words[3]);
            // This asks whether each number was read, not whether it is nonzero, so "roll 0 0 1"
            // passes.
            if (x && y && z) {
                return {RollCommand{{*x, *y, *z}}, {}};
            }
        }
        return {std::nullopt, "roll needs three integers: roll X Y Z"};
    }
    // The commands without arguments share one check. Only the first entry spells out the pair
    // type; the list takes its element type from it, and the others convert.
    for (const auto& [word, command] :
         {std::pair<std::string_view, SimulationCommand>{"undo", UndoCommand{}},
          {"redo", RedoCommand{}},
          {"restart", RestartCommand{}},
          {"hint", HintCommand{}}}) {
        if (name == word) {
            if (arguments == 0) {
                return {command, {}};
            }
            return {std::nullopt, std::string(word) + " takes nothing after it"};
        }
    }
    if (name == "wait") {
        if (arguments == 1) {
            if (const auto seconds = ParseSeconds(words[1])) {
                return {WaitCommand{*seconds}, {}};
            }
        }
        return {std::nullopt,
                "wait needs a number of seconds from 0 to " +
                    std::to_string(static_cast<int>(CubeSimulation::kMaxWaitSeconds)) +
                    ": wait SECONDS"};
    }
    if (name == "drag") {
        // X Y Z, then -> X Y Z for each further field.
        DragCommand drag;
        // A path of n fields has 3n numbers and n - 1 arrows, 4n - 1 words in all: 3, 7, 11 and so
        // on. The remainder test refuses an empty path and also keeps words[i + 2] in range in the
        // loop below.
        bool readable = arguments % 4 == 3;
        for (std::size_t i = 1; readable && i < words.size(); i += 4) {
            const auto x = ParseInt(words[i]);
            const auto y = ParseInt(words[i + 1]);
            const auto z = ParseInt(words[i + 2]);
            // The last field has no arrow after it. With 7 arguments there are 8 words: at i = 1
            // the arrow is words[4], and at i = 5 the size test holds first, so words[8] is not
            // read.
            const bool joined = i + 3 == words.size() || words[i + 3] == "->";
            readable = x && y && z && joined;
            if (readable) {
                drag.path.push_back({*x, *y, *z});
            }
        }
        if (readable) {
            return {drag, {}};
        }
        return {std::nullopt, "drag needs fields of three integers: drag X Y Z -> X Y Z ..."};
    }
    return {std::nullopt, "unknown command \"" + std::string(name) +
                              "\" (expected roll, undo, redo, restart, hint, wait or drag)"};
}

// A command without a branch here falls through and does nothing, so a new alternative of
// SimulationCommand needs its own.
void RunSimulationCommand(const SimulationCommand& command, CubeSimulation& simulation) {
    if (const auto* roll = std::get_if<RollCommand>(&command)) {
        simulation.Roll(roll->shift);
    } else if (std::holds_alternative<UndoCommand>(command)) {
        simulation.Undo();
    } else if (std::holds_alternative<RedoCommand>(command)) {
        simulation.Redo();
    } else if (std::holds_alternative<RestartCommand>(command)) {
        simulation.Restart();
    } else if (const auto* wait = std::get_if<WaitCommand>(&command)) {
        simulation.Wait(wait->seconds);
    } else if (const auto* drag = std::get_if<DragCommand>(&command)) {
        simulation.Drag(drag->path);
    }
}

namespace {

// Reads one line into `line` without its break; false at the end of the script or when the
// line is longer than `maxBytes` (then `tooLong` is set and the rest is left unread).
bool ReadLine(std::istream& script, std::string& line, std::size_t maxBytes, bool& tooLong) {
    line.clear();
    tooLong = false;
    // Passing true keeps the sentry from skipping whitespace. Otherwise blank lines would vanish
    // and the line numbers in the errors would be too low.
    std::istream::sentry ready(script, true);
    if (!ready) {
        return false;
    }
    for (int c = script.get(); c != std::char_traits<char>::eof(); c = script.get()) {
        if (c == '\n') {
            return true;
        }
        // The break is tested before the length, so a line of exactly maxBytes bytes is still
        // accepted when its break follows.
        if (line.size() == maxBytes) {
            tooLong = true;
            return false;
        }
        line += static_cast<char>(c);
    }
    // A last line without a break still counts. After a final break there is nothing left to read,
    // so no extra empty line is reported.
    return !line.empty();
}

}  // namespace

int RunSimulationScript(std::istream& script, CubeSimulation& simulation, SimulationTrace& trace) {
    int failures = 0;
    int number = 0;
    std::string line;
    bool tooLong = false;
    while (ReadLine(script, line, kMaxScriptLineBytes, tooLong)) {
        ++number;
        const ParsedLine parsed = ParseSimulationLine(line);
        std::string error = parsed.error;
        if (parsed.command) {
            // Only SimulationError counts as a failed line. Another exception leaves the function,
            // and the final state is then not written.
            try {
                if (std::holds_alternative<HintCommand>(*parsed.command)) {
                    trace.Hint(simulation.Hint());
                } else {
                    RunSimulationCommand(*parsed.command, simulation);
                }
            } catch (const SimulationError& failure) {
                error = failure.what();
            }
        }
        if (!error.empty()) {
            ++failures;
            trace.Error("line " + std::to_string(number) + ": " + error);
        }
    }
    if (tooLong) {
        ++failures;
        // The overlong line made ReadLine return false, so the loop never counted it; hence the +
        // 1.
        trace.Error("line " + std::to_string(number + 1) + ": longer than " +
                    std::to_string(kMaxScriptLineBytes) + " bytes; the script stops here");
    }
    trace.State();
    return failures;
}

}  // namespace rollover
