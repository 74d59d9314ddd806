#include "Tools/CubeRules.h"

#include <gtest/gtest.h>

#include <functional>

namespace rollover {
namespace {

// A world-3 cube that keeps every rule: vanish tiles it cannot be won without.
AnalysedCube GoodVanishCube(int cube) {
    AnalysedCube good{3, cube, {}};
    CubeAnalysis& a = good.analysis;
    a.size = 3;
    a.solved = true;
    a.par = 10;
    a.statesExplored = 500 + static_cast<std::size_t>(cube) * 100;
    a.optimalSolutions = 2;
    a.counts[static_cast<std::size_t>(Mechanic::Vanish)] = 6;
    a.counts[static_cast<std::size_t>(Mechanic::Fragment)] = 2;
    a.knockouts = {{Mechanic::Vanish, std::nullopt}, {Mechanic::Fragment, 6}};
    a.randomWin40 = 0.05;
    a.randomWin200 = 0.2 - 0.01 * cube;
    return good;
}

TEST(CubeRules, AGoodCubeBreaksNone) {
    EXPECT_TRUE(BrokenRules({GoodVanishCube(2)}, {"3-2"}).empty());
}

TEST(CubeRules, NamesEachBrokenRule) {
    const struct {
        const char* name;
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
             c.analysis.counts[static_cast<std::size_t>(Mechanic::Arrow)] = 1;
             c.analysis.knockouts.push_back({Mechanic::Arrow, std::nullopt});
         },
         "3-2: holds arrow before world 4 brings it in"},
        {"par out of band", [](AnalysedCube& c) { c.analysis.par = 15; },
         "3-2: par 15 outside 8-14"},
        {"too few states", [](AnalysedCube& c) { c.analysis.statesExplored = 99; },
         "3-2: 99 states explored, outside 100 to under 10000"},
        {"too many optimal solutions", [](AnalysedCube& c) { c.analysis.optimalSolutions = 6; },
         "3-2: 6 optimal solutions, more than 5"},
        {"large faces", [](AnalysedCube& c) { c.analysis.size = 5; },
         "3-2: has faces of 5 fields, not 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnalysedCube cube = GoodVanishCube(2);
        c.spoil(cube);
        const std::vector<std::string> faults = BrokenRules({cube}, {"3-2"});
        EXPECT_NE(std::find(faults.begin(), faults.end(), c.fault), faults.end())
            << ::testing::PrintToString(faults);
        EXPECT_TRUE(BrokenRules({cube}, {"3-3"}).empty()) << "judged a cube not enforced";
    }
}

TEST(CubeRules, AFinaleMustBeHarderThanThePreviousWorldAndTheNextWorldOpenEasier) {
    std::vector<AnalysedCube> cubes;
    for (int cube = 1; cube <= 5; ++cube) {
        cubes.push_back(GoodVanishCube(cube));
    }
    AnalysedCube opening = GoodVanishCube(1);
    opening.world = 4;
    opening.analysis.counts = {};
    opening.analysis.counts[static_cast<std::size_t>(Mechanic::Arrow)] = 4;
    opening.analysis.knockouts = {{Mechanic::Arrow, std::nullopt}};
    opening.analysis.randomWin200 = cubes.back().analysis.randomWin200 + 0.01;
    cubes.push_back(opening);
    const std::set<std::string> all = {"3-1", "3-2", "3-3", "3-4", "3-5", "4-1"};
    EXPECT_TRUE(BrokenRules(cubes, all).empty())
        << ::testing::PrintToString(BrokenRules(cubes, all));

    cubes.back().analysis.randomWin200 = cubes[4].analysis.randomWin200;
    cubes.back().analysis.statesExplored = cubes[4].analysis.statesExplored + 1;
    EXPECT_EQ(BrokenRules(cubes, all),
              std::vector<std::string>{"4-1: opens its world no easier than 3-5 ends the last"});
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
        AnalysedCube cube{c.world, 1, {}};
        CubeAnalysis& a = cube.analysis;
        a.solved = true;
        a.counts[static_cast<std::size_t>(c.taught)] = 1;
        a.counts[static_cast<std::size_t>(c.beside)] = 1;
        a.knockouts = {{c.taught, std::nullopt}, {c.beside, std::nullopt}};
        const std::vector<std::string> faults = BrokenRules({cube}, {cube.Code()});
        const bool opening = std::any_of(faults.begin(), faults.end(), [](const std::string& f) {
            return f.find("opens its world but") != std::string::npos;
        });
        EXPECT_EQ(opening, c.fault) << ::testing::PrintToString(faults);
    }
}

TEST(CubeRules, ReadsTheCodeOfAContentFileName) {
    int world = 0;
    int cube = 0;
    EXPECT_TRUE(ParseCubeCode("Content/Cubes/7-3.cube", world, cube));
    EXPECT_EQ(world, 7);
    EXPECT_EQ(cube, 3);
    for (const char* name : {"7-6.cube", "0-1.cube", "77-3.cube", "7-3.cub", "largest.cube"}) {
        EXPECT_FALSE(ParseCubeCode(name, world, cube)) << name;
    }
    EXPECT_TRUE(ParseContentCode("9-5", world, cube));
    EXPECT_EQ(world, 9);
    EXPECT_EQ(cube, 5);
    for (const char* code :
         {"", "3-l", "3-4 ", " 3-4", "3_4", "34", "10-1", "1-6", "1-0", "3-4.cube"}) {
        EXPECT_FALSE(ParseContentCode(code, world, cube)) << code;
    }
}

}  // namespace
}  // namespace rollover
