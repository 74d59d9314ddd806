/*
 * Feeds BrokenRules with analyses filled in by hand, so that each rule can be tested without
 * solving a cube. GoodVanishCube supplies a cube that passes; a test changes a few of its numbers
 * and compares the resulting faults as text. The second argument of BrokenRules names the cubes to
 * be judged, by codes such as 3-2. The remaining tests cover reading the design note and the world
 * and cube numbers out of text.
 */
#include "Tools/CubeRules.h"

#include <gtest/gtest.h>

#include <functional>

namespace rollover {
namespace {

// Keeps the order of the faults, so tests that compare the whole list also fix the order in which
// they are reported.
std::vector<std::string> Texts(const std::vector<RuleFault>& faults) {
    std::vector<std::string> texts;
    for (const RuleFault& fault : faults) {
        texts.push_back(fault.ToString());
    }
    return texts;
}

// A world-3 cube that keeps every rule: vanish tiles it cannot be won without.
AnalysedCube GoodVanishCube(int cube) {
    // World, cube number, analysis and note, in that order; the first two make up the code, such
    // as 3-2.
    AnalysedCube good{3, cube, {}, ""};
    CubeAnalysis& a = good.analysis;
    a.size = 3;
    a.solved = true;
    a.par = 10;
    // Later cubes get harder by both measures: from cube 1 to cube 5 the states rise from 600 to
    // 1000 while the long random win share falls from 0.19 to 0.15. The test of finales and
    // openings depends on this slope.
    a.statesExplored = 500 + static_cast<std::size_t>(cube) * 100;
    a.optimalSolutions = 2;
    a.counts[static_cast<std::size_t>(Mechanic::Vanish)] = 6;
    a.counts[static_cast<std::size_t>(Mechanic::Fragment)] = 2;
    // The order matters, since tests reach the vanish knockout at index 0 and the fragment one at
    // index 1. Without vanish the cube cannot be won; without fragments its par drops from 10 to
    // 6, so neither kind is decorative.
    a.knockouts = {{Mechanic::Vanish, std::nullopt}, {Mechanic::Fragment, 6}};
    a.randomWin40 = 0.05;
    a.randomWin200 = 0.2 - 0.01 * cube;
    // Six tiles, matching the vanish count above, and each of them matters.
    for (int tile = 0; tile < 6; ++tile) {
        a.tiles.push_back({tile, Mechanic::Vanish, true});
    }
    good.note = "the vanishing tiles close the way back";
    return good;
}

TEST(CubeRules, AGoodCubeBreaksNone) {
    EXPECT_EQ(Texts(BrokenRules({GoodVanishCube(2)}, {"3-2"})), std::vector<std::string>{});
}

TEST(CubeRules, NamesEachBrokenRule) {
    const struct {
        const char* name;
        // Each lambda has a type of its own; std::function lets them share one table.
        std::function<void(AnalysedCube&)> spoil;
        const char* fault;
    } cases[] = {
        {"unsolvable", [](AnalysedCube& c) { c.analysis.solved = false; }, "3-2: cannot be won"},
        {"decorative fragment", [](AnalysedCube& c) { c.analysis.knockouts[1].par = 10; },
         "3-2: its fragment kind is decorative: made plain, the par is still 10"},
        {"world mechanic barely matters", [](AnalysedCube& c) { c.analysis.knockouts[0].par = 9; },
         "3-2: its world's vanish matters too little: made plain, the par goes from 10 to 9"},
        {"arrow before world 4",
         [](AnalysedCube& c) {
             // The count and the knockout are added together, as an analysis would hold both for a
             // kind that is present. The empty par says the arrow is needed, so its only offence
             // is coming too early.
             c.analysis.counts[static_cast<std::size_t>(Mechanic::Arrow)] = 1;
             c.analysis.knockouts.push_back({Mechanic::Arrow, std::nullopt});
         },
         "3-2: holds arrow before world 4 brings it in"},
        {"par out of band", [](AnalysedCube& c) { c.analysis.par = 17; },
         "3-2: par 17 outside 8-16"},
        {"tiles that do not matter",
         [](AnalysedCube& c) {
             // A third of six tiles is two, so three is the smallest number that breaks the rule.
             for (int tile = 0; tile < 3; ++tile) {
                 c.analysis.tiles[static_cast<std::size_t>(tile)].matters = false;
             }
         },
         "3-2: 3 of 6 special tiles do not matter, more than a third"},
        {"the tiles the note names do not matter",
         [](AnalysedCube& c) {
             for (TileImpact& tile : c.analysis.tiles) {
                 tile.matters = false;
             }
         },
         "3-2: its note names vanish tiles, but none of them matters"},
        {"no note", [](AnalysedCube& c) { c.note.clear(); },
         "3-2: has no design note on its first line (# W-C Name: idea)"},
        {"a trap by the start",
         [](AnalysedCube& c) { c.analysis.trapsNearStart = {"roll 1 0 0, roll 0 0 1"}; },
         "3-2: slides for ever within two moves of the start: roll 1 0 0, roll 0 0 1"},
        {"too few states", [](AnalysedCube& c) { c.analysis.statesExplored = 99; },
         "3-2: 99 states explored, outside 100 to under 10000"},
        {"too many optimal solutions", [](AnalysedCube& c) { c.analysis.optimalSolutions = 6; },
         "3-2: 6 optimal solutions, more than 5"},
        {"large faces", [](AnalysedCube& c) { c.analysis.size = 5; },
         "3-2: has faces of 5 fields, not 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh cube for each case, so that no case inherits what an earlier one spoiled.
        AnalysedCube cube = GoodVanishCube(2);
        c.spoil(cube);
        const std::vector<std::string> faults = Texts(BrokenRules({cube}, {"3-2"}));
        // Looks for the expected fault among all of them, because one change can break several
        // rules: when no tile matters, the limit of a third is exceeded as well.
        EXPECT_NE(std::find(faults.begin(), faults.end(), c.fault), faults.end())
            << ::testing::PrintToString(faults);
        // The same spoiled cube yields nothing when only another code is listed.
        EXPECT_TRUE(BrokenRules({cube}, {"3-3"}).empty()) << "judged a cube not enforced";
    }
}

TEST(CubeRules, AFinaleMustBeHarderThanThePreviousWorldAndTheNextWorldOpenEasier) {
    std::vector<AnalysedCube> cubes;
    for (int cube = 1; cube <= 5; ++cube) {
        cubes.push_back(GoodVanishCube(cube));
    }
    // Starts from the vanish cube and swaps its counts and knockouts for arrows alone, so that 4-1
    // holds just the kind its world brings in.
    AnalysedCube opening = GoodVanishCube(1);
    opening.world = 4;
    opening.analysis.counts = {};
    opening.analysis.counts[static_cast<std::size_t>(Mechanic::Arrow)] = 4;
    opening.analysis.knockouts = {{Mechanic::Arrow, std::nullopt}};
    // A win share of 0.16 against the 0.15 of 3-5: slightly easier, and that is enough.
    opening.analysis.randomWin200 = cubes.back().analysis.randomWin200 + 0.01;
    cubes.push_back(opening);
    const std::set<std::string> all = {"3-1", "3-2", "3-3", "3-4", "3-5", "4-1"};
    EXPECT_EQ(Texts(BrokenRules(cubes, all)), std::vector<std::string>{});

    // Now 4-1 is no easier by either measure: its win share equals that of 3-5, and its 1001
    // states are one more than the 1000 there.
    cubes.back().analysis.randomWin200 = cubes[4].analysis.randomWin200;
    cubes.back().analysis.statesExplored = cubes[4].analysis.statesExplored + 1;
    EXPECT_EQ(Texts(BrokenRules(cubes, all)),
              std::vector<std::string>{"4-1: opens its world no easier than 3-5 ends the last"});

    // Index 2 is 3-3. At 0.01 the random player wins there far less often than the 0.15 in 3-5, so
    // the finale is no longer the hardest. The fault of 4-1 remains from the step before.
    cubes[2].analysis.randomWin200 = 0.01;
    EXPECT_EQ(Texts(BrokenRules(cubes, all)),
              (std::vector<std::string>{"3-5: its world's finale is no harder than 3-3",
                                        "4-1: opens its world no easier than 3-5 ends the last"}));
}

// A world that brings in a kind opens small and cannot be won without it.
TEST(CubeRules, AnOpeningIsSmallAndNeedsItsKind) {
    AnalysedCube opening = GoodVanishCube(1);
    opening.analysis.par = 12;
    // The vanish knockout gets a par where it had none, so the cube can be won without its new
    // kind. As the list is compared whole, these numbers must break no other rule.
    opening.analysis.knockouts[0].par = 14;
    EXPECT_EQ(Texts(BrokenRules({opening}, {"3-1"})),
              (std::vector<std::string>{
                  "3-1: opens its world's vanish at par 12, not at most 10",
                  "3-1: is won without its world's vanish in 14, though it brings it in"}));
}

// Cubes that hold most of their fields alike; the pair is told once, on the later cube.
TEST(CubeRules, NoTwoCubesShareMoreThanHalfTheirFields) {
    AnalysedCube first = GoodVanishCube(1);
    AnalysedCube later = GoodVanishCube(2);
    first.analysis.fieldContents = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // Five of ten fields agree, which is exactly half and still allowed; one more makes six of
    // ten, the 60.0% in the message.
    later.analysis.fieldContents = {1, 1, 1, 1, 1, 2, 2, 2, 2, 2};
    EXPECT_EQ(Texts(BrokenRules({first, later}, {"3-1", "3-2"})), std::vector<std::string>{});
    later.analysis.fieldContents[5] = 1;
    EXPECT_EQ(Texts(BrokenRules({first, later}, {"3-1", "3-2"})),
              std::vector<std::string>{"3-2: shares 60.0% of its fields with 3-1, more than half"});
}

TEST(CubeRules, ReadsTheDesignNote) {
    // The idea is what follows the colon, with the spaces around it removed.
    EXPECT_EQ(DesignNote("# 3-1 Green Hollow: the vanishing tiles close the way. "),
              "the vanishing tiles close the way.");
    // In turn: no colon, nothing after the colon, no comment sign, no code, no space after the
    // sign, and an empty line. Each gives an empty note, the same value that BrokenRules reports
    // as missing.
    for (const char* line :
         {"# 3-1 Green Hollow", "# 3-1 Green Hollow:  ", "size 3", "# three: x", "#3-1 A: x", ""}) {
        EXPECT_EQ(DesignNote(line), "") << line;
    }
}

// An opening holds its world's new kind alone; world 7 brings in none (it combines the drag),
// and a fall for an irreversible fragment needs the end of a slide, so ice or arrows may join it.
TEST(CubeRules, AnOpeningHoldsOnlyWhatItsLessonNeeds) {
    const struct {
        int world;
        Mechanic taught;
        Mechanic beside;
        bool fault;
    } cases[] = {
        {6, Mechanic::Movable, Mechanic::Slippery, true},
        {7, Mechanic::Movable, Mechanic::Slippery, false},
        {9, Mechanic::Irreversible, Mechanic::Slippery, false},
        {9, Mechanic::Irreversible, Mechanic::Arrow, false},
        {9, Mechanic::Irreversible, Mechanic::Vanish, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.world);
        // Apart from the two kinds this cube is left bare, without a note or a par, so it breaks
        // other rules as well.
        AnalysedCube cube{c.world, 1, {}, ""};
        CubeAnalysis& a = cube.analysis;
        a.solved = true;
        a.counts[static_cast<std::size_t>(c.taught)] = 1;
        a.counts[static_cast<std::size_t>(c.beside)] = 1;
        a.knockouts = {{c.taught, std::nullopt}, {c.beside, std::nullopt}};
        const std::vector<std::string> faults = Texts(BrokenRules({cube}, {cube.Code()}));
        // Only the fault about the opening is of interest here; the others that the bare cube
        // causes are passed over.
        const bool opening = std::any_of(faults.begin(), faults.end(), [](const std::string& f) {
            return f.find("opens its world but") != std::string::npos;
        });
        EXPECT_EQ(opening, c.fault) << ::testing::PrintToString(faults);
    }
}

TEST(CubeRules, ReadsTheCodeOfAContentFileName) {
    int world = 0;
    int cube = 0;
    // The folder in front of the name is ignored, while the extension has to be there.
    EXPECT_TRUE(ParseCubeCode("Content/Cubes/7-3.cube", world, cube));
    EXPECT_EQ(world, 7);
    EXPECT_EQ(cube, 3);
    // A cube number above 5, world 0, a world of two digits, a wrong extension and a name without
    // a code.
    for (const char* name : {"7-6.cube", "0-1.cube", "77-3.cube", "7-3.cub", "largest.cube"}) {
        EXPECT_FALSE(ParseCubeCode(name, world, cube)) << name;
    }
    EXPECT_TRUE(ParseContentCode("9-5", world, cube));
    EXPECT_EQ(world, 9);
    EXPECT_EQ(cube, 5);
    // Here the code must be the whole text: stray spaces, a letter in place of a digit, another
    // separator and even the extension that the file name needs are refused.
    for (const char* code :
         {"", "3-l", "3-4 ", " 3-4", "3_4", "34", "10-1", "1-6", "1-0", "3-4.cube"}) {
        EXPECT_FALSE(ParseContentCode(code, world, cube)) << code;
    }
}

}  // namespace
}  // namespace rollover
