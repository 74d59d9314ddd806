/*
 * Marks the intro finished before it changes the game state, so whatever reacts to that change
 * already finds the intro played.
 */
#include "Flow/DialogueEnd.h"

#include "Dialogue/Model/Dialogue.h"
#include "Dialogue/Model/DialoguePart.h"
#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"
#include "Flow/PlayStart.h"
#include "Puzzle/Cube.h"

namespace rollover {

void EndDialogue() {
    CubeManager& cubes = CubeManager::Get();
    Cube* cube = cubes.ActiveCube();
    if (Dialogue* dialogue = cube ? cube->Dialogue() : nullptr) {
        if (DialoguePart* intro = dialogue->Intro()) {
            intro->SetFinished(true);
        }
    }
    auto& states = GameManager::Get().StateProvider();
    // Both tests are needed: the last cube's intro ends here too, and must lead on to help or
    // play.
    if (cubes.CubeIdentifier().IsLast() && states.State() == GameState::DIALOGUE_OUTRO) {
        states.SetState(CubeManager::ENDING_STATE);
    } else {
        StartHelpOrPlay();
    }
}

}  // namespace rollover
