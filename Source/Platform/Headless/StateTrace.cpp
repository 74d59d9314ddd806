/*
 * Writes a JSON line, stamped with the loop's time, whenever the game or cube state machine
 * reports a state.
 */
#include "Platform/Headless/StateTrace.h"

#include <cstdio>

#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"
#include "Flow/StateNames.h"
#include "Puzzle/Cube.h"

namespace rollover::headless {

// The handlers capture this, so the trace must stay at its address while subscriptions_ holds
// them.
void StateTrace::Attach() {
    if (GameManager* game = GameManager::TryGet()) {
        subscriptions_.push_back(game->StateProvider().OnState.SubscribeScoped(
            [this](GameState state) { Line("game_state", "to", NameOf(state)); }));
    }
    if (CubeManager* cubes = CubeManager::TryGet()) {
        subscriptions_.push_back(cubes->StateProvider().OnState.SubscribeScoped(
            [this](CubeState state) { Line("cube_state", "to", NameOf(state)); }));
    }
}

// Texts are written unescaped, so they must hold no quotes or backslashes. A time of 1.5 prints as
// 1.500.
void StateTrace::Line(std::string_view event, std::string_view key, std::string_view value) {
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", loop_.time());
    out_ << "{\"t\":" << time << ",\"event\":\"" << event << "\",\"" << key << "\":\"" << value
         << "\"}\n";
}

}  // namespace rollover::headless
