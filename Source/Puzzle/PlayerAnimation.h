#pragma once

#include "Engine/Math/Int3.h"
#include "Engine/Math/Rotation.h"
#include "Puzzle/PlayerAnimationType.h"

namespace rollover {

// One recorded step of the player: enough to show it and to play it back.
class PlayerAnimation {
public:
    PlayerAnimation(PlayerAnimationType type, engine::Int3 position, engine::Rotation rotation,
                    engine::Int3 direction = engine::Int3::Zero())
        : position_(position), rotation_(rotation), direction_(direction), type_(type) {}

    // Set while the step is played back by undo.
    bool Reversed = false;

    // The cell the player was in when the step began.
    engine::Int3 Position() const { return position_; }
    void SetPosition(const engine::Int3& position) { position_ = position; }

    // The step's frame: its up is the normal of the face the step is made on.
    engine::Rotation Rotation() const { return rotation_; }
    void SetRotation(const engine::Rotation& rotation) { rotation_ = rotation; }

    // Zero for a fall.
    engine::Int3 Direction() const { return direction_; }
    void SetDirection(const engine::Int3& direction) { direction_ = direction; }

    PlayerAnimationType Type() const { return type_; }
    void SetType(PlayerAnimationType type) { type_ = type; }

    // Turns the step round for playing it back.
    void Reverse() {
        direction_ = -direction_;
        Reversed = true;
    }

private:
    engine::Int3 position_;
    engine::Rotation rotation_;
    engine::Int3 direction_;
    PlayerAnimationType type_;
};

}  // namespace rollover
