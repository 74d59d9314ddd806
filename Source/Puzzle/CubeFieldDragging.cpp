// The drag side of a field: its plane's pointer events start, step and end a drag of the
// movable tile, and every field repaints its plane on each phase of the drag.

#include "Engine/Core/Event.h"
#include "Flow/CubeManager.h"
#include "Flow/PlayInputGate.h"
#include "Pointing/MouseEventsEmitter.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/CubeFieldPlane.h"
#include "Puzzle/InputEvents.h"
#include "Puzzle/Player.h"
#include "Puzzle/PlayerEvents.h"
#include "Puzzle/Tile.h"

namespace rollover {
namespace {

MouseEventsEmitter* EmitterOf(const CubeFieldPlane* plane) {
    return plane ? plane->MouseEventsEmitter() : nullptr;
}

}  // namespace

void CubeField::SubscribeDragHandlers() {
    dragSubscriptions_.reserve(6);
    if (MouseEventsEmitter* emitter = EmitterOf(Plane())) {
        dragSubscriptions_.push_back(emitter->OnMouseDown.SubscribeScoped(
            engine::Bind<&CubeField::HandlePlaneMouseDown>(this)));
        dragSubscriptions_.push_back(emitter->OnMouseEnter.SubscribeScoped(
            engine::Bind<&CubeField::HandlePlaneMouseEnter>(this)));
        dragSubscriptions_.push_back(
            emitter->OnMouseUp.SubscribeScoped(engine::Bind<&CubeField::HandleMouseUp>(this)));
    }
    InputEvents& input = InputEvents::Get();
    dragSubscriptions_.push_back(
        input.OnTileMoveStep.SubscribeScoped(engine::Bind<&CubeField::HandleTileMoveStep>(this)));
    dragSubscriptions_.push_back(
        input.OnTileMoveStart.SubscribeScoped(engine::Bind<&CubeField::HandleTileMoveStart>(this)));
    dragSubscriptions_.push_back(
        input.OnTileMoveEnd.SubscribeScoped(engine::Bind<&CubeField::HandleTileMoveEnd>(this)));
}

void CubeField::HandlePlaneMouseDown() {
    if (!FloatingTile()) {
        return;
    }
    if (!PlayInputGate::IsLive()) {
        return;
    }
    const CubeManager& manager = CubeManager::Get();
    // The tile under the player stays put, and nothing moves while the player does.
    const Cube* active = manager.ActiveCube();
    const rollover::Player* player = active ? active->Player() : nullptr;
    if ((player && player->Field() == this) || PlayerEvents::Get().InAnimation()) {
        return;
    }
    InputEvents::Get().TileMoveStart(*this);
}

bool CubeField::IsEnterableForMovingTile() const {
    const rollover::TileMoveState& drag = InputEvents::Get().TileMoveState();
    if (!drag.IsMoving()) {
        return false;
    }
    // Holes and the fields of vanished tiles are free; an item does not stand in the way.
    const rollover::Tile* fixed = Tile();
    if ((fixed && fixed->Exists()) || FloatingTile()) {
        return false;
    }
    const CubeField* current = drag.CurrentField();
    return current && IsAdjacent(*current);
}

void CubeField::HandlePlaneMouseEnter() {
    if (!IsEnterableForMovingTile()) {
        return;
    }
    InputEvents& input = InputEvents::Get();
    rollover::TileMoveState& drag = input.TileMoveState();
    rollover::Tile* tile = drag.Tile();
    if (!tile) {
        return;  // the dragged tile is gone with its cube
    }
    BringTile(*tile);
    drag.SetCurrentField(this);
    input.TileMoveStep();
}

void CubeField::HandleMouseUp() {
    InputEvents& input = InputEvents::Get();
    const rollover::TileMoveState& drag = input.TileMoveState();
    // The current field's plane is interactable throughout, so some field always ends it.
    if (drag.IsMoving() && drag.CurrentField() == this) {
        input.TileMoveEnd();
    }
}

void CubeField::HandleTileMoveStart() {
    UpdatePlane();
}

void CubeField::HandleTileMoveStep() {
    UpdatePlane();
}

void CubeField::HandleTileMoveEnd() {
    UpdatePlane();
}

void CubeField::UpdatePlane() const {
    CubeFieldPlane* plane = Plane();
    if (!plane) {
        return;
    }
    const rollover::TileMoveState& drag = InputEvents::Get().TileMoveState();
    if (!drag.IsMoving()) {
        UpdatePlaneInteractable();
        plane->Hide();
        return;
    }
    if (drag.CurrentField() == this) {
        plane->SetOnMovingTile();
        plane->SetInteractable(true);
    } else if (IsEnterableForMovingTile()) {
        plane->SetOnAdjacent();
        plane->SetInteractable(true);
    } else {
        // Out of the way, but another movable tile still answers the pointer.
        plane->Hide();
        UpdatePlaneInteractable();
    }
}

}  // namespace rollover
