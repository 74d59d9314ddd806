#pragma once

#include <memory>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Event.h"
#include "Engine/Math/Int3.h"
#include "Puzzle/CubeEntity.h"
#include "Puzzle/PlayerAnimation.h"

namespace rollover {

class Tween;

// The block the user rolls. It moves one field per step, over a face's border in two steps
// about the cube's edge; the tile it lands on may send it on or let it fall. Every step is
// recorded into the current roll, so that undo can play the roll back step by step.
class Player : public CubeEntity {
public:
    // Authored: sounds of a roll landing, at least one.
    std::vector<engine::AudioClipRef> hitClips;

    bool Alive() const { return alive_; }
    // The direction of the latest step, an edge turn's second half included.
    engine::Int3 LastDirection() const { return lastDirection_; }

    // Starts one step. Checks nothing: only a living player that is not moving is moved.
    void Move(engine::Int3 direction, PlayerAnimationType animationType);

    void OnMove(const std::shared_ptr<RollMove>& move) override;
    void OnUndo(const std::shared_ptr<RollMove>& move) override;
    bool AbleToFloat() const override { return false; }

    // Raised when a step is recorded, and when a recorded step (already reversed) is played
    // back, for whoever follows the player's moves.
    engine::Event<const PlayerAnimation&> OnStepRecorded;
    engine::Event<const PlayerAnimation&> OnStepPlayedBack;

protected:
    void OnDestroy() override;

private:
    // Every chain of steps and every undo is one animation of the player events, from its
    // first step to its end.
    void StartAnimation();
    void EndAnimation();
    void SetAlive(bool alive) { alive_ = alive; }
    void SetLastDirection(const engine::Int3& direction) { lastDirection_ = direction; }

    void Record(const PlayerAnimation& animation);
    void EndStep(const PlayerAnimation& step);
    void EnterField(PlayerAnimationType animationType);

    Tween& DoAnimation(const PlayerAnimation& animation);
    Tween& DoRollAnimation(const PlayerAnimation& animation);
    Tween& DoSlideAnimation(const PlayerAnimation& animation);
    Tween& DoDieAnimation(const PlayerAnimation& animation);

    void UndoLastAnimation(const std::shared_ptr<RollMove>& move);
    void PlayHitSound();

    std::shared_ptr<RollMove> lastMove;
    bool inAnimation = false;
    // Between StartAnimation and EndAnimation.
    bool animating_ = false;
    bool alive_ = true;
    engine::Int3 lastDirection_;
};

}  // namespace rollover
