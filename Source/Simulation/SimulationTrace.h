#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Core/Subscription.h"
#include "Engine/Math/Int3.h"

namespace rollover {

struct Hint;

struct CubeOutcome;
class CubeSimulation;

// Writes what happens in a simulation as it happens, one JSON object a line: the player's
// recorded and played-back steps, the hubs' animation and move events, the recorded drags, the
// sounds, fragments taken and given back, tiles vanishing and coming back, and the win. Must not
// outlive the simulation it follows.
class SimulationTrace {
public:
    using Sink = std::function<void(const std::string& line)>;

    SimulationTrace(CubeSimulation& simulation, Sink sink);
    SimulationTrace(const SimulationTrace&) = delete;
    SimulationTrace& operator=(const SimulationTrace&) = delete;

    // A command that failed; the script goes on.
    void Error(std::string_view message);
    // The next move of a shortest win, or the undos back to a state that has one.
    void Hint(const rollover::Hint& hint);
    // The puzzle as it stands, written after the last command.
    void State();

    static nlohmann::ordered_json ToJson(const engine::Int3& v);
    static nlohmann::ordered_json StateJson(const CubeOutcome& outcome);

private:
    void Write(const nlohmann::ordered_json& line);
    void Event(std::string_view name);
    void ConnectPlayer();
    void ConnectHubs();
    void ConnectSounds();
    void ConnectEntities();
    // Writes the drag the cube has just recorded, if the move that ends is one.
    void TileMoveRecorded();

    CubeSimulation& simulation_;
    Sink sink_;
    std::vector<engine::Subscription> subscriptions_;
    std::size_t historySize_ = 0;  // the cube's history at the latest move's end
};

}  // namespace rollover
