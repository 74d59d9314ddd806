#include "Flow/PlayInputGate.h"

#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"

namespace rollover {

bool PlayInputGate::IsLive(const Situation& now) {
    // Every other game state puts a screen over the cube, or has left it.
    return now.game == GameState::PLAYING && now.cube == CubeState::PRESENT && now.cubeActive &&
           !now.cubeWon;
}

PlayInputGate::Situation PlayInputGate::Now() {
    const GameManager* game = GameManager::TryGet();
    const CubeManager* cubes = CubeManager::TryGet();
    if (!game || !cubes) {
        return {};
    }
    return {game->StateProvider().State(), cubes->StateProvider().State(),
            cubes->ActiveCube() != nullptr, cubes->ActiveCubeWon()};
}

}  // namespace rollover
