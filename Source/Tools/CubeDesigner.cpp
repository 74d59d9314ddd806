/*
 * Designs a cube by simulated annealing: it changes a drawing at random, scores the result and
 * keeps it when it is better, or now and then when it is worse. RunDesign reads the command line
 * and analyses the context cubes, then hands a start drawing and a brief to DesignCube. There each
 * changed drawing goes through Build, which may reject it, and then Judge, whose score falls
 * towards 0 as rules are met and measures come into range. The best drawing found is written even
 * if it still breaks rules, and the exit status tells which.
 */
#include "Tools/CubeDesigner.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <limits>
#include <optional>
#include <ostream>
#include <sstream>
#include <string_view>

#include "Engine/Core/Random.h"
#include "Puzzle/Layout/CubeFileParser.h"
#include "Puzzle/Layout/CubeNet.h"
#include "Puzzle/Layout/CubeTokens.h"
#include "Tools/CubeTool.h"

namespace rollover {

namespace {

// Goes through the text form and the parser, so a candidate has to pass the same checks as a cube
// file. A drawing that the parser turns down gives nullopt, and its messages are dropped.
std::optional<CubeLayout> Build(const CubeDrawing& drawing) {
    CubeParseResult parsed = ParseCubeFile(drawing.Text("candidate"), "candidate");
    return std::move(parsed.layout);
}

// The search starts at 1 because character 0 is the tile letter and the modifiers follow it: in
// "Om*" the tile is O, with m and * on it.
bool Has(const std::string& token, char modifier) {
    return token.find(modifier, 1) != std::string::npos;
}

void Drop(std::string& token, char modifier) {
    if (const std::size_t at = token.find(modifier, 1); at != std::string::npos) {
        token.erase(at, 1);
    }
}

int CountModifier(const CubeDrawing& drawing, char modifier) {
    return static_cast<int>(std::count_if(drawing.tokens.begin(), drawing.tokens.end(),
                                          [&](const std::string& t) { return Has(t, modifier); }));
}

// Gives the first match, or -1 when no token fits.
int FindToken(const CubeDrawing& drawing, const auto& predicate) {
    for (std::size_t i = 0; i < drawing.tokens.size(); ++i) {
        if (predicate(drawing.tokens[i])) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Makes the random changes and also supplies the chance for keeping worse drawings, both from one
// seeded generator. An extra draw anywhere therefore changes the rest of the search for a given
// seed. It keeps a reference to the brief, which must outlive it.
class Mutator {
public:
    Mutator(const DesignBrief& brief) : brief_(brief), random_(brief.seed) {
        // Each letter stands in `letters_` as often as its weight. Tiles "O.~" give seven entries,
        // three O, three holes and one ~, so ~ is drawn one time in seven.
        for (const char letter : brief.tiles) {
            letters_.push_back(letter);
            // Plain floor and holes are drawn more often than the special tiles.
            if (letter == 'O' || letter == '.') {
                letters_.push_back(letter);
                letters_.push_back(letter);
            }
        }
    }

    // From 0 to count - 1, fit for an index, so `count` must be above 0.
    int Pick(int count) { return random_.Range(0, count); }
    double Unit() { return random_.Range(0, 1'000'000) / 1'000'000.0; }

    void Mutate(CubeDrawing& drawing) {
        // One to three attempts. Some may change nothing, since MutateOnce gives up when the field
        // drawn does not suit the change.
        const int changes = 1 + Pick(3);
        for (int c = 0; c < changes; ++c) {
            MutateOnce(drawing);
        }
    }

private:
    void MutateOnce(CubeDrawing& drawing) {
        const int field = Pick(static_cast<int>(drawing.tokens.size()));
        std::string& token = drawing.tokens[static_cast<std::size_t>(field)];
        // Of ten values, 0 to 5 lay a tile, 6 and 7 toggle a modifier, 8 moves the player and 9
        // the finish. When the brief has no modifiers, 6 and 7 move the finish as well.
        const int kind = Pick(10);
        if (kind < 6) {  // a new tile
            // Laying a tile over the finish would lose the only one, and the player's field must
            // keep the tile it stands on.
            if (token[0] == 'F' || Has(token, 'P')) {
                return;
            }
            const char letter =
                letters_[static_cast<std::size_t>(Pick(static_cast<int>(letters_.size())))];
            // Only the letter changes, so the modifiers stay on the field. A hole has no tile to
            // move, hence the m is dropped for it.
            token[0] = letter;
            if (letter == '.') {
                Drop(token, 'm');
            }
            return;
        }
        if (kind < 8 && !brief_.modifiers.empty()) {  // an item or a movable tile toggled
            const char modifier = brief_.modifiers[static_cast<std::size_t>(
                Pick(static_cast<int>(brief_.modifiers.size())))];
            if (Has(token, modifier)) {
                Drop(token, modifier);
                return;
            }
            // The limit holds for each modifier by itself: with maxFragments at 2, a drawing may
            // have two * and two ! together.
            const int limit = modifier == 'm' ? brief_.maxMovable : brief_.maxFragments;
            // A field holds one kind of fragment at most, so each kind bars the other. For m this
            // is 0, which turns that test off.
            const char other = modifier == '*' ? '!' : modifier == '!' ? '*' : 0;
            if (CountModifier(drawing, modifier) >= limit || (other && Has(token, other)) ||
                (modifier == 'm' && (token[0] == '.' || token[0] == 'F')) ||
                (modifier == '*' && token[0] == '.') || Has(token, 'P')) {
                return;
            }
            token.push_back(modifier);
            return;
        }
        // The player or the finish moves to another field with a tile.
        const bool player = kind == 8;
        if (token[0] == '.' || token[0] == 'F' || Has(token, 'P') || Has(token, '!') ||
            Has(token, '*')) {
            return;
        }
        // The drawing must hold a player and a finish, as the index found is used without a test.
        // The field drawn has neither, so `old` and `token` are different strings.
        const int from = FindToken(
            drawing, [&](const std::string& t) { return player ? Has(t, 'P') : t[0] == 'F'; });
        std::string& old = drawing.tokens[static_cast<std::size_t>(from)];
        if (player) {
            Drop(old, 'P');
            token.push_back('P');
        } else {
            // Only the letters change places, so the old finish field gets the tile that lay here:
            // "F" and "~m" become "~" and "Fm". The m then goes, because the finish is not
            // movable.
            std::swap(old[0], token[0]);
            Drop(token, 'm');
        }
    }

    const DesignBrief& brief_;
    engine::Random random_;
    std::string letters_;
};

// How far `a` is from being harder than `b`: 0 when it is.
double HarderGap(const CubeAnalysis& a, const CubeAnalysis& b) {
    if (Harder(a, b)) {
        return 0;
    }
    if (a.randomWin200 != b.randomWin200) {
        return 1 + (a.randomWin200 - b.randomWin200) * 300;
    }
    if (a.randomWin40 != b.randomWin40) {
        return 1 + (a.randomWin40 - b.randomWin40) * 300;
    }
    const auto states = [](const CubeAnalysis& x) {
        return std::log10(static_cast<double>(x.statesExplored) + 1);
    };
    return 1 + (states(b) - states(a)) * 20 + (b.par - a.par);
}

// The distance to the nearest end of the range, 0 on the ends and between them: 17 against 8 to 14
// gives 3.
double Outside(double value, double low, double high) {
    return value < low ? low - value : value > high ? value - high : 0;
}

struct Judgement {
    CubeAnalysis analysis;
    std::vector<std::string> faults;
    double score = 0;
};

Judgement Judge(const CubeLayout& layout, const DesignBrief& brief) {
    Judgement judgement;
    AnalysisOptions options;
    // Tighter than the default bound, since this runs for each candidate. A cube not won within it
    // is judged as unsolved.
    options.maxStates = 1'200'000;
    options.maxLiveStates = 1;  // the rules never ask for them
    options.tileImpact = false;
    judgement.analysis = AnalyzeCube(layout, options);
    const CubeAnalysis& a = judgement.analysis;
    // The candidate joins a copy of the context under its own code, and all the codes are
    // enforced. A fault in a context cube therefore counts against each candidate alike.
    std::vector<AnalysedCube> cubes = brief.context;
    cubes.push_back({brief.world, brief.cube, a, ""});
    std::set<std::string> enforced;
    for (const AnalysedCube& cube : cubes) {
        enforced.insert(cube.Code());
    }
    for (const RuleFault& fault : BrokenRules(cubes, enforced)) {
        judgement.faults.push_back(fault.ToString());
    }
    if (!a.solved) {
        // A flat score, since the measures below need a solution. It lies under the 1e9 of a start
        // that cannot be built, so any cube that parses is a step forward from there.
        judgement.score = 10'000;
        return judgement;
    }
    const bool early = brief.world <= 2;
    const bool late = brief.world >= 7;
    // Worlds 1 and 2 aim at a par of 3 to 9, worlds 3 to 6 at 8 to 14, and later ones at 15 to 30.
    // Par 17 in world 4 costs 5 * 3 = 15.
    double graded = 5 * Outside(a.par, early ? 3 : late ? 15 : 8, early ? 9 : late ? 30 : 14);
    // Search size is graded by powers of ten. In a middle world 50,000 states give about 4.7,
    // which is 0.71 above 3.99 and costs about 14.
    graded += 20 * Outside(std::log10(static_cast<double>(a.statesExplored) + 1),
                           early  ? 0
                           : late ? 4.01
                                  : 2.01,
                           early  ? 1.99
                           : late ? 5.99
                                  : 3.99);
    if (brief.world >= 3 && a.optimalSolutions > 5) {
        // Twelve optimal solutions cost 2 * 7 = 14. The cap holds the cost to 40, so that a cube
        // with thousands of them does not drown the other measures.
        graded += 2 * std::min<double>(20, static_cast<double>(a.optimalSolutions - 5));
    }
    if (late) {
        graded += 500 * std::max(0.0, a.randomWin200 - 0.019);
    }
    for (const AnalysedCube& other : brief.context) {
        // A world's first cube should be easier than the fifth of the world before, so here the
        // other cube is the one that has to be harder.
        if (brief.cube == 1 && other.world == brief.world - 1 && other.cube == 5) {
            graded += HarderGap(other.analysis, a);
        }
        // A fifth cube should be harder than the fifth, and the rest, of the world before; cube 5
        // of world 9 should be harder than the whole context.
        if ((brief.cube == 5 && other.world == brief.world - 1) ||
            (brief.world == 9 && brief.cube == 5)) {
            graded += HarderGap(a, other.analysis);
        }
        // Not a rule, but a finale should also crown its own world.
        if (brief.cube == 5 && other.world == brief.world) {
            graded += 0.2 * HarderGap(a, other.analysis);
        }
    }
    // Each broken rule costs 100, and the graded part tells apart drawings that break equally
    // many: two faults and a graded 15 give 215.
    judgement.score = 100.0 * static_cast<double>(judgement.faults.size()) + graded;
    return judgement;
}

}  // namespace

DesignOutcome DesignCube(const CubeDrawing& start, const DesignBrief& brief, std::ostream& log) {
    Mutator mutator(brief);
    DesignOutcome best;
    best.drawing = start;
    std::optional<CubeLayout> layout = Build(start);
    // `current` and `drawing` follow the walk, which may get worse, while `best` is kept apart. A
    // start that cannot be built scores so high that the first candidate that can be built
    // replaces it.
    Judgement current = layout ? Judge(*layout, brief) : Judgement{{}, {"invalid"}, 1e9};
    CubeDrawing drawing = start;
    best.analysis = current.analysis;
    best.faults = current.faults;
    best.score = current.score;
    for (int i = 0; i < brief.iterations && best.score > 0; ++i) {
        CubeDrawing candidate = drawing;
        mutator.Mutate(candidate);
        layout = Build(candidate);
        // A drawing that does not parse still uses up one of the iterations.
        if (!layout) {
            continue;
        }
        Judgement judged = Judge(*layout, brief);
        // Worse drawings are kept now and then, less often as the search goes on.
        const double temperature = 30.0 * (1.0 - static_cast<double>(i) / brief.iterations) + 0.5;
        // The temperature falls from 30.5 to just over 0.5. A drawing worse by 10 is kept with a
        // chance of about 0.72 at first and almost none at the end. Equal scores pass too, which
        // lets the walk cross stretches where no change improves anything.
        if (judged.score <= current.score ||
            mutator.Unit() < std::exp((current.score - judged.score) / temperature)) {
            drawing = std::move(candidate);
            current = std::move(judged);
            if (current.score < best.score) {
                best = {drawing, current.analysis, current.faults, current.score};
                log << "step " << i << ": score " << best.score << ", par " << best.analysis.par
                    << ", states " << best.analysis.statesExplored << ", optimal "
                    << best.analysis.optimalSolutions << ", win200 "
                    << best.analysis.randomWin200 * 100 << "%, " << best.faults.size()
                    << " broken\n";
            }
        }
    }
    return best;
}

namespace {

// What the designer may lay: any tile but the finish (there is one, and it is moved), and the
// items but the player (likewise).
constexpr std::string_view kLaidTiles = "O.~x><^v";
constexpr std::string_view kLaidModifiers = "*!m";

// True when `letters` is not empty and holds only letters of `allowed`.
bool LaysOnly(std::string_view letters, std::string_view allowed) {
    return !letters.empty() && letters.find_first_not_of(allowed) == std::string_view::npos;
}

}  // namespace

int RunDesign(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> words;
    DesignBrief brief;
    std::optional<std::string> comment;
    std::vector<std::string> context;
    cli::CommandLine line = CubeCommandLine("design");
    line.Words("W-C FROM OUT", words, "the cube's code, the cube to start from, the file to write");
    line.app()
        .add_option("--context", context, "the content cubes the new one has to fit between")
        ->type_name("FILE");
    // Letters of the kinds the designer may lay, checked against what it can lay.
    const auto letters = [&line](const std::string& name, std::string& target,
                                 std::string_view allowed, bool mayBeEmpty, const std::string& what,
                                 const std::string& help) {
        line.Value(
            name,
            [=, &target](const std::string& text) {
                if (!(mayBeEmpty && text.empty()) && !LaysOnly(text, allowed)) {
                    throw cli::CommandLine::Refusal(name + " needs letters of " + what +
                                                    ", any of " + std::string(allowed) + ", not '" +
                                                    text + "'");
                }
                target = text;
            },
            help, "LETTERS");
    };
    // The help texts are put together before Parse, while the brief still holds its defaults.
    letters("--tiles", brief.tiles, kLaidTiles, false, "tiles to lay",
            "the tiles it may lay (default " + brief.tiles + ")");
    letters("--modifiers", brief.modifiers, kLaidModifiers, true, "items to add",
            "the items it may add (default none)");
    line.WholeNumber<int>("--iterations", brief.iterations, 1, std::numeric_limits<int>::max(),
                          "a whole number above 0",
                          "changes it tries (default " + std::to_string(brief.iterations) + ")");
    line.WholeNumber<int>(
        "--fragments", brief.maxFragments, 0, std::numeric_limits<int>::max(),
        "a whole number of 0 or more",
        "fragments of each kind at most (default " + std::to_string(brief.maxFragments) + ")");
    line.Seed("--seed", brief.seed, "seed of its random changes (default 1)");
    line.Text("--comment", comment, "the written file's first line (default the code)");
    if (const std::optional<int> exit = line.Parse(args, out, err)) {
        return *exit;
    }
    if (words.size() != 3) {
        return line.Refuse("design needs a cube code, a cube to start from and a file to write",
                           err);
    }
    const std::string& code = words[0];
    const std::string& from = words[1];
    const std::string& written = words[2];
    if (!ParseContentCode(code, brief.world, brief.cube)) {
        return line.Refuse("'" + code + "' is no cube code W-C", err);
    }
    for (const std::string& file : context) {
        const std::optional<CubeLayout> layout = LoadCube(file, err);
        AnalysedCube cube;
        if (!layout || !ParseCubeCode(file, cube.world, cube.cube)) {
            err << file << ":1:1: not a content cube\n";
            return kToolInvalid;
        }
        // Judge adds the candidate under this code, so an older version among the context files
        // would stand beside it as a second cube of the same code.
        if (cube.world == brief.world && cube.cube == brief.cube) {
            continue;
        }
        // Analysed once here with the default options and reused for each candidate.
        cube.analysis = AnalyzeCube(*layout);
        brief.context.push_back(std::move(cube));
    }
    const std::optional<CubeLayout> start = LoadCube(from, err);
    if (!start) {
        return kToolInvalid;
    }
    const DesignOutcome outcome = DesignCube(CubeDrawing::Of(*start), brief, out);
    for (const std::string& fault : outcome.faults) {
        out << fault << "\n";
    }
    std::ofstream file(written);
    // Written whether or not faults remain. Those go to `out` above and turn the exit status into
    // kToolRulesBroken.
    file << outcome.drawing.Text(comment.value_or(code));
    if (!file) {
        err << written << ":1:1: cannot write the file\n";
        return kToolInvalid;
    }
    return outcome.faults.empty() ? kToolOk : kToolRulesBroken;
}

}  // namespace rollover
