#include "Tools/CubeTool.h"

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Engine/Core/NumberText.h"
#include "Puzzle/CubeFileReader.h"
#include "Puzzle/Layout/CubeFileParser.h"
#include "Puzzle/Layout/CubeNet.h"
#include "Puzzle/Layout/CubeTokens.h"
#include "Puzzle/Model/Solver.h"
#include "Tools/AnalyzeCommand.h"
#include "Tools/CubeDesigner.h"
#include "Tools/Simulate.h"
#include "Tools/Soak.h"

namespace rollover {

std::optional<CubeLayout> LoadCube(const std::string& file, std::ostream& err) {
    CubeParseResult result = LoadCubeFile(file);
    for (const engine::Diagnostic& error : result.errors) {
        err << error.ToString() << "\n";
    }
    return std::move(result.layout);
}

namespace {

constexpr const char* kUsage =
    "usage: rollover-cubes validate FILE...\n"
    "       rollover-cubes show FILE\n"
    "       rollover-cubes solve FILE [--json] [--max-states N]\n"
    "       rollover-cubes simulate FILE [SCRIPT] [--seed N] [--frame SECONDS]\n"
    "       rollover-cubes analyze FILE... [--json] [--check all|W-C,W-C...]\n"
    "       rollover-cubes soak FILE... [--actions N] [--seed N]\n"
    "       rollover-cubes design W-C FROM OUT [--context FILE...] [--tiles LETTERS]\n"
    "                             [--modifiers LETTERS] [--iterations N] [--seed N]\n";

int Usage(std::ostream& err, const std::string& problem) {
    err << "rollover-cubes: " << problem << "\n" << kUsage;
    return kToolUsage;
}

std::string Vector(const engine::Int3& v) {
    std::ostringstream text;
    text << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return text.str();
}

std::string Angles(const engine::Float3& v) {
    std::ostringstream text;
    text << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return text.str();
}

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

int Validate(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
    if (files.empty()) {
        return Usage(err, "validate needs at least one file");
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

int Show(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) {
        return Usage(err, "show needs exactly one file");
    }
    const std::optional<CubeLayout> layout = LoadCube(args[0], err);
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
        const size_t first = static_cast<size_t>(f * size * size);
        // Drawn as the file draws it: tokens in columns as wide as the face's widest.
        int width = 2;
        for (size_t i = first; i < first + static_cast<size_t>(size * size); ++i) {
            width = std::max(width, static_cast<int>(WriteCubeToken(layout->Fields()[i]).size()));
        }
        for (int row = 0; row < size; ++row) {
            std::ostringstream line;
            line << " ";
            for (int column = 0; column < size; ++column) {
                const FieldLayout& field =
                    layout->Fields()[first + static_cast<size_t>(row * size + column)];
                line << " " << std::left << std::setw(width) << WriteCubeToken(field);
            }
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
    std::string file;
    bool json = false;
    SolverOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--json") {
            json = true;
        } else if (arg == "--max-states") {
            if (i + 1 == args.size()) {
                return Usage(err, "--max-states needs a number");
            }
            const std::string& number = args[++i];
            const auto value = engine::ParseWholeNumber<std::size_t>(number);
            if (!value || *value == 0) {
                return Usage(err, "--max-states needs a positive number, not '" + number + "'");
            }
            options.maxStates = *value;
        } else if (arg.starts_with("--")) {
            return Usage(err, "unknown option '" + arg + "'");
        } else if (file.empty()) {
            file = arg;
        } else {
            return Usage(err, "solve takes one file");
        }
    }
    if (file.empty()) {
        return Usage(err, "solve needs a file");
    }
    const std::optional<CubeLayout> layout = LoadCube(file, err);
    if (!layout) {
        return kToolInvalid;
    }
    const SolverResult result = rollover::Solve(*layout, options);
    if (json) {
        nlohmann::json moves = nlohmann::json::array();
        for (const SolverMove& move : result.moves) {
            moves.push_back(move.ToString());
        }
        nlohmann::json object;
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

int RunCubeTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        return Usage(err, "missing command");
    }
    const std::string& command = args[0];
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
    return Usage(err, "unknown command '" + command + "'");
}

}  // namespace rollover
