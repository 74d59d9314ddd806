#pragma once

#include <vector>

#include "Engine/Math/Int3.h"
#include "Puzzle/Move.h"
#include "Puzzle/PlayerAnimation.h"

namespace rollover {

// A roll of the player and every step it led to: the roll itself, slides, edge turns, a fall.
class RollMove : public Move {
public:
    explicit RollMove(engine::Int3 direction) : direction_(direction) {}

    engine::Int3 Direction() const { return direction_; }
    void SetDirection(const engine::Int3& direction) { direction_ = direction; }

    // Played again by a redo rather than made by the user.
    bool Redone() const { return redone_; }
    void SetRedone(bool redone) { redone_ = redone; }

    // Used as a stack: the latest step is at the back.
    std::vector<PlayerAnimation>& PlayerAnimations() { return playerAnimations_; }
    const std::vector<PlayerAnimation>& PlayerAnimations() const { return playerAnimations_; }

private:
    engine::Int3 direction_;
    bool redone_ = false;
    std::vector<PlayerAnimation> playerAnimations_;
};

}  // namespace rollover
