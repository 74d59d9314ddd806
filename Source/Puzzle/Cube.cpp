#include "Puzzle/Cube.h"

#include <stdexcept>

#include "Dialogue/DialogueDocument.h"
#include "Engine/Core/Event.h"
#include "Engine/Scene/GameObject.h"
#include "Flow/CubeManager.h"
#include "Flow/SfxPlayer.h"
#include "Presentation/InputEvents.h"
#include "Presentation/PlayerEvents.h"
#include "Puzzle/CubeEntity.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/Fragment.h"
#include "Puzzle/Player.h"
#include "Puzzle/RollMove.h"
#include "Puzzle/Tile.h"
#include "Puzzle/TileMove.h"

namespace rollover {

void Cube::Start() {
    grid.emplace(MAP_SIZE);
    SetPlayer(gameObject().GetComponentInChildren<rollover::Player>());
    if (!Player()) {
        throw std::runtime_error("No player in active cube!!!");
    }
    InitializaMapArrays();

    InputEvents& input = InputEvents::Get();
    subscriptions_.push_back(
        input.OnRollMove.SubscribeScoped(engine::Bind<&Cube::HandleRollMove>(this)));
    subscriptions_.push_back(
        input.OnTileMoveEnd.SubscribeScoped(engine::Bind<&Cube::HandleTileMove>(this)));
    subscriptions_.push_back(input.OnUndo.SubscribeScoped(engine::Bind<&Cube::Undo>(this)));

    CubeManager::Get().CubeLoaded();
    LoadDialogue();
}

CubeField* Cube::GetField(const engine::Int3& position) const {
    return grid ? grid->GetItem(position) : nullptr;
}

void Cube::SetPlayer(rollover::Player* player) {
    player_ = player;
}

void Cube::InitializaMapArrays() {
    for (CubeField* field : gameObject().GetComponentsInChildren<CubeField>()) {
        grid->Insert(*field);
    }
}

void Cube::LoadDialogue() {
    if (!dialogueAsset.empty()) {
        dialogue_ = ReadDialogueDocument(dialogueAsset, gameObject().name());
    }
}

void Cube::HandleRollMove(engine::Int3 shift) {
    auto move = std::make_shared<RollMove>(shift);
    moveHistory.push_back(move);
    for (CubeEntity* entity : gameObject().GetComponentsInChildren<CubeEntity>()) {
        entity->OnMove(move);
    }
}

void Cube::HandleTileMove() {
    InputEvents& input = InputEvents::Get();
    moveHistory.push_back(input.TileMoveState().CreateMove());
    input.MoveEnd();
}

void Cube::Undo() {
    // The undo control asks only while there is something to undo.
    if (moveHistory.empty()) {
        return;
    }
    const std::shared_ptr<Move> move = moveHistory.back();
    if (PlayerEvents::Get().InAnimation()) {
        // During a roll the undo takes that roll back from the step under way (the only way
        // out of a roll that never ends); during an undo's playback it is refused.
        rollover::Player* player = Player();
        auto roll = std::dynamic_pointer_cast<RollMove>(move);
        if (player && roll && player->Rolling()) {
            moveHistory.pop_back();
            player->TakeBack(roll);
        }
        return;
    }
    moveHistory.pop_back();
    if (auto roll = std::dynamic_pointer_cast<RollMove>(move)) {
        for (CubeEntity* entity : gameObject().GetComponentsInChildren<CubeEntity>()) {
            entity->OnUndo(roll);
        }
    } else if (auto tileMove = std::dynamic_pointer_cast<TileMove>(move)) {
        CubeField* start = tileMove->StartField();
        CubeField* end = tileMove->EndField();
        if (start && end && end->FloatingTile()) {
            start->BringTile(*end->FloatingTile());
        }
        InputEvents::Get().MoveEnd();
    }
}

int Cube::CalcTotalTreasuresCount() const {
    int untaken = 0;
    for (const Fragment* fragment : gameObject().GetComponentsInChildren<Fragment>()) {
        if (!fragment->Taken()) {
            ++untaken;
        }
    }
    return untaken;
}

bool Cube::CanWin() const {
    return CalcTotalTreasuresCount() == 0;
}

void Cube::TryWin() {
    if (CalcTotalTreasuresCount() == 0) {
        Win();
    }
}

void Cube::Win() {
    SfxPlayer::Get().PlayCubeComplete();
    CubeManager::Get().Win();
}

}  // namespace rollover
