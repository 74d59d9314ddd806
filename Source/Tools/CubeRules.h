#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Tools/CubeAnalysis.h"

namespace rollover {

// One analysed content cube, named by its text code ("3-2").
struct AnalysedCube {
    int world = 0;  // 1-based
    int cube = 0;   // 1-based
    CubeAnalysis analysis;
    // The design note: the idea after "W-C Name:" on the file's first comment line; empty
    // when the file has none.
    std::string note;

    std::string Code() const { return std::to_string(world) + "-" + std::to_string(cube); }
};

// World and cube of a content cube's code, exactly "W-C" (1-1 to 9-5); false for any other text.
bool ParseContentCode(std::string_view code, int& world, int& cube);
// World and cube of a content file named "W-C.cube"; false for any other name.
bool ParseCubeCode(const std::string& fileName, int& world, int& cube);

// How hard a cube plays, for comparing cubes across worlds: the random player's long-walk win
// rate first (lower is harder), then its short-walk rate, then the states the solver explores,
// then the par. Bands of par and states overlap between worlds, the random player does not.
bool Harder(const CubeAnalysis& a, const CubeAnalysis& b);

// One rule a cube breaks: the rule's short name (as the list of expected failures names it)
// and what is wrong.
struct RuleFault {
    std::string cube;  // "3-2"
    std::string rule;  // "par-band"
    std::string message;

    std::string ToString() const { return cube + ": " + message; }
    friend bool operator==(const RuleFault&, const RuleFault&) = default;
};

// The idea of a cube file's design note: its first line "# W-C Name: idea", the idea; empty
// when the first line is no such note.
std::string DesignNote(std::string_view firstLine);

// Every way the content breaks the rules a world's cubes follow: what each world teaches, no
// decorative kind of tile or item, the difficulty bands and the difficulty order between
// worlds. Only cubes in `enforced` are judged (a rule between two cubes needs both), so that
// the content can be brought under the rules world by world. One line per fault.
std::vector<RuleFault> BrokenRules(const std::vector<AnalysedCube>& cubes,
                                   const std::set<std::string>& enforced);

}  // namespace rollover
