/*
 * Analyses cube files, prints the figures as a table or JSON, and can judge the cubes by the
 * content rules. RunAnalyze refuses unusable arguments before it loads a file, then turns each
 * file that loads into a Row, which PrintTable or ToJson presents. With --check it also gathers
 * the cubes for BrokenRules and compares the faults with the list of expected ones. The figures go
 * to `out` and complaints to `err`, so JSON output stays parseable. A file that fails does not
 * stop the others; it is remembered in the status returned.
 */
#include "Tools/AnalyzeCommand.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Tools/CubeAnalysis.h"
#include "Tools/CubeRules.h"
#include "Tools/CubeTool.h"

namespace rollover {

namespace {

// The items of a comma-separated list, empty ones too: "" is one empty item, "a," two.
std::vector<std::string_view> Items(std::string_view list) {
    // The loop has no end test because the last item, the one with no comma after it, returns. For
    // "a," the second start equals the list's size, where substr still gives an empty view. The
    // views point into the caller's text.
    std::vector<std::string_view> items;
    for (std::size_t start = 0;;) {
        const std::size_t comma = list.find(',', start);
        items.push_back(list.substr(
            start, comma == std::string_view::npos ? list.size() - start : comma - start));
        if (comma == std::string_view::npos) {
            return items;
        }
        start = comma + 1;
    }
}

struct Row {
    std::string name;  // the file's stem
    CubeAnalysis analysis;
};

// The first line of a file, empty when it cannot be read.
std::string FirstLine(const std::string& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// A rule failure the content is known to have, as the list of expected failures gives it.
struct Expected {
    // Where the entry stands in the list, for the message that it no longer fails.
    int line = 0;
    // Set when the rule check reports this failure; an entry still unset afterwards is out of
    // date.
    bool met = false;
};

// The list of expected failures: "W-C rule" a line; blank lines and "#" comments are skipped.
// False with the reason when the file cannot be read or a line is not of that form.
bool ReadExpected(const std::string& file,
                  std::map<std::pair<std::string, std::string>, Expected>& list,
                  std::ostream& err) {
    std::ifstream in(file);
    if (!in) {
        err << file << ":1:1: cannot read the list of expected rule failures\n";
        return false;
    }
    // A malformed line clears this but reading goes on, so one run reports all of them.
    bool ok = true;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        // A comment may also follow an entry: "1-2 rule # why" is read as "1-2 rule ".
        if (const std::size_t hash = text.find('#'); hash != std::string::npos) {
            text.erase(hash);
        }
        const std::size_t start = text.find_first_not_of(" \t\r");
        if (start == std::string::npos) {
            continue;
        }
        // The steps below find where each word begins and ends, with npos standing for a missing
        // one. In "1-2 rule" followed by a carriage return, start is 0, space 3, ruleStart 4 and
        // ruleEnd 8. Only a space ends the code, so a lone tab between the two words leaves no
        // rule and the line is refused.
        const std::size_t space = text.find(' ', start);
        const std::string code =
            text.substr(start, space == std::string::npos ? std::string::npos : space - start);
        const std::size_t ruleStart =
            space == std::string::npos ? std::string::npos : text.find_first_not_of(' ', space);
        const std::size_t ruleEnd = ruleStart == std::string::npos
                                        ? std::string::npos
                                        : text.find_first_of(" \t\r", ruleStart);
        int world = 0;
        int cube = 0;
        // A rule that runs to the end of the line searches from text.size(), finds nothing and
        // passes, while a third word is refused. The test for a missing rule must come before that
        // search.
        if (!ParseContentCode(code, world, cube) || ruleStart == std::string::npos ||
            text.find_first_not_of(" \t\r", ruleEnd == std::string::npos ? text.size() : ruleEnd) !=
                std::string::npos) {
            err << file << ":" << number << ":" << start + 1 << ": expected 'W-C rule'\n";
            ok = false;
            continue;
        }
        // The key is the code and rule as written, and must equal the cube and rule of a RuleFault
        // to match it. A repeated entry replaces the earlier one and keeps the later line number.
        list[{code, text.substr(ruleStart, ruleEnd == std::string::npos ? std::string::npos
                                                                        : ruleEnd - ruleStart)}] = {
            number, false};
    }
    return ok;
}

// snprintf bounds the text to the buffer, so an extreme value would be cut off, not overrun it.
std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// An empty cell means the analysis holds no knockout for the mechanic, which differs from "no", a
// knockout without a par.
std::string KnockoutCell(const CubeAnalysis& a, Mechanic mechanic) {
    const Knockout* knockout = a.KnockoutOf(mechanic);
    if (knockout == nullptr) {
        return "";
    }
    return knockout->par ? std::to_string(*knockout->par) : "no";
}

std::string FaceList(const SolutionUse& use) {
    // Indexed by the numeric value of CubeFace, so the letters must follow the order of that enum.
    // The value 3, for example, gives K.
    static constexpr const char* kLetters = "TBFKLR";  // top bottom front back left right
    std::string text;
    for (const CubeFace face : use.faces) {
        text += kLetters[static_cast<int>(face)];
    }
    return text;
}

void PrintTable(const std::vector<Row>& rows, std::ostream& out) {
    // Mechanics in the order the columns show them.
    const std::vector<Mechanic> mechanics = {Mechanic::Slippery, Mechanic::Vanish,
                                             Mechanic::Arrow,    Mechanic::Movable,
                                             Mechanic::Fragment, Mechanic::Irreversible};
    // Every cell is made as text before anything is printed, because a column's width depends on
    // all rows. The header is the first row and so counts towards the widths.
    std::vector<std::vector<std::string>> table;
    std::vector<std::string> header = {"cube", "n", "O", "."};
    for (const Mechanic m : mechanics) {
        header.emplace_back(MechanicToken(m));
    }
    // Nothing ties these names to the cells but their order: a column added or moved here needs
    // the same change in the row loop below. A row with more cells than the header would also run
    // past the end of the widths.
    for (const char* column : {"par", "states", "boards", "live", "dead%", "plain%", "traps", "opt",
                               "faces", "edge", "~>", ">>", "x>", "drag", "fall", "undo"}) {
        header.emplace_back(column);
    }
    for (const Mechanic m : mechanics) {
        header.push_back(std::string("-").append(MechanicToken(m)));
    }
    header.emplace_back("win40%");
    header.emplace_back("win200%");
    table.push_back(header);
    for (const Row& row : rows) {
        const CubeAnalysis& a = row.analysis;
        std::vector<std::string> cells = {row.name, std::to_string(a.size),
                                          std::to_string(a.solidTiles), std::to_string(a.holes)};
        // The same list of mechanics drives the headers, these counts and the knockout cells, so
        // changing its order moves all of them together.
        for (const Mechanic m : mechanics) {
            cells.push_back(std::to_string(a.Count(m)));
        }
        cells.push_back(a.solved ? std::to_string(a.par) : "none");
        cells.push_back(std::to_string(a.statesExplored));
        cells.push_back(std::to_string(a.boardPositions) + (a.liveStatesBounded ? "+" : ""));
        cells.push_back(std::to_string(a.liveStates) + (a.liveStatesBounded ? "+" : ""));
        cells.push_back(Fixed(a.DeadShare() * 100, 1) + (a.liveStatesBounded ? "?" : ""));
        // Left blank for a cube without special tiles, since 0 would say that it has some and all
        // of them matter.
        cells.push_back(a.tiles.empty() ? "" : Fixed(a.ShareThatDoesNotMatter() * 100, 0));
        cells.push_back(std::to_string(a.trapsNearStart.size()));
        cells.push_back(std::to_string(a.optimalSolutions));
        cells.push_back(FaceList(a.use));
        // These seven fill the columns from "edge" to "undo" and must keep that order. The
        // fragment and irreversible steps of the solution appear only in the JSON.
        for (const int count : {a.use.edgeTurns, a.use.slipperySteps, a.use.arrowSteps,
                                a.use.vanishLeft, a.use.drags, a.use.falls, a.use.undos}) {
            cells.push_back(std::to_string(count));
        }
        for (const Mechanic m : mechanics) {
            cells.push_back(KnockoutCell(a, m));
        }
        cells.push_back(Fixed(a.randomWin40 * 100, 1));
        cells.push_back(Fixed(a.randomWin200 * 100, 1));
        table.push_back(cells);
    }
    std::vector<std::size_t> widths(header.size(), 0);
    for (const auto& cells : table) {
        for (std::size_t c = 0; c < cells.size(); ++c) {
            widths[c] = std::max(widths[c], cells[c].size());
        }
    }
    for (const auto& cells : table) {
        std::string line;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // The widths are maxima over all rows, so the subtraction cannot go below zero. The
            // name is padded on the right and the numbers on the left: in a column of width 5,
            // "12" gets three blanks before it, after the two that part the columns.
            const std::string pad(widths[c] - cells[c].size(), ' ');
            line += c == 0 ? cells[c] + pad : "  " + pad + cells[c];
        }
        out << line << "\n";
    }
    out << "O solid  . hole  ~ slippery  x vanish  > arrow  m movable  * fragment  ! irreversible;"
           " ~> >> x>: solution steps onto slippery and arrow tiles, vanish tiles left;"
           " -K: par with kind K made plain (no: cannot be won); boards: live states without the"
           " fragments taken; plain%: special tiles that do not matter; traps: endless slides "
           "within"
           " two moves of the start; + and ?: the walk over live states stopped at its bound, so"
           " the counts are lower bounds and the dead share is of the part walked\n";
}

// Gives the same analysis as a table row, but with raw values: a dead share of 0.125 stays so here
// and is 12.5 in the table. Keys use the full mechanic names where the table has tokens. This json
// type sorts its keys, so the order of the assignments does not show in the output.
nlohmann::json ToJson(const Row& row) {
    const CubeAnalysis& a = row.analysis;
    nlohmann::json counts = nlohmann::json::object();
    counts["solid"] = a.solidTiles;
    counts["hole"] = a.holes;
    nlohmann::json without = nlohmann::json::object();
    // Walks the enum by number, which needs the mechanics to be numbered from 0 without gaps up to
    // kMechanicCount.
    for (std::size_t m = 0; m < kMechanicCount; ++m) {
        const auto mechanic = static_cast<Mechanic>(m);
        counts[std::string(MechanicName(mechanic))] = a.Count(mechanic);
        // A mechanic without a knockout gets no key at all, while one whose knockout has no par is
        // marked "unsolvable".
        if (const Knockout* knockout = a.KnockoutOf(mechanic)) {
            without[std::string(MechanicName(mechanic))] =
                knockout->par ? nlohmann::json(*knockout->par) : nlohmann::json("unsolvable");
        }
    }
    nlohmann::json object;
    object["cube"] = row.name;
    object["size"] = a.size;
    object["counts"] = counts;
    // An unsolved cube has a null par, so a reader cannot take the stored number for a real one.
    object["par"] = a.solved ? nlohmann::json(a.par) : nlohmann::json(nullptr);
    object["states_explored"] = a.statesExplored;
    object["live_states"] = a.liveStates;
    object["live_states_bounded"] = a.liveStatesBounded;
    object["board_positions"] = a.boardPositions;
    nlohmann::json tiles = nlohmann::json::array();
    for (const TileImpact& tile : a.tiles) {
        tiles.push_back({{"field", tile.field},
                         {"kind", std::string(MechanicName(tile.mechanic))},
                         {"matters", tile.matters},
                         {"dead_share_bounded", tile.deadShareBounded}});
    }
    object["special_tiles"] = tiles;
    object["share_that_does_not_matter"] = a.ShareThatDoesNotMatter();
    object["traps_near_start"] = a.trapsNearStart;
    object["dead_share"] = a.DeadShare();
    object["optimal_solutions"] = a.optimalSolutions;
    object["faces"] = FaceList(a.use);
    object["solution_steps"] = {{"edge", a.use.edgeTurns},
                                {"slippery", a.use.slipperySteps},
                                {"arrow", a.use.arrowSteps},
                                {"vanish", a.use.vanishLeft},
                                {"drag", a.use.drags},
                                {"fragment", a.use.fragments},
                                {"irreversible", a.use.irreversible},
                                {"fall", a.use.falls},
                                {"undo", a.use.undos}};
    object["par_without"] = without;
    object["random_win_40"] = a.randomWin40;
    object["random_win_200"] = a.randomWin200;
    return object;
}

}  // namespace

int RunAnalyze(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> files;
    bool json = false;
    // Each --check takes exactly one value, so in "--check 1-1 a.cube" the file still goes to
    // FILE. Repeated options add up here.
    std::vector<std::string> checks;
    cli::CommandLine line = CubeCommandLine("analyze");
    line.Words("FILE", files, "the cube files");
    line.Flag("--json", json, "print a JSON array in place of the table");
    std::string expectedFile;
    line.app()
        .add_option("--expected", expectedFile,
                    "with --check: the rule failures the content is known to have, 'W-C rule' a "
                    "line; each must still fail")
        ->type_name("FILE");
    // Each --check adds its cubes to those judged.
    line.app()
        .add_option("--check", checks, "judge the content rules on the cubes named, or all")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->type_name("all|W-C,W-C...");
    // The options are bound to the variables above, which hold their values only after this call.
    // A returned value means the run ends here with that exit code.
    if (const std::optional<int> exit = line.Parse(args, out, err)) {
        return *exit;
    }
    const bool check = !checks.empty();
    std::set<std::string> enforced;
    bool enforceAll = false;
    for (const std::string& list : checks) {
        for (const std::string_view code : Items(list)) {
            int world = 0;
            int cube = 0;
            // A code that names no cube would check nothing.
            if (code != "all" && !ParseContentCode(code, world, cube)) {
                return line.Refuse("--check needs 'all' or cube codes from 1-1 to 9-5, not '" +
                                       std::string(code) + "'",
                                   err);
            }
            enforceAll = enforceAll || code == "all";
            // "all" goes into the set like a code, which is why the loop over the set below has to
            // pass over it.
            enforced.emplace(code);
        }
    }
    if (files.empty()) {
        return line.Refuse("analyze needs at least one file", err);
    }
    // The codes come from the file names alone, so a --check that names a cube not given is
    // refused before any file is loaded.
    std::set<std::string> given;
    for (const std::string& file : files) {
        AnalysedCube named;
        if (ParseCubeCode(file, named.world, named.cube)) {
            given.insert(named.Code());
        }
    }
    for (const std::string& code : enforced) {
        if (code != "all" && !given.contains(code)) {
            return line.Refuse("--check names " + code + ", but no file given is " + code + ".cube",
                               err);
        }
    }
    int status = kToolOk;
    std::vector<Row> rows;
    std::vector<AnalysedCube> content;
    for (const std::string& file : files) {
        // A file that does not load gets no row and marks the status, and the remaining files are
        // still analysed.
        const std::optional<CubeLayout> layout = LoadCube(file, err);
        if (!layout) {
            status = kToolInvalid;
            continue;
        }
        rows.push_back({std::filesystem::path(file).stem().string(), AnalyzeCube(*layout)});
        // World and cube start at 0 and are filled in by ParseCubeCode in the next condition,
        // which runs only with --check.
        AnalysedCube cube{0, 0, rows.back().analysis, DesignNote(FirstLine(file))};
        if (check && !ParseCubeCode(file, cube.world, cube.cube)) {
            err << file << ":1:1: not a content cube's name (W-C.cube); --check judges those\n";
            status = kToolInvalid;
        } else if (check) {
            // "all" is spelled out as the codes of the cubes that loaded. The search for outdated
            // entries below needs real codes, and under "all" alone a cube that failed to load is
            // not held against the list.
            if (enforceAll) {
                enforced.insert(cube.Code());
            }
            // Every loaded content cube is gathered, even one that --check does not name; the
            // enforced set goes to BrokenRules separately.
            content.push_back(std::move(cube));
        }
    }
    if (json) {
        nlohmann::json array = nlohmann::json::array();
        for (const Row& row : rows) {
            array.push_back(ToJson(row));
        }
        out << array.dump(1) << "\n";
    } else {
        PrintTable(rows, out);
    }
    // Judging comes after the output, so the figures are printed even when a rule is broken or the
    // list cannot be read.
    if (check) {
        std::map<std::pair<std::string, std::string>, Expected> expected;
        if (!expectedFile.empty() && !ReadExpected(expectedFile, expected, err)) {
            return kToolInvalid;
        }
        // Leads from a fault's code back to the path as it was given, so that messages point at
        // the file. If two paths have the same code, the later one is used.
        std::map<std::string, std::string> fileOf;
        for (const std::string& file : files) {
            AnalysedCube named;
            if (ParseCubeCode(file, named.world, named.cube)) {
                fileOf[named.Code()] = file;
            }
        }
        bool broken = false;
        for (const RuleFault& fault : BrokenRules(content, enforced)) {
            // The lookup is by cube and rule, not by message, so one entry covers several faults
            // of the same rule in that cube.
            const auto known = expected.find({fault.cube, fault.rule});
            const bool isExpected = known != expected.end();
            if (isExpected) {
                known->second.met = true;
            }
            // An expected fault is still printed, with its prefix, but does not make the run fail.
            broken = broken || !isExpected;
            err << fileOf[fault.cube] << ":1:1: " << (isExpected ? "expected: " : "")
                << fault.message << " [" << fault.rule << "]\n";
        }
        // The list may only shrink: a failure mended is taken off it.
        for (const auto& [key, entry] : expected) {
            // Only cubes under judgement count here: with --check 1-1, an unmet entry for 2-3 says
            // nothing, as its rules were not enforced in this run.
            if (!entry.met && enforced.contains(key.first)) {
                err << expectedFile << ":" << entry.line << ":1: " << key.first << " " << key.second
                    << " no longer fails: take it off the list\n";
                broken = true;
            }
        }
        // An invalid file outranks broken rules: the status for broken rules is returned only when
        // nothing else went wrong.
        if (broken && status == kToolOk) {
            status = kToolRulesBroken;
        }
    }
    return status;
}

}  // namespace rollover
