#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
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

    // A roll is under way and nothing has asked to take it back yet.
    bool Rolling() const { return rolling_ && !takeBack_; }
    // The roll under way has gone round a loop it will never leave.
    bool InEndlessSlide() const { return Rolling() && loopStart_.has_value(); }
    // Takes back the roll under way, already off the history: the player finishes the step it
    // is taking and plays the roll back from there, as an undo after the roll's end would.
    // This is also the way out of a roll that never ends (a ring of slippery tiles).
    void TakeBack(const std::shared_ptr<RollMove>& move);
    bool AbleToFloat() const override { return false; }

    // The roll under way (or the latest) is a redo's replay.
    bool RecordingRedo() const;

    // How many times faster than normal the steps play: a restart rewinds quickly.
    float PlaybackSpeed() const { return playbackSpeed_; }
    void SetPlaybackSpeed(float speed) { playbackSpeed_ = speed > 0.0f ? speed : 1.0f; }
    // While set, a roll or an undo plays all of its steps at once, without animation or sound,
    // ending before OnMove or OnUndo returns: a long rewind skips through most of its moves.
    // A fall's fade still runs on by itself.
    void SetSkipping(bool skipping) { skipping_ = skipping; }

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
    // Turns the player by the step's share v (0 to 1) of its 90° about the lower leading edge.
    std::function<void(float)> RollModifier(const PlayerAnimation& animation);
    Tween& DoSlideAnimation(const PlayerAnimation& animation);
    Tween& DoDieAnimation(const PlayerAnimation& animation);
    // A skipped step: where the step ends at once, and a tween whose end RunSkippedSteps raises.
    Tween& SkipAnimation(const PlayerAnimation& animation);
    // Ends the skipped steps one after another, those they start included, in one loop
    // rather than nested in each other.
    void RunSkippedSteps();

    // Where a roll's chain of steps ends: by itself, or turning into a take-back.
    void EndChain();
    // The recorded step the slide about to start repeats, when the slide can only go round
    // the same loop for ever from here.
    std::optional<std::size_t> FindLoop(const PlayerAnimation& next) const;
    void UndoLastAnimation(const std::shared_ptr<RollMove>& move);
    void PlayHitSound();

    std::shared_ptr<RollMove> lastMove;
    bool inAnimation = false;
    bool rolling_ = false;
    std::shared_ptr<RollMove> takeBack_;
    // Set once an endless slide has gone round its loop: later laps are neither recorded nor
    // enter items, so a take-back plays back the first lap only.
    std::optional<std::size_t> loopStart_;
    // Between StartAnimation and EndAnimation.
    bool animating_ = false;
    float playbackSpeed_ = 1.0f;
    bool skipping_ = false;
    bool runningSkipped_ = false;
    std::deque<std::unique_ptr<Tween>> skipped_;
    bool alive_ = true;
    engine::Int3 lastDirection_;
};

}  // namespace rollover
