#pragma once

#include <string_view>

#include "Engine/Core/Event.h"
#include "Engine/Math/Int3.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Service.h"
#include "Puzzle/TileMoveState.h"

namespace rollover {

// The user's commands and the phases of a tile drag, from where they happen to whoever
// reacts. It decides nothing: every guard lives with the raiser or the listener.
class InputEvents : public engine::Component, public engine::Service<InputEvents> {
public:
    static constexpr std::string_view kServiceName = "Input Events";

    engine::Event<engine::Int3> OnRollMove;
    engine::Event<> OnArrowPlaneCube;
    engine::Event<> OnMoveEnd;
    engine::Event<> OnUndo;
    engine::Event<> OnRedo;
    engine::Event<> OnRestart;
    engine::Event<> OnPreviousPage;
    engine::Event<> OnNextPage;
    engine::Event<> OnTileMoveStart;
    engine::Event<> OnTileMoveStep;
    engine::Event<> OnTileMoveEnd;

    // The one drag state of the hub's life; listeners read it, the dragged field updates its
    // CurrentField.
    rollover::TileMoveState& TileMoveState() { return tileMoveState_; }
    const rollover::TileMoveState& TileMoveState() const { return tileMoveState_; }

    void RollMove(engine::Int3 shift);
    void ArrowPlaneCube();
    void Undo();
    // Plays the latest undone move forward again.
    void Redo();
    // Rewinds the cube to its start as one move that an undo takes back.
    void Restart();
    void MoveEnd();
    void PreviousPage();
    void NextPage();

    // Starts a drag on this field with the tile floating on it (none if it has none). A
    // template only so that the field's type may stay incomplete here; it is instantiated by
    // the field, which knows itself.
    template <class Field>
    void TileMoveStart(Field& field) {
        tileMoveState_.SetIsMoving(true);
        tileMoveState_.SetStartField(&field);
        tileMoveState_.SetCurrentField(&field);
        tileMoveState_.SetTile(field.FloatingTile());
        OnTileMoveStart.Raise();
    }
    void TileMoveStep();
    // The fields and the tile stay as they were, for the listeners to build the move from.
    void TileMoveEnd();

private:
    rollover::TileMoveState tileMoveState_;
};

}  // namespace rollover
