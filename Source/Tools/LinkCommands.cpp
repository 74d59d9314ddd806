/*
 * Turns a cube file into the link fragment that carries it, and such a link back into the text of
 * a cube file. Both commands first get their single argument through ReadOneWord, which either
 * fills the caller's string or yields an exit status to return at once. Results go to `out` and
 * faults to `err`, so a redirected result stays free of error text.
 */
#include "Tools/LinkCommands.h"

#include <optional>
#include <ostream>

#include "Puzzle/Layout/CubeDrawing.h"
#include "Puzzle/Layout/CubeLink.h"
#include "Tools/CubeTool.h"

namespace rollover {

namespace {

// The one word a command takes, or the refusal's exit status.
std::optional<int> ReadOneWord(const std::string& command, const std::string& word,
                               const std::string& help, const std::vector<std::string>& args,
                               std::string& value, std::ostream& out, std::ostream& err) {
    std::vector<std::string> words;
    cli::CommandLine line = CubeCommandLine(command);
    line.Words(word, words, help);
    // Any status set here ends the command, whatever its number, and `value` stays untouched.
    if (const std::optional<int> exit = line.Parse(args, out, err)) {
        return exit;
    }
    // No word and two or more are refused alike, so front() below has a word to give.
    if (words.size() != 1) {
        return line.Refuse(command + " takes exactly one " + word, err);
    }
    value = words.front();
    return std::nullopt;
}

}  // namespace

int RunLink(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string file;
    if (const std::optional<int> exit =
            ReadOneWord("link", "FILE", "the cube file", args, file, out, err)) {
        return *exit;
    }
    const std::optional<CubeLayout> layout = LoadCube(file, err);
    if (!layout) {
        return kToolInvalid;
    }
    out << CubeLinkFragment(*layout) << "\n";
    return kToolOk;
}

int RunUnlink(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string link;
    if (const std::optional<int> exit = ReadOneWord(
            "unlink", "TEXT", "the link, its fragment or its payload", args, link, out, err)) {
        return *exit;
    }
    const CubeParseResult result = ReadCubeLink(link, "link");
    if (!result.Ok()) {
        for (const engine::Diagnostic& error : result.errors) {
            err << error.ToString() << "\n";
        }
        return kToolInvalid;
    }
    out << CubeDrawing::Of(*result.layout).Text("");
    return kToolOk;
}

}  // namespace rollover
