#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Core/Log.h"
#include "Engine/Math/Int3.h"
#include "Engine/Scene/GameObject.h"
#include "Motion/Transparency.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeEntity.h"
#include "Puzzle/CubeFileReader.h"
#include "Puzzle/Layout/CubeLayout.h"
#include "Puzzle/Model/Solver.h"
#include "Simulation/CubeSimulation.h"
#include "Simulation/SimulationTrace.h"

namespace rollover::testing {

// The text of a cube file with faces of `size` fields; faces not given are all holes.
inline std::string CubeText(int size,
                            const std::map<std::string, std::vector<std::string>>& faces) {
    std::string text = "size " + std::to_string(size) + "\n";
    for (const char* face : {"top", "bottom", "front", "back", "left", "right"}) {
        text += std::string(face) + "\n";
        const auto given = faces.find(face);
        for (int row = 0; row < size; ++row) {
            if (given != faces.end() && row < static_cast<int>(given->second.size())) {
                text += given->second[static_cast<std::size_t>(row)] + "\n";
            } else {
                for (int column = 0; column < size; ++column) {
                    text += " .";
                }
                text += "\n";
            }
        }
    }
    return text;
}

inline CubeLayout ParseLayout(std::string_view text, const std::string& name = "test.cube") {
    CubeParseResult result = ParseCubeFile(text, name);
    std::string errors;
    for (const engine::Diagnostic& error : result.errors) {
        errors += error.ToString() + "\n";
    }
    if (!result.layout) {
        throw std::runtime_error("bad test cube:\n" + errors);
    }
    return std::move(*result.layout);
}

inline CubeLayout FixtureLayout(const std::string& name) {
    CubeParseResult result = LoadCubeFile(std::string(ROLLOVER_FIXTURES_DIR) + "/Cubes/" + name);
    if (!result.layout) {
        throw std::runtime_error("bad fixture " + name);
    }
    return std::move(*result.layout);
}

// A cube played through the real components, with its trace collected as JSON objects and the
// engine's error log collected too (a test fails on an unexpected one).
class PuzzleScenario : public ::testing::Test {
protected:
    // Starts a cube, ending the one played before (only one simulation lives at a time).
    void Play(const CubeLayout& layout, SimulationOptions options = {}) {
        trace_.reset();
        simulation_.reset();
        events.clear();
        layout_ = std::make_unique<CubeLayout>(layout);
        simulation_ = std::make_unique<CubeSimulation>(*layout_, options);
        trace_ = std::make_unique<SimulationTrace>(*simulation_, [this](const std::string& line) {
            events.push_back(nlohmann::json::parse(line));
        });
    }
    void Play(std::string_view text, SimulationOptions options = {}) {
        Play(ParseLayout(text), options);
    }

    void TearDown() override {
        trace_.reset();
        simulation_.reset();
        if (!expectErrors) {
            EXPECT_TRUE(loggedErrors.empty()) << loggedErrors.front();
        }
    }

    CubeSimulation& sim() { return *simulation_; }

    // A move of the solver's answer, made as the controls make it.
    void Make(const SolverMove& move) {
        switch (move.kind) {
            case SolverMove::Kind::Roll:
                sim().Roll(move.shift);
                break;
            case SolverMove::Kind::Undo:
                sim().Undo();
                break;
            case SolverMove::Kind::Drag:
                sim().Drag(move.path);
                break;
        }
    }

    // Every entity fully shown, as the cube's intro leaves them.
    void ShowEntities() {
        for (CubeEntity* entity : sim().cube().gameObject().GetComponentsInChildren<CubeEntity>()) {
            entity->GetTransparency()->SetAlpha(1.0f);
        }
    }
    SimulationTrace& trace() { return *trace_; }

    // The events of one kind, in order.
    std::vector<nlohmann::json> Events(std::string_view name) const {
        std::vector<nlohmann::json> found;
        for (const auto& event : events) {
            if (event["event"] == name) {
                found.push_back(event);
            }
        }
        return found;
    }
    // The event names in order, leaving out those given.
    std::vector<std::string> Names(std::vector<std::string> skip = {}) const {
        std::vector<std::string> names;
        for (const auto& event : events) {
            const std::string name = event["event"];
            if (std::find(skip.begin(), skip.end(), name) == skip.end()) {
                names.push_back(name);
            }
        }
        return names;
    }
    // "ROLL (0,3,2)>(0,0,1)" for each step event of that kind.
    std::vector<std::string> Steps(std::string_view kind = "step") const {
        std::vector<std::string> steps;
        for (const auto& event : Events(kind)) {
            steps.push_back(event["type"].get<std::string>() + " " + event["position"].dump() +
                            ">" + event["direction"].dump());
        }
        return steps;
    }

    std::vector<nlohmann::json> events;
    std::vector<std::string> loggedErrors;
    bool expectErrors = false;

private:
    engine::ScopedLogSink logSink_{[this](engine::LogLevel level, std::string_view message) {
        if (level == engine::LogLevel::Error) {
            loggedErrors.emplace_back(message);
        }
    }};
    std::unique_ptr<CubeLayout> layout_;
    std::unique_ptr<CubeSimulation> simulation_;
    std::unique_ptr<SimulationTrace> trace_;
};

}  // namespace rollover::testing
