/*
 * Runs the cube tool: RunCubeTool picks a handler by the first argument and hands it the remaining
 * ones. The handlers here share one course: they build a command line from the kCommands table,
 * register their arguments, let Parse read them, check the number of files and only then load
 * cubes through LoadCube. When Parse gives back an exit status, the handler returns it at once and
 * does no work. Results go to `out` and complaints to `err`, and the returned number is the tool's
 * exit status.
 */
#include "Tools/CubeTool.h"

#include <algorithm>
#include <cstdint>
#include <iomanip>
#include <iterator>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Puzzle/CubeFileReader.h"
#include "Puzzle/Layout/CubeFileParser.h"
#include "Puzzle/Layout/CubeNet.h"
#include "Puzzle/Layout/CubeTokens.h"
#include "Puzzle/Model/Solver.h"
#include "Tools/AnalyzeCommand.h"
#include "Tools/CubeDesigner.h"
#include "Tools/LinkCommands.h"
#include "Tools/Simulate.h"
#include "Tools/Soak.h"

namespace rollover {

// Prints each parse error on its own line, so callers only have to test the result and choose an
// exit status. The explicit move is needed because a member of a local object is not moved from
// implicitly on return; without it the layout would be copied.
std::optional<CubeLayout> LoadCube(const std::string& file, std::ostream& err) {
    CubeParseResult result = LoadCubeFile(file);
    for (const engine::Diagnostic& error : result.errors) {
        err << error.ToString() << "\n";
    }
    return std::move(result.layout);
}

namespace {

// What a command takes, after "rollover-cubes COMMAND", and what it does: each command's help
// and the tool's usage are made of these.
struct CommandText {
    std::string_view name;
    std::string_view synopsis;
    std::string_view about;
};

// The table feeds the help texts but not the dispatch, so a new command needs an entry here and a
// branch in RunCubeTool. The names must match what handlers pass to CubeCommandLine, which throws
// for one it cannot find. A synopsis that spans lines brings its own indent for the later ones.
constexpr CommandText kCommands[] = {
    {"validate", "FILE...",
     "Reads each cube file and prints FILE: ok for the valid ones and the errors of the others\n"
     "as FILE:LINE:COLUMN: message; exits 1 when a file is not a valid cube."},
    {"show", "FILE",
     "Prints the cube's faces as the file draws them, with their frames, and every field with\n"
     "its position and contents."},
    {"solve", "FILE [--json] [--max-states N]",
     "Prints the par and a shortest solution, one move a line (or as JSON); exits 3 when the\n"
     "cube cannot be won or no win is found within N states."},
    {"simulate", "FILE [SCRIPT] [--seed N] [--frame SECONDS]",
     "Plays SCRIPT, a file of roll, undo, drag and wait lines (- or none reads standard input),\n"
     "through the game's components and prints what happens as JSON lines. A frame lasts\n"
     "from 0.0001 to 1 second."},
    {"analyze", "FILE... [--json] [--check all|W-C,W-C...]",
     "Prints a table (or a JSON array) of what each cube asks of the player. With --check the\n"
     "content rules are judged on the cubes named (or all given); their faults go to standard\n"
     "error and the exit status is 4 when there are any."},
    {"soak", "FILE... [--actions N] [--seed N]",
     "Random rolls, drags and undos on each cube through the game's components; every undo\n"
     "must restore the state before its move, and undoing everything the start."},
    {"design",
     "W-C FROM OUT [--context FILE...] [--tiles LETTERS]\n"
     "                             [--modifiers LETTERS] [--fragments N] [--iterations N]\n"
     "                             [--seed N] [--comment TEXT]",
     "Improves the cube FROM towards the content rules for cube W-C among the --context cubes\n"
     "and writes it to OUT; exits 4 when the written cube still breaks a rule."},
    {"link", "FILE",
     "Prints the address fragment (#cube=...) that shares the cube: its text compressed and\n"
     "written in base64url. The game plays the cube of an address that ends so."},
    {"unlink", "TEXT",
     "Prints the cube that a link, its fragment or its payload carries, as a cube file; exits\n"
     "1 with the place of the fault when the link is bad."},
};

// The text is empty only for the first command, which therefore gets "usage: "; the others get
// seven spaces, the same width, so that the commands line up in a column.
std::string ToolUsage() {
    std::string usage;
    for (const CommandText& command : kCommands) {
        usage.append(usage.empty() ? "usage: " : "       ")
            .append("rollover-cubes ")
            .append(command.name)
            .append(" ")
            .append(command.synopsis)
            .append("\n");
    }
    return usage;
}

// Registers no arguments of its own. RunCubeTool uses it for what comes before a command and to
// refuse a missing or unknown one.
cli::CommandLine ToolCommandLine() {
    return cli::CommandLine("rollover-cubes", ToolUsage(),
                            "The level designer's cube tool. rollover-cubes COMMAND --help tells "
                            "what a command does.");
}

std::string Vector(const engine::Int3& v) {
    std::ostringstream text;
    text << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return text.str();
}

// Whole angles print without decimals, 90 and not 90.000000, because a stream's default format
// drops trailing zeros; std::to_string would keep them.
std::string Angles(const engine::Float3& v) {
    std::ostringstream text;
    text << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return text.str();
}

// Starts with the tile's name, adds where an arrow points, then appends each modifier the field
// has in the order of ModifierTokens, so the same field reads the same each time. The cast cuts
// off any fraction of the arrow's turn.
std::string Contents(const FieldLayout& field) {
    std::string text = TileTokenOf(field).name;
    if (field.tile == TileKind::Arrow) {
        text += " to " + Vector(field.arrowDirection) + " (turned " +
                std::to_string(static_cast<int>(field.arrowYaw)) + ")";
    }
    for (const ModifierToken& modifier : ModifierTokens()) {
        if (HasModifier(field, modifier.modifier)) {
            text += std::string(", ") + modifier.name;
        }
    }
    return text;
}

// A bad file does not end the run: the remaining files are still read, and the status stays
// kToolInvalid once a single one has failed. The errors come from LoadCube on `err`, so `out`
// carries nothing but the ok lines.
int Validate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> files;
    cli::CommandLine line = CubeCommandLine("validate");
    line.Words("FILE", files, "the cube files");
    if (const std::optional<int> exit = line.Parse(args, out, err)) {
        return *exit;
    }
    // Words collects the file names into a list without a count being given, so each handler
    // checks the number itself after parsing.
    if (files.empty()) {
        return line.Refuse("validate needs at least one file", err);
    }
    int status = kToolOk;
    for (const std::string& file : files) {
        if (LoadCube(file, err)) {
            out << file << ": ok\n";
        } else {
            status = kToolInvalid;
        }
    }
    return status;
}

// Prints each face twice: first as a grid of tokens like the one in a cube file, then field by
// field with positions and contents in words.
int Show(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> files;
    cli::CommandLine line = CubeCommandLine("show");
    line.Words("FILE", files, "the cube file");
    if (const std::optional<int> exit = line.Parse(args, out, err)) {
        return *exit;
    }
    if (files.size() != 1) {
        return line.Refuse("show needs exactly one file", err);
    }
    const std::optional<CubeLayout> layout = LoadCube(files.front(), err);
    if (!layout) {
        return kToolInvalid;
    }
    const int size = layout->Size();
    out << layout->Name() << ": size " << size << ", " << layout->Fields().size() << " fields\n";
    for (int f = 0; f < 6; ++f) {
        const auto face = static_cast<CubeFace>(f);
        const FaceFrame frame = FrameOf(face);
        out << "\n"
            << FaceName(face) << ": normal " << Vector(frame.normal) << ", rotation "
            << Angles(frame.rotation) << ", right " << Vector(frame.right) << ", down "
            << Vector(frame.down) << "\n";
        // Fields are stored face after face and row after row, so a field's index is f * size *
        // size + row * size + column. With size 3, face 2 starts at 18, and its row 1, column 2 is
        // field 23.
        const size_t first = static_cast<size_t>(f * size * size);
        // Drawn as the file draws it: tokens in columns as wide as the face's widest.
        int width = 2;
        // The width is found anew for each face, so one long token widens only the columns of its
        // own face. It is never below 2.
        for (size_t i = first; i < first + static_cast<size_t>(size * size); ++i) {
            width = std::max(width, static_cast<int>(WriteCubeToken(layout->Fields()[i]).size()));
        }
        for (int row = 0; row < size; ++row) {
            std::ostringstream line;
            line << " ";
            for (int column = 0; column < size; ++column) {
                const FieldLayout& field =
                    layout->Fields()[first + static_cast<size_t>(row * size + column)];
                // setw holds for the next output only, so it must be set again for each token and
                // has to come after the separating space, which it would pad otherwise.
                line << " " << std::left << std::setw(width) << WriteCubeToken(field);
            }
            // Left alignment pads the last column too; this cuts those blanks off the end of the
            // row.
            std::string text = line.str();
            text.erase(text.find_last_not_of(' ') + 1);
            out << text << "\n";
        }
        for (size_t i = first; i < first + static_cast<size_t>(size * size); ++i) {
            const FieldLayout& field = layout->Fields()[i];
            out << "  row " << field.row << " column " << field.column << " at "
                << Vector(field.position) << ": " << Contents(field) << "\n";
        }
    }
    return kToolOk;
}

int Solve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> files;
    bool json = false;
    SolverOptions options;
    cli::CommandLine line = CubeCommandLine("solve");
    line.Words("FILE", files, "the cube file");
    line.Flag("--json", json, "print the result as a JSON object");
    // The default in the help text is read from options now, before Parse can overwrite it with
    // the user's number.
    line.WholeNumber<std::size_t>(
        "--max-states", options.maxStates, 1, SIZE_MAX, "a whole number above 0",
        "states the search may explore (default " + std::to_string(options.maxStates) + ")");
    if (const std::optional<int> exit = line.Parse(args, out, err)) {
        return *exit;
    }
    if (files.size() != 1) {
        return line.Refuse(files.empty() ? "solve needs a file" : "solve takes one file", err);
    }
    const std::string& file = files.front();
    const std::optional<CubeLayout> layout = LoadCube(file, err);
    if (!layout) {
        return kToolInvalid;
    }
    // Qualified so that it names the solver and not the command handler of the same name around
    // it.
    const SolverResult result = rollover::Solve(*layout, options);
    if (json) {
        nlohmann::json moves = nlohmann::json::array();
        for (const SolverMove& move : result.moves) {
            moves.push_back(move.ToString());
        }
        nlohmann::json object;
        // An unsolved cube still prints its object, with a null par, so that a reader of the JSON
        // always gets one to parse. The reason follows on `err` below.
        object["par"] = result.solved ? nlohmann::json(result.par) : nlohmann::json(nullptr);
        object["moves"] = moves;
        object["states_explored"] = result.statesExplored;
        out << object.dump() << "\n";
    } else if (result.solved) {
        out << "par " << result.par << "\n";
        for (const SolverMove& move : result.moves) {
            out << move.ToString() << "\n";
        }
    }
    // Reached in both output forms. `bounded` separates a search that stopped at the limit, which
    // a higher limit may still solve, from one that went through all reachable states and so
    // proves there is no win. Both exit with the same status, and only the message tells them
    // apart.
    if (!result.solved) {
        err << file << ": "
            << (result.bounded ? "no solution within " + std::to_string(options.maxStates) +
                                     " states (raise --max-states)"
                               : "cannot be won (all " + std::to_string(result.statesExplored) +
                                     " reachable states explored)")
            << "\n";
        return kToolUnsolved;
    }
    return kToolOk;
}

}  // namespace

// Gives a command line with name, usage and help text but no arguments yet; the handler adds its
// own before parsing. An unknown name is a mistake in the program, not in the user's input, hence
// the exception: words the user types are matched in RunCubeTool and refused there.
cli::CommandLine CubeCommandLine(std::string_view command) {
    const auto* const text =
        std::find_if(std::begin(kCommands), std::end(kCommands),
                     [command](const CommandText& c) { return c.name == command; });
    if (text == std::end(kCommands)) {
        throw std::logic_error("rollover-cubes has no command '" + std::string(command) + "'");
    }
    const std::string name = "rollover-cubes " + std::string(command);
    return cli::CommandLine(name, "usage: " + name + " " + std::string(text->synopsis) + "\n",
                            std::string(text->about));
}

// Expects the arguments without the program's name, so args[0] is the command.
int RunCubeTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    cli::CommandLine line = ToolCommandLine();
    if (args.empty()) {
        return line.Refuse("missing command", err);
    }
    const std::string& command = args[0];
    // Options before a command: --help, or one the tool does not know.
    if (command.size() > 1 && command.front() == '-') {
        // Only this first word is parsed, so "--help solve" prints the tool's help and ignores the
        // rest. A lone "-" is too short to count as an option and ends up as an unknown command.
        if (const std::optional<int> exit = line.Parse({command}, out, err)) {
            return *exit;
        }
        return line.Refuse("missing command", err);
    }
    // Handlers see only what follows the command, so "solve a.cube --json" reaches Solve as
    // "a.cube" and "--json".
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "validate") {
        return Validate(rest, out, err);
    }
    if (command == "show") {
        return Show(rest, out, err);
    }
    if (command == "solve") {
        return Solve(rest, out, err);
    }
    if (command == "simulate") {
        // The one command that is not handed `out` and `err`.
        return RunSimulate(rest);
    }
    if (command == "analyze") {
        return RunAnalyze(rest, out, err);
    }
    if (command == "soak") {
        return RunSoak(rest, out, err);
    }
    if (command == "design") {
        return RunDesign(rest, out, err);
    }
    if (command == "link") {
        return RunLink(rest, out, err);
    }
    if (command == "unlink") {
        return RunUnlink(rest, out, err);
    }
    // Names are compared exactly, so "Solve" ends here as well.
    return line.Refuse("unknown command '" + command + "'", err);
}

}  // namespace rollover
