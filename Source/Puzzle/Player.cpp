/*
 * Plays a roll as a chain of steps, each started by Move and carried on by the end callback of its
 * tween. Move records the step and animates it, EndStep puts the player on the field reached, and
 * EnterField lets the item and tile there respond; a tile that calls Move again prolongs the
 * chain, otherwise EndChain closes it. The steps gather in the current RollMove, and undo pops
 * them from the back, playing each in reverse. A take-back asked for mid-roll waits in takeBack_
 * until a step has ended, so the record and the player's place agree when the playback begins.
 */
#include "Puzzle/Player.h"

#include <optional>
#include <utility>
#include <vector>

#include "Engine/Math/Float3.h"
#include "Engine/Math/Rotation.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/GameObject.h"
#include "Flow/SfxPlayer.h"
#include "Motion/Transparency.h"
#include "Motion/Tweener.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/Item.h"
#include "Puzzle/PlayerEvents.h"
#include "Puzzle/RollMove.h"
#include "Puzzle/Tile.h"

namespace rollover {
namespace {

using engine::Float3;
using engine::Int3;
using engine::Rotation;

// The duration at normal speed, which DoAnimation divides by playbackSpeed_: at speed 4 a step
// takes 0.025.
constexpr float kStepDuration = 0.1f;

}  // namespace

void Player::OnDestroy() {
    CubeEntity::OnDestroy();
    // A cube replaced in the middle of a chain takes its player with it: the chain's end
    // never comes, so its animation ends here, or every later drag would wait for it.
    if (animating_) {
        animating_ = false;
        if (PlayerEvents* events = PlayerEvents::TryGet()) {
            events->AnimationAbandoned();
        }
    }
}

bool Player::RecordingRedo() const {
    return lastMove && lastMove->Redone();
}

// Move calls this for every step of a chain, and OnUndo once more when a take-back follows, while
// EndAnimation comes once at the very end. Starts and ends therefore do not pair up one to one.
void Player::StartAnimation() {
    animating_ = true;
    PlayerEvents::Get().AnimationStart();
}

void Player::EndAnimation() {
    animating_ = false;
    PlayerEvents::Get().AnimationEnd();
}

void Player::OnMove(const std::shared_ptr<RollMove>& move) {
    // The record and the loop state must be set before Move, which searches the one and tests the
    // other for its first step.
    lastMove = move;
    rolling_ = true;
    loopStart_.reset();
    Move(move->Direction(), PlayerAnimationType::ROLL);
    RunSkippedSteps();
}

// Only notes the request. Move acts on it when the chain would take its next step, or EndChain
// when there is none; with no roll under way it is dropped.
void Player::TakeBack(const std::shared_ptr<RollMove>& move) {
    if (rolling_) {
        takeBack_ = move;
    }
}

void Player::EndChain() {
    rolling_ = false;
    loopStart_.reset();
    // Emptied before OnUndo runs, so the request is served once and cannot turn the next roll back
    // too. The animation stays open on this path: UndoLastAnimation ends it when the record is
    // used up.
    if (const std::shared_ptr<RollMove> move = std::exchange(takeBack_, nullptr)) {
        OnUndo(move);
        return;
    }
    EndAnimation();
}

// Must run before `next` is recorded, or it would match itself. With a roll as step 0 and a ring
// of four slides as steps 1 to 4, the next slide equals step 1, and the result is 1 if the fields
// that steps 1 to 4 lead to still have their tiles.
std::optional<std::size_t> Player::FindLoop(const PlayerAnimation& next) const {
    const Cube* owner = cube.Get();
    if (!lastMove || !owner || next.Type() != PlayerAnimationType::SLIDE) {
        return std::nullopt;
    }
    const std::vector<PlayerAnimation>& steps = lastMove->PlayerAnimations();
    for (std::size_t k = 0; k < steps.size(); ++k) {
        if (steps[k].Type() != next.Type() || steps[k].Position() != next.Position() ||
            steps[k].Direction() != next.Direction()) {
            continue;
        }
        // The slide is back where it was. It goes round the same way for ever unless a tile
        // it passed has gone since (a vanish tile it left).
        bool unchanged = true;
        for (std::size_t i = k; i < steps.size() && unchanged; ++i) {
            const CubeField* landing = owner->GetField(steps[i].Position() + steps[i].Direction());
            const Tile* tile = landing ? landing->GetActiveTile() : nullptr;
            // No field means the step ended in an edge cell. The second half of the turn is a
            // recorded step of its own, so the field across is checked with it.
            unchanged = !landing || (tile && tile->Exists());
        }
        return unchanged ? std::optional<std::size_t>(k) : std::nullopt;
    }
    return std::nullopt;
}

void Player::Move(Int3 direction, PlayerAnimationType animationType) {
    CubeField* field = Field();
    // Outside a loop the record reaches exactly to where the player stands, so playback can begin
    // at once. Within a loop later laps are unrecorded, and the player must first go on to the
    // loop's start.
    if (takeBack_ && !loopStart_) {
        // EnterField clears this flag before calling the tile that leads here and tests it
        // afterwards. Left false, it would make EnterField call EndChain a second time and
        // announce the end while the undo is still playing.
        inAnimation = true;  // the chain goes on, backwards
        EndChain();
        return;
    }
    if (!field) {
        return;  // nowhere to step from
    }
    const PlayerAnimation next(animationType, field->Position(), field->transform().rotation(),
                               direction);
    if (!loopStart_) {
        loopStart_ = FindLoop(next);
    }
    if (loopStart_ && takeBack_) {
        // Round the loop to where it began, so that playing back its first lap ends the roll.
        const PlayerAnimation& start = lastMove->PlayerAnimations()[*loopStart_];
        if (start.Position() == next.Position() && start.Direction() == next.Direction()) {
            inAnimation = true;
            EndChain();
            return;
        }
    }
    SetLastDirection(direction);
    StartAnimation();
    if (Tile* tile = field->GetActiveTile()) {
        tile->OnPlayerLeave();
    }
    inAnimation = true;
    Record(next);
    // The step is captured by value because the callback runs after this call has returned.
    DoAnimation(next).SetOnEnd([this, next] { EndStep(next); });
}

void Player::Record(const PlayerAnimation& animation) {
    if (loopStart_) {
        return;  // the laps after the first change nothing and are not played back
    }
    if (lastMove) {
        lastMove->PlayerAnimations().push_back(animation);
    }
    OnStepRecorded.Raise(animation);
}

// A roll towards (1, 0, 0) with up (0, 1, 0) that finds no field gets down (0, -1, 0). The turn
// carries the direction onto down, and so up onto (1, 0, 0), the next face's normal. The second
// half is recorded separately, so undo takes two steps back over the edge.
void Player::EndStep(const PlayerAnimation& step) {
    const Int3 reached = step.Position() + step.Direction();
    const Cube* owner = cube.Get();
    if (CubeField* next = owner ? owner->GetField(reached) : nullptr) {
        ChangeField(*next, true);
        EnterField(step.Type());
        return;
    }

    // Over the border: the player hangs in the edge cell and turns down onto the next face.
    const Int3 down = Int3::Round(step.Rotation() * Float3::Down());
    SetLastDirection(down);
    const Rotation turn = Rotation::FromToRotation(step.Direction().ToFloat3(), down.ToFloat3());
    const PlayerAnimation over(step.Type(), reached, turn * step.Rotation(), down);
    Record(over);
    DoAnimation(over).SetOnEnd([this, over] {
        const Cube* current = cube.Get();
        CubeField* across =
            current ? current->GetField(over.Position() + over.Direction()) : nullptr;
        if (!across) {
            // A cube with no field across its edge breaks the shape every cube must have; the
            // chain ends where the player hangs rather than wander off the grid.
            EndChain();
            return;
        }
        ChangeField(*across, true);
        EnterField(over.Type());
    });
}

void Player::EnterField(PlayerAnimationType animationType) {
    // Cleared before the tile is told, so that after OnPlayerEnter a true value means the tile has
    // started another step, whose end will carry the chain on.
    inAnimation = false;
    CubeField* field = Field();
    if (!field) {
        EndChain();
        return;
    }
    // Comes before the tile check, so an item is entered even on a field where the player then
    // falls.
    if (rollover::Item* item = field->Item(); item && !loopStart_) {
        item->OnPlayerEnter();
    }
    Tile* tile = field->GetActiveTile();
    if (!tile || !tile->Exists()) {
        SetAlive(false);
        const PlayerAnimation fall(PlayerAnimationType::DIE, field->Position(),
                                   field->transform().rotation());
        Record(fall);
        DoAnimation(fall).SetOnEnd([this] { EndChain(); });
        return;
    }
    if (animationType == PlayerAnimationType::ROLL) {
        PlayHitSound();
    }
    tile->OnPlayerEnter();
    if (!inAnimation) {
        EndChain();
    }
}

Tween& Player::DoAnimation(const PlayerAnimation& animation) {
    if (skipping_) {
        return SkipAnimation(animation);
    }
    Tween* tween = nullptr;
    switch (animation.Type()) {
        case PlayerAnimationType::ROLL:
            tween = &DoRollAnimation(animation);
            break;
        case PlayerAnimationType::SLIDE:
            tween = &DoSlideAnimation(animation);
            break;
        case PlayerAnimationType::DIE:
            tween = &DoDieAnimation(animation);
            break;
    }
    if (!tween) {
        tween = &Tweener::Get().Instant();
    }
    if (playbackSpeed_ != 1.0f) {
        tween->SetDuration(tween->duration / playbackSpeed_);
    }
    // The continuation runs on this player; it must not outlive it.
    return tween->ExitAfterDestroy(&gameObject());
}

Tween& Player::SkipAnimation(const PlayerAnimation& animation) {
    switch (animation.Type()) {
        case PlayerAnimationType::ROLL:
            RollModifier(animation)(1.0f);
            break;
        case PlayerAnimationType::SLIDE:
            transform().SetPosition(transform().position() + animation.Direction().ToFloat3());
            break;
        case PlayerAnimationType::DIE:
            DoDieAnimation(animation);
            break;
    }
    // The end cannot be raised here, since the caller sets it only on the tween returned. The
    // queue owns the tween, which keeps the reference valid until RunSkippedSteps takes it out.
    skipped_.push_back(std::make_unique<Tween>());
    return *skipped_.back();
}

void Player::RunSkippedSteps() {
    // A step's end may reach OnUndo, which calls this again. The inner call leaves the new steps
    // to the loop already running.
    if (runningSkipped_) {
        return;
    }
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running(runningSkipped_);
    while (!skipped_.empty()) {
        // Taken out of the queue first, because its callback may append further steps, and kept
        // here so that the tween outlives its own callback.
        const std::unique_ptr<Tween> step = std::move(skipped_.front());
        skipped_.pop_front();
        step->OnEnd.Raise();
    }
}

Tween& Player::DoRollAnimation(const PlayerAnimation& animation) {
    return Tweener::Get().Tween(RollModifier(animation)).SetDuration(kStepDuration);
}

// Reads the transform at once, so it must be called when the step begins. From (0, 0, 0) with up
// (0, 1, 0) and direction (1, 0, 0) the pivot is (0.5, -0.5, 0) and the axis (0, 0, -1), which
// brings the player to (1, 0, 0). An edge turn's second half starts there and finds the same
// pivot.
std::function<void(float)> Player::RollModifier(const PlayerAnimation& animation) {
    const Float3 start = transform().position();
    const Float3 direction = animation.Direction().ToFloat3();
    const Float3 up = animation.Rotation() * Float3::Up();
    // The lower leading edge; its direction carries up onto the step's direction.
    const Float3 pivot =
        start + animation.Rotation() * Float3{0.0f, -0.5f, 0.0f} + 0.5f * direction;
    const Float3 axis = Float3::Cross(up, direction);
    return [this, pivot, axis, angle = 0.0f](float v) mutable {
        const float next = 90.0f * v;
        // RotateAround adds to the present pose, so only the angle gained since the last call is
        // applied: shares 0.5 and then 1 turn 45° each.
        transform().RotateAround(pivot, axis, next - angle);
        angle = next;
    };
}

Tween& Player::DoSlideAnimation(const PlayerAnimation& animation) {
    const Float3 start = transform().position();
    return Tweener::Get()
        .MoveGlobal(gameObject(), start, start + animation.Direction().ToFloat3())
        .SetDuration(kStepDuration);
}

Tween& Player::DoDieAnimation(const PlayerAnimation& animation) {
    Transparency* fading = transparency.Get();
    if (!fading) {
        // Without a fade there must still be a tween, since its end is what continues the chain or
        // the undo.
        return Tweener::Get().Instant();
    }
    return animation.Reversed ? fading->FadeIn() : fading->FadeOut();
}

void Player::OnUndo(const std::shared_ptr<RollMove>& move) {
    StartAnimation();
    SetAlive(true);
    UndoLastAnimation(move);
    RunSkippedSteps();
}

// Each step's end calls this again until the move's record is empty, and only then does the
// animation end. The record is consumed on the way.
void Player::UndoLastAnimation(const std::shared_ptr<RollMove>& move) {
    std::vector<PlayerAnimation>& steps = move->PlayerAnimations();
    if (steps.empty()) {
        EndAnimation();
        return;
    }
    PlayerAnimation step = steps.back();
    steps.pop_back();
    step.Reverse();
    OnStepPlayedBack.Raise(step);

    const bool fall = step.Type() == PlayerAnimationType::DIE;
    // Undoes EnterField in the opposite order, tile before item. A fall did not leave its field,
    // so an item entered there is undone with the step before the fall, which is played back next.
    if (CubeField* field = Field(); field && !fall) {
        if (Tile* tile = field->GetActiveTile()) {
            tile->OnPlayerEnterUndo();
        }
        if (rollover::Item* item = field->Item()) {
            item->OnPlayerEnterUndo();
        }
    }
    DoAnimation(step).SetOnEnd([this, move, step, fall] {
        if (!fall) {
            const Cube* current = cube.Get();
            CubeField* back = current ? current->GetField(step.Position()) : nullptr;
            if (!back) {
                SetField(nullptr);  // the step began in an edge cell
            } else if (Tile* tile = back->GetActiveTile()) {
                ChangeField(*back, true);
                if (step.Type() == PlayerAnimationType::ROLL) {
                    PlayHitSound();
                }
                tile->OnPlayerLeaveUndo();
            }
        }
        UndoLastAnimation(move);
    });
}

// An edge roll sounds once in either direction, because the half that ends in the edge cell does
// not get here.
void Player::PlayHitSound() {
    const int count = static_cast<int>(hitClips.size());
    if (count == 0 || skipping_) {
        return;
    }
    // From 0 to count - 2: with two clips or more the last one is never drawn.
    const int index = engine::Platform::Current().random().Range(0, count - 1);
    SfxPlayer::Get().PlayHit(hitClips[static_cast<std::size_t>(index)]);
}

}  // namespace rollover
