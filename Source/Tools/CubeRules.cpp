/*
 * Judges analysed cubes against the content rules and gathers each broken rule as a RuleFault in
 * one list. BrokenRules first sends each enforced cube through Judge, which looks at a cube by
 * itself, then compares cubes with each other through Harder and Likeness, and last asks what
 * worlds 6 and 8 must hold somewhere. Later steps find cubes through a map keyed by world and cube
 * number, so they depend on the first loop having filled it. The parsers at the top stand apart
 * from the judging: they turn codes, file names and first lines into the numbers and notes an
 * AnalysedCube carries.
 */
#include "Tools/CubeRules.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <tuple>

namespace rollover {

// The digits are not tested as such; the range check does that, since any character but 1 to 9
// gives a number outside it ('a' - '0' is 49). A text of the wrong shape leaves world and cube
// untouched, but one that fails only the range, such as "3-7", has already written them, so
// callers must look at the result first.
bool ParseContentCode(std::string_view code, int& world, int& cube) {
    if (code.size() != 3 || code[1] != '-') {
        return false;
    }
    world = code[0] - '0';
    cube = code[2] - '0';
    return world >= 1 && world <= 9 && cube >= 1 && cube <= 5;
}

// Drops everything up to the last '/', then the suffix, and leaves the rest to ParseContentCode:
// "cubes/3-2.cube" becomes "3-2.cube", then "3-2". The suffix has to match in case, and a name
// such as "3-2b.cube" fails because the code must be exactly three characters.
bool ParseCubeCode(const std::string& fileName, int& world, int& cube) {
    constexpr std::string_view kSuffix = ".cube";
    const std::size_t slash = fileName.find_last_of('/');
    std::string_view base(fileName);
    base.remove_prefix(slash == std::string::npos ? 0 : slash + 1);
    if (!base.ends_with(kSuffix)) {
        return false;
    }
    base.remove_suffix(kSuffix.size());
    return ParseContentCode(base, world, cube);
}

// Tuples compare from left to right, so a later figure counts only when all before it are equal.
// The win rates are negated because a lower rate is harder: 1% against 3% compares -0.01 with
// -0.03, and the first is harder whatever its par. Two cubes equal in all four figures are not
// harder than each other, so callers that test !Harder count a tie as a fault.
bool Harder(const CubeAnalysis& a, const CubeAnalysis& b) {
    return std::make_tuple(-a.randomWin200, -a.randomWin40, a.statesExplored, a.par) >
           std::make_tuple(-b.randomWin200, -b.randomWin40, b.statesExplored, b.par);
}

std::string DesignNote(std::string_view firstLine) {
    int world = 0;
    int cube = 0;
    if (!firstLine.starts_with("# ") || firstLine.size() < 5 ||
        !ParseContentCode(firstLine.substr(2, 3), world, cube)) {
        return "";
    }
    // The first colon ends the name, so later colons stay part of the idea. What stands between
    // the code and that colon is not checked.
    const std::size_t colon = firstLine.find(':');
    if (colon == std::string_view::npos) {
        return "";
    }
    std::string_view idea = firstLine.substr(colon + 1);
    // Each pass takes at most one character from each end, and at least one in total, so the loop
    // ends. The '\r' is what a line with Windows line ends leaves behind after splitting at '\n'.
    // The back is looked at again only after a test for empty, because removing a leading space
    // may have taken the last character.
    while (!idea.empty() && (idea.front() == ' ' || idea.back() == ' ' || idea.back() == '\r')) {
        idea.remove_prefix(idea.front() == ' ' ? 1 : 0);
        if (!idea.empty() && (idea.back() == ' ' || idea.back() == '\r')) {
            idea.remove_suffix(1);
        }
    }
    return std::string(idea);
}

namespace {

// The kinds counted when a rule asks how many kinds of tile a cube combines. Movable tiles are not
// among them; rules that care about those count them separately.
constexpr std::array<Mechanic, 3> kTileMechanics = {Mechanic::Slippery, Mechanic::Vanish,
                                                    Mechanic::Arrow};

// The mechanic a world brings in, if it brings in a kind of tile or item.
std::optional<Mechanic> NewMechanic(int world) {
    switch (world) {
        case 1:
            return Mechanic::Fragment;
        case 2:
            return Mechanic::Slippery;
        case 3:
            return Mechanic::Vanish;
        case 4:
            return Mechanic::Arrow;
        case 6:
        case 7:
            return Mechanic::Movable;
        case 9:
            return Mechanic::Irreversible;
        default:
            return std::nullopt;
    }
}

// The first world a mechanic may appear in.
int FirstWorld(Mechanic mechanic) {
    switch (mechanic) {
        case Mechanic::Fragment:
            return 1;
        case Mechanic::Slippery:
            return 2;
        case Mechanic::Vanish:
            return 3;
        case Mechanic::Arrow:
            return 4;
        case Mechanic::Movable:
            return 6;
        case Mechanic::Irreversible:
            return 9;
    }
    // A mechanic without a case above counts as known from world 1, so it can never be reported as
    // coming too early.
    return 1;
}

// Limits for one group of worlds, read by Judge::Difficulty. Both par limits are inclusive.
struct Band {
    int minPar;
    int maxPar;
    std::size_t minStates;  // inclusive
    std::size_t maxStates;  // exclusive
};

// The state ranges meet without a gap: 100 explored states are too many for world 2 and just
// enough for world 3. The par ranges overlap, so par 8 or 9 suits both of the first two groups and
// 14 to 16 both of the last two.
Band BandOf(int world) {
    if (world <= 2) {
        return {5, 9, 0, 100};
    }
    if (world <= 6) {
        return {8, 16, 100, 10'000};
    }
    return {14, 24, 10'000, 1'000'000};
}

// The words by which a design note names a kind of tile or item.
struct NamedKind {
    Mechanic mechanic;
    std::array<std::string_view, 3> words;
};
// Unused word slots hold empty strings, which Names has to skip. Fragments have no entry, so a
// note that mentions them is not held to anything.
constexpr std::array<NamedKind, 5> kNamedKinds = {{
    {Mechanic::Slippery, {"ice", "slippery", "icy"}},
    {Mechanic::Vanish, {"vanish", "", ""}},
    {Mechanic::Arrow, {"arrow", "gust", ""}},
    {Mechanic::Movable, {"movable", "drag", ""}},
    {Mechanic::Irreversible, {"irreversible", "", ""}},
}};

// Compares in lower case and anywhere in the note, so "drag" is also found in "Dragged" and
// "arrow" in "arrows". The lambda takes unsigned char because std::tolower is undefined for
// negative values, which bytes beyond ASCII can be as plain char.
bool Names(std::string_view note, const NamedKind& kind) {
    std::string lower(note);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(kind.words.begin(), kind.words.end(), [&](std::string_view word) {
        // Searching for an empty word succeeds at position 0, so without this test each kind with
        // a spare slot would seem to be named by every note.
        return !word.empty() && lower.find(word) != std::string::npos;
    });
}

// Rounds to one decimal for messages only; the rules compare the unrounded share. A likeness of
// 0.5001 therefore breaks its rule but reads "50.0%".
std::string Percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", share * 100);
    return text;
}

// Applies the rules that need just one cube. It appends to the caller's list by reference, so that
// list must outlive it, and one Judge serves many cubes because Cube sets the code that Fault then
// stamps on each entry.
class Judge {
public:
    explicit Judge(std::vector<RuleFault>& faults) : faults_(faults) {}

    void Cube(const AnalysedCube& cube) {
        const CubeAnalysis& a = cube.analysis;
        code_ = cube.Code();
        // The other rules compare pars, states and knockouts with those of a win, so a cube
        // without one gets this single fault and no more.
        if (!a.solved) {
            Fault("winnable", "cannot be won");
            return;
        }
        Decoration(a);
        Teaching(cube.world, cube.cube, a);
        Difficulty(cube.world, a);
        Meeting(cube, a);
    }

private:
    void Fault(const std::string& rule, const std::string& text) {
        faults_.push_back({code_, rule, text});
    }

    // What a player meets: tiles that matter, an opening that needs its mechanic, no trap by
    // the start, a design note whose tiles matter.
    void Meeting(const AnalysedCube& cube, const CubeAnalysis& a) {
        // The comparison is strict, so a share of exactly a third passes. Worlds 1 and 2 are
        // exempt.
        if (cube.world >= 3 && !a.tiles.empty() && a.ShareThatDoesNotMatter() > 1.0 / 3.0) {
            Fault("tiles-matter", std::to_string(a.TilesThatDoNotMatter()) + " of " +
                                      std::to_string(a.tiles.size()) +
                                      " special tiles do not matter, more than a third");
        }
        // The FirstWorld test leaves out 7-1, whose mechanic was brought in by world 6.
        if (const std::optional<Mechanic> taught = NewMechanic(cube.world);
            taught && cube.cube == 1 && FirstWorld(*taught) == cube.world) {
            // May be null when the cube lacks the mechanic; Teaching reports that, so here it is
            // passed over. A knockout with an empty par is the good case: with the mechanic made
            // plain there is no win to report.
            const Knockout* knockout = a.KnockoutOf(*taught);
            if (a.par > 10) {
                Fault("small-opening", "opens its world's " + std::string(MechanicName(*taught)) +
                                           " at par " + std::to_string(a.par) + ", not at most 10");
            }
            // Fragments are the goal, not a help: a cube without them is won sooner.
            if (*taught != Mechanic::Fragment && knockout && knockout->par) {
                Fault("opening-needs-mechanic",
                      "is won without its world's " + std::string(MechanicName(*taught)) + " in " +
                          std::to_string(*knockout->par) + ", though it brings it in");
            }
        }
        // One fault however many traps there are; only the first is told.
        if (!a.trapsNearStart.empty()) {
            Fault("trap-near-start",
                  "slides for ever within two moves of the start: " + a.trapsNearStart.front());
        }
        if (cube.world < 3) {
            return;
        }
        if (cube.note.empty()) {
            Fault("design-note", "has no design note on its first line (# W-C Name: idea)");
            return;
        }
        // A kind that the note names but the cube does not hold is skipped, so a note may mention
        // ice in a cube without any.
        for (const NamedKind& kind : kNamedKinds) {
            if (!Names(cube.note, kind) || a.Count(kind.mechanic) == 0) {
                continue;
            }
            // Irreversible is judged by its knockout as a whole instead of tile by tile. An empty
            // optional compares unequal to any par, so a cube that has no win without the kind
            // counts as one where it matters.
            const bool matters =
                kind.mechanic == Mechanic::Irreversible
                    ? a.KnockoutOf(kind.mechanic) && a.KnockoutOf(kind.mechanic)->par != a.par
                    : a.SomeTileMatters(kind.mechanic);
            if (!matters) {
                Fault("note-tiles-matter", "its note names " +
                                               std::string(MechanicName(kind.mechanic)) +
                                               " tiles, but none of them matters");
            }
        }
    }

    // A knockout is the cube's result with one kind made plain. If par 9 stays 9, the kind adds
    // nothing; a changed par passes, and so does an empty one, which never equals a number.
    void Decoration(const CubeAnalysis& a) {
        for (const Knockout& knockout : a.knockouts) {
            if (knockout.par == a.par) {
                Fault("no-decoration", std::string("its ") +
                                           std::string(MechanicName(knockout.mechanic)) +
                                           " kind is decorative: made plain, the par is still " +
                                           std::to_string(a.par));
            }
        }
    }

    void Teaching(int world, int index, const CubeAnalysis& a) {
        // Relies on the Mechanic values running from 0 to kMechanicCount - 1 without gaps.
        for (std::size_t m = 0; m < kMechanicCount; ++m) {
            const auto mechanic = static_cast<Mechanic>(m);
            if (a.Count(mechanic) > 0 && world < FirstWorld(mechanic)) {
                Fault("mechanic-order", std::string("holds ") +
                                            std::string(MechanicName(mechanic)) + " before world " +
                                            std::to_string(FirstWorld(mechanic)) + " brings it in");
            }
        }
        if (const std::optional<Mechanic> taught = NewMechanic(world)) {
            const Knockout* knockout = a.KnockoutOf(*taught);
            if (knockout == nullptr) {
                // An equal par is left to Decoration, so here only a difference of exactly 1 is a
                // fault: from par 9, a knockout par of 8 or 10 is too close, while 7 or 11 passes.
                // The absolute value is needed because making fragments plain shortens the win
                // instead of lengthening it.
                Fault("world-mechanic", "lacks its world's " + std::string(MechanicName(*taught)));
            } else if (knockout->par && *knockout->par != a.par &&
                       std::abs(*knockout->par - a.par) < 2) {
                Fault("world-mechanic", "its world's " + std::string(MechanicName(*taught)) +
                                            " matters too little: made plain, the par goes from " +
                                            std::to_string(a.par) + " to " +
                                            std::to_string(*knockout->par));
            }
            // Fragments and irreversible ones are not counted as other kinds. Movable tiles count
            // unless they are what the world teaches.
            const bool otherKinds =
                std::any_of(kTileMechanics.begin(), kTileMechanics.end(),
                            [&](Mechanic m) { return m != *taught && a.Count(m) > 0; }) ||
                (*taught != Mechanic::Movable && a.Count(Mechanic::Movable) > 0);
            // The player only ever falls at the end of a slide, so the fall an irreversible
            // fragment is won by needs ice or an arrow beside it.
            const bool kindsBesideTheNeeded =
                *taught == Mechanic::Irreversible
                    ? a.Count(Mechanic::Vanish) > 0 || a.Count(Mechanic::Movable) > 0
                    : otherKinds;
            // A world that brings in no kind of its own (world 7 combines the drag with the
            // tiles before it) opens with a combination as well.
            if (index == 1 && FirstWorld(*taught) == world && kindsBesideTheNeeded) {
                Fault("opening-alone", "opens its world but holds another kind of tile besides " +
                                           std::string(MechanicName(*taught)));
            }
            // Holds for all five cubes of worlds 2 to 4, so an opening there that mixes kinds gets
            // this fault as well as opening-alone.
            if (world >= 2 && world <= 4 && otherKinds) {
                Fault("one-kind", "holds another kind of tile besides its world's " +
                                      std::string(MechanicName(*taught)));
            }
        }
        // Ranges from 0 to 3, as movable tiles are left out. World 5 needs exactly 2 in cubes 1 to
        // 4 and all 3 in cube 5; world 7 needs at least 1 beside the drag.
        int tileKinds = 0;
        for (const Mechanic m : kTileMechanics) {
            tileKinds += a.Count(m) > 0 ? 1 : 0;
        }
        if (world == 5 && index < 5 && tileKinds != 2) {
            Fault("world-5-pairs", "pairs " + std::to_string(tileKinds) +
                                       " of slippery, vanish and arrow tiles, not two");
        }
        if (world == 5 && index == 5 && tileKinds != 3) {
            Fault("world-5-finale",
                  "is world 5's finale but lacks one of slippery, vanish and arrow tiles");
        }
        if (world == 7 && tileKinds == 0) {
            Fault("world-7-combines", "drags without combining the drag with another kind of tile");
        }
        // World 9 may use any size, so the value computed here is ignored for it.
        const int size = world == 8 ? 5 : 3;
        if (world != 9 && a.size != size) {
            Fault("face-size", "has faces of " + std::to_string(a.size) + " fields, not " +
                                   std::to_string(size));
        }
        if (world == 9 && (a.use.falls == 0 || a.use.undos == 0)) {
            Fault("world-9-fall", "is won without a deliberate fall and its undo");
        }
    }

    void Difficulty(int world, const CubeAnalysis& a) {
        const Band band = BandOf(world);
        if (a.par < band.minPar || a.par > band.maxPar) {
            Fault("par-band", "par " + std::to_string(a.par) + " outside " +
                                  std::to_string(band.minPar) + "-" + std::to_string(band.maxPar));
        }
        // The upper limit is exclusive, unlike the par limits above.
        if (a.statesExplored < band.minStates || a.statesExplored >= band.maxStates) {
            Fault("states-band", std::to_string(a.statesExplored) + " states explored, outside " +
                                     std::to_string(band.minStates) + " to under " +
                                     std::to_string(band.maxStates));
        }
        if (world >= 3 && a.optimalSolutions > 5) {
            Fault("optimal-solutions",
                  std::to_string(a.optimalSolutions) + " optimal solutions, more than 5");
        }
        // Exactly 5% and exactly 50% pass here, while the rule for long walks below already fails
        // at exactly 2%. Worlds 3 to 6 have no limit on the random player.
        if (world <= 2 && (a.randomWin40 < 0.05 || a.randomWin40 > 0.5)) {
            Fault("random-40", "a random player wins " + Percent(a.randomWin40) +
                                   " of 40-move walks, outside 5%-50%");
        }
        if (world >= 7 && a.randomWin200 >= 0.02) {
            Fault("random-200", "a random player wins " + Percent(a.randomWin200) +
                                    " of 200-move walks, not under 2%");
        }
    }

    std::vector<RuleFault>& faults_;
    std::string code_;
};

}  // namespace

std::vector<RuleFault> BrokenRules(const std::vector<AnalysedCube>& cubes,
                                   const std::set<std::string>& enforced) {
    std::vector<RuleFault> faults;
    std::map<std::pair<int, int>, const AnalysedCube*> byCode;
    Judge judge(faults);
    for (const AnalysedCube& cube : cubes) {
        // Cubes that are not enforced are indexed too, so each use of the map has to check
        // enforcement again. The pointers refer into the caller's vector, which stays unchanged
        // throughout. If two cubes share a code, both are judged alone but the later one stands
        // for them in the comparisons.
        byCode[{cube.world, cube.cube}] = &cube;
        if (enforced.contains(cube.Code())) {
            judge.Cube(cube);
        }
    }
    // Gives a cube only when it is present, enforced and solved, and null otherwise, so a rule
    // between two cubes is skipped when either is missing. World 1 asks for world 0 this way and
    // finds nothing to compare with.
    const auto judged = [&](int world, int cube) -> const AnalysedCube* {
        const auto found = byCode.find({world, cube});
        return found != byCode.end() && enforced.contains(found->second->Code()) &&
                       found->second->analysis.solved
                   ? found->second
                   : nullptr;
    };
    for (int world = 1; world <= 9; ++world) {
        const AnalysedCube* finale = judged(world, 5);
        const AnalysedCube* lastEnd = judged(world - 1, 5);
        // Each world should start with a step down: 2-5 has to be strictly harder than 3-1, and a
        // tie is a fault.
        if (const AnalysedCube* opening = judged(world, 1);
            opening && lastEnd && !Harder(lastEnd->analysis, opening->analysis)) {
            faults.push_back(
                {opening->Code(), "opens-easier",
                 "opens its world no easier than " + lastEnd->Code() + " ends the last"});
        }
        // Without a judged finale the loop does not run at all. Otherwise the finale must be
        // strictly harder than all judged cubes of the world before and of its own; at cube 5 its
        // own world yields the finale itself, which is left out.
        for (int cube = 1; cube <= 5 && finale; ++cube) {
            if (const AnalysedCube* before = judged(world - 1, cube);
                before && !Harder(finale->analysis, before->analysis)) {
                faults.push_back({finale->Code(), "finale-above-last-world",
                                  "its world's finale is no harder than " + before->Code()});
            }
            if (const AnalysedCube* other = judged(world, cube);
                other && other != finale && !Harder(finale->analysis, other->analysis)) {
                faults.push_back({finale->Code(), "finale-hardest",
                                  "its world's finale is no harder than " + other->Code()});
            }
        }
    }
    // Here a tie with 9-5 is allowed, since only a strictly harder cube is a fault.
    if (const AnalysedCube* last = judged(9, 5)) {
        for (const AnalysedCube& cube : cubes) {
            if (&cube != last && enforced.contains(cube.Code()) &&
                Harder(cube.analysis, last->analysis)) {
                faults.push_back({"9-5", "hardest-last",
                                  "is not the hardest cube, " + cube.Code() + " is harder"});
            }
        }
    }
    // Likeness: each pair once, told on the later cube.
    for (auto a = byCode.begin(); a != byCode.end(); ++a) {
        // The map is sorted by world and then cube, so starting after `a` visits each pair once
        // with the later code second: 2-4 and 3-1 are reported on 3-1.
        for (auto b = std::next(a); b != byCode.end(); ++b) {
            const AnalysedCube& first = *a->second;
            const AnalysedCube& later = *b->second;
            // Asks only for enforcement, not for a win, so unwinnable cubes are compared as well.
            if (!enforced.contains(later.Code()) || !enforced.contains(first.Code())) {
                continue;
            }
            const double alike = Likeness(first.analysis, later.analysis);
            if (alike > 0.5) {
                // The other cube's code is part of the rule's name, as in "unlike-2-4", so each
                // pair can be listed as an expected failure of its own.
                faults.push_back({later.Code(), "unlike-" + first.Code(),
                                  "shares " + Percent(alike) + " of its fields with " +
                                      first.Code() + ", more than half"});
            }
        }
    }
    // What a world must hold somewhere among its cubes, told on its opening.
    const auto anyIn = [&](int world, auto&& holds) {
        for (int cube = 1; cube <= 5; ++cube) {
            if (const AnalysedCube* c = judged(world, cube); c && holds(c->analysis)) {
                return true;
            }
        }
        return false;
    };
    // That a world lacks something can only be said once all five of its cubes are judged; until
    // then the missing feature could be in one that is not. It also ensures that the opening the
    // fault is told on exists.
    const auto worldJudged = [&](int world) {
        for (int cube = 1; cube <= 5; ++cube) {
            if (!judged(world, cube)) {
                return false;
            }
        }
        return true;
    };
    if (worldJudged(8) &&
        !anyIn(8, [](const CubeAnalysis& a) { return a.Count(Mechanic::Movable) > 0; })) {
        faults.push_back({"8-1", "world-8-movable", "no cube of world 8 has movable tiles"});
    }
    // This and the next rule are independent: different cubes of world 6 may satisfy them, and
    // both can fail at once.
    if (worldJudged(6) &&
        !anyIn(6, [](const CubeAnalysis& a) { return a.use.slidesStoppedByDraggedTile > 0; })) {
        faults.push_back({"6-1", "world-6-drag-stops-slide",
                          "no cube of world 6 is won by a slide that a dragged tile stops"});
    }
    if (worldJudged(6) &&
        !anyIn(6, [](const CubeAnalysis& a) { return a.use.dragsOntoVanished > 0; })) {
        faults.push_back({"6-1", "world-6-drag-relays-floor",
                          "no cube of world 6 is won by dragging a tile where a floor vanished"});
    }
    return faults;
}

}  // namespace rollover
