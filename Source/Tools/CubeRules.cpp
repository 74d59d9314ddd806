#include "Tools/CubeRules.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <tuple>

namespace rollover {

bool ParseContentCode(std::string_view code, int& world, int& cube) {
    if (code.size() != 3 || code[1] != '-') {
        return false;
    }
    world = code[0] - '0';
    cube = code[2] - '0';
    return world >= 1 && world <= 9 && cube >= 1 && cube <= 5;
}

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

bool Harder(const CubeAnalysis& a, const CubeAnalysis& b) {
    return std::make_tuple(-a.randomWin200, -a.randomWin40, a.statesExplored, a.par) >
           std::make_tuple(-b.randomWin200, -b.randomWin40, b.statesExplored, b.par);
}

namespace {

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
    return 1;
}

struct Band {
    int minPar;
    int maxPar;
    std::size_t minStates;  // inclusive
    std::size_t maxStates;  // exclusive
};

Band BandOf(int world) {
    if (world <= 2) {
        return {3, 9, 0, 100};
    }
    if (world <= 6) {
        return {8, 14, 100, 10'000};
    }
    return {15, 30, 10'000, 1'000'000};
}

std::string Percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", share * 100);
    return text;
}

class Judge {
public:
    explicit Judge(std::vector<std::string>& faults) : faults_(faults) {}

    void Cube(const AnalysedCube& cube) {
        const CubeAnalysis& a = cube.analysis;
        code_ = cube.Code();
        if (!a.solved) {
            Fault("cannot be won");
            return;
        }
        Decoration(a);
        Teaching(cube.world, cube.cube, a);
        Difficulty(cube.world, a);
    }

private:
    void Fault(const std::string& text) { faults_.push_back(code_ + ": " + text); }

    void Decoration(const CubeAnalysis& a) {
        for (const Knockout& knockout : a.knockouts) {
            if (knockout.par == a.par) {
                Fault(std::string("its ") + std::string(MechanicName(knockout.mechanic)) +
                      " kind is decorative: made plain, the par is still " + std::to_string(a.par));
            }
        }
    }

    void Teaching(int world, int index, const CubeAnalysis& a) {
        for (std::size_t m = 0; m < kMechanicCount; ++m) {
            const auto mechanic = static_cast<Mechanic>(m);
            if (a.Count(mechanic) > 0 && world < FirstWorld(mechanic)) {
                Fault(std::string("holds ") + std::string(MechanicName(mechanic)) +
                      " before world " + std::to_string(FirstWorld(mechanic)) + " brings it in");
            }
        }
        if (const std::optional<Mechanic> taught = NewMechanic(world)) {
            const Knockout* knockout = a.KnockoutOf(*taught);
            if (knockout == nullptr) {
                Fault("lacks its world's " + std::string(MechanicName(*taught)));
            } else if (knockout->par && *knockout->par != a.par &&
                       std::abs(*knockout->par - a.par) < 2) {
                Fault("its world's " + std::string(MechanicName(*taught)) +
                      " matters too little: made plain, the par goes from " +
                      std::to_string(a.par) + " to " + std::to_string(*knockout->par));
            }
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
                Fault("opens its world but holds another kind of tile besides " +
                      std::string(MechanicName(*taught)));
            }
            if (world >= 2 && world <= 4 && otherKinds) {
                Fault("holds another kind of tile besides its world's " +
                      std::string(MechanicName(*taught)));
            }
        }
        int tileKinds = 0;
        for (const Mechanic m : kTileMechanics) {
            tileKinds += a.Count(m) > 0 ? 1 : 0;
        }
        if (world == 5 && index < 5 && tileKinds != 2) {
            Fault("pairs " + std::to_string(tileKinds) +
                  " of slippery, vanish and arrow tiles, not two");
        }
        if (world == 5 && index == 5 && tileKinds != 3) {
            Fault("is world 5's finale but lacks one of slippery, vanish and arrow tiles");
        }
        if (world == 7 && tileKinds == 0) {
            Fault("drags without combining the drag with another kind of tile");
        }
        const int size = world == 8 ? 5 : 3;
        if (world != 9 && a.size != size) {
            Fault("has faces of " + std::to_string(a.size) + " fields, not " +
                  std::to_string(size));
        }
        if (world == 9 && (a.use.falls == 0 || a.use.undos == 0)) {
            Fault("is won without a deliberate fall and its undo");
        }
    }

    void Difficulty(int world, const CubeAnalysis& a) {
        const Band band = BandOf(world);
        if (a.par < band.minPar || a.par > band.maxPar) {
            Fault("par " + std::to_string(a.par) + " outside " + std::to_string(band.minPar) + "-" +
                  std::to_string(band.maxPar));
        }
        if (a.statesExplored < band.minStates || a.statesExplored >= band.maxStates) {
            Fault(std::to_string(a.statesExplored) + " states explored, outside " +
                  std::to_string(band.minStates) + " to under " + std::to_string(band.maxStates));
        }
        if (world >= 3 && a.optimalSolutions > 5) {
            Fault(std::to_string(a.optimalSolutions) + " optimal solutions, more than 5");
        }
        if (world <= 2 && (a.randomWin40 < 0.05 || a.randomWin40 > 0.5)) {
            Fault("a random player wins " + Percent(a.randomWin40) +
                  " of 40-move walks, outside 5%-50%");
        }
        if (world >= 7 && a.randomWin200 >= 0.02) {
            Fault("a random player wins " + Percent(a.randomWin200) +
                  " of 200-move walks, not under 2%");
        }
    }

    std::vector<std::string>& faults_;
    std::string code_;
};

}  // namespace

std::vector<std::string> BrokenRules(const std::vector<AnalysedCube>& cubes,
                                     const std::set<std::string>& enforced) {
    std::vector<std::string> faults;
    std::map<std::pair<int, int>, const AnalysedCube*> byCode;
    Judge judge(faults);
    for (const AnalysedCube& cube : cubes) {
        byCode[{cube.world, cube.cube}] = &cube;
        if (enforced.contains(cube.Code())) {
            judge.Cube(cube);
        }
    }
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
        if (const AnalysedCube* opening = judged(world, 1);
            opening && lastEnd && !Harder(lastEnd->analysis, opening->analysis)) {
            faults.push_back(opening->Code() + ": opens its world no easier than " +
                             lastEnd->Code() + " ends the last");
        }
        for (int cube = 1; cube <= 5 && finale; ++cube) {
            if (const AnalysedCube* before = judged(world - 1, cube);
                before && !Harder(finale->analysis, before->analysis)) {
                faults.push_back(finale->Code() + ": its world's finale is no harder than " +
                                 before->Code());
            }
        }
    }
    if (const AnalysedCube* last = judged(9, 5)) {
        for (const AnalysedCube& cube : cubes) {
            if (&cube != last && enforced.contains(cube.Code()) &&
                Harder(cube.analysis, last->analysis)) {
                faults.push_back("9-5: is not the hardest cube, " + cube.Code() + " is harder");
            }
        }
    }
    return faults;
}

}  // namespace rollover
