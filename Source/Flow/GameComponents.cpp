/*
 * Gives the game one call that registers its components layer by layer: the engine's, then
 * presentation, puzzle and flow.
 */
#include "Flow/GameComponents.h"

#include "Engine/Audio/AudioComponents.h"
#include "Engine/Data/Registration.h"
#include "Engine/Render/RenderComponents.h"
#include "Flow/GameManager.h"
#include "Flow/PlayerDataProvider.h"
#include "Presentation/PresentationComponents.h"
#include "Presentation/Tweener.h"
#include "Puzzle/PuzzleComponents.h"

namespace rollover {
namespace {

// Covers the state machine, the player's stored data and the tweener; the sound, sky and loading
// components are described in RegisterFlowSoundAndSkyComponents.
void RegisterFlowComponents() {
    engine::Register<GameManager>("GameManager")
        .Field("titleDuration", &GameManager::titleDuration);
    engine::Register<PlayerDataProvider>("PlayerDataProvider");
    engine::Register<Tweener>("Tweener");
}

}  // namespace

void RegisterGameComponents() {
    engine::RegisterRenderComponents();
    engine::RegisterAudioComponents();
    RegisterPresentationComponents();
    RegisterPuzzleComponents();
    RegisterFlowComponents();
}

}  // namespace rollover
