#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "Puzzle/Layout/CubeDrawing.h"
#include "Tools/CubeRules.h"

namespace rollover {

// What a designed cube may hold and where it stands among the content.
struct DesignBrief {
    int world = 1;
    int cube = 1;
    std::string tiles = "O.";  // tile letters the designer may lay (arrows: any of > < ^ v)
    std::string modifiers;     // modifier letters it may add: any of * ! m
    int maxFragments = 3;      // per kind of fragment
    int maxMovable = 2;
    int iterations = 2000;
    std::uint32_t seed = 1;
    // The cubes already under the rules; the new one has to fit between them.
    std::vector<AnalysedCube> context;
};

struct DesignOutcome {
    CubeDrawing drawing;
    CubeAnalysis analysis;
    std::vector<std::string> faults;  // the rules the best drawing still breaks
    double score = 0;                 // 0 once it breaks none
};

// Improves `start` by random changes of single fields (a tile, an item, where the player or
// the finish stands), kept when the cube comes closer to the rules (simulated annealing over
// the number of broken rules and how far the cube lies from its bands). Deterministic for a
// seed. Progress goes to `log`.
DesignOutcome DesignCube(const CubeDrawing& start, const DesignBrief& brief, std::ostream& log);

// `rollover-cubes design W-C FROM OUT [--context FILE...] [--tiles LETTERS] [--modifiers
// LETTERS] [--fragments N] [--iterations N] [--seed N] [--comment TEXT]`. Returns the tool's exit
// status: 0 when the written cube breaks no rule, 4 when it still does.
int RunDesign(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace rollover
