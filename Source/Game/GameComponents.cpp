/*
 * Gathers the component registrations of the engine's and the game's modules into one function
 * that calls them in turn, engine modules first. The flow types with no registration call of their
 * own elsewhere in that list are described by a file-local helper, which the same function runs.
 */
#include "Game/GameComponents.h"

#include "Controls/CameraAndArrowComponents.h"
#include "Dialogue/DialogueComponents.h"
#include "Engine/Audio/AudioComponents.h"
#include "Engine/Data/Registration.h"
#include "Engine/Physics/PhysicsComponents.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/RenderComponents.h"
#include "Engine/UI/UIComponents.h"
#include "Flow/FlowComponents.h"
#include "Flow/GameManager.h"
#include "Flow/PlayerDataProvider.h"
#include "Motion/MotionComponents.h"
#include "Motion/Tweener.h"
#include "Pointing/PointerComponents.h"
#include "Puzzle/PuzzleComponents.h"
#include "UI/ScreenComponents.h"

namespace rollover {
namespace {

// Tweener belongs here although it sits under Motion, because RegisterMotionComponents covers
// Transparency alone. Of these three types only GameManager describes a field; the other two are
// known by name.
void RegisterFlowComponents() {
    engine::Register<GameManager>("GameManager")
        .Field("titleDuration", &GameManager::titleDuration);
    engine::Register<PlayerDataProvider>("PlayerDataProvider");
    engine::Register<Tweener>("Tweener");
}

}  // namespace

void RegisterGameComponents() {
    engine::RegisterRenderComponents();
    engine::RegisterCameraComponents();
    engine::RegisterAudioComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterUIComponents();
    RegisterMotionComponents();
    RegisterPointerComponents();
    RegisterCameraAndArrowComponents();
    RegisterPuzzleComponents();
    RegisterFlowComponents();
    RegisterFlowSoundAndSkyComponents();
    RegisterScreenComponents();
    RegisterDialogueComponents();
}

}  // namespace rollover
