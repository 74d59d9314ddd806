/*
 * Runs one cube's move history: input events become moves, which are recorded, handed to the
 * cube's entities, and can be undone, redone or rewound to the start. A restart is itself a
 * recorded move holding what it rewound, so undoing it plays those moves again. Both directions
 * share one queue and one loop, ContinueRewind, which stops at each roll it shows and resumes when
 * HandleMoveEnd hears that the roll is over. While rewinding_ is set, undo, redo and restart are
 * refused.
 */
#include "Puzzle/Cube.h"

#include <stdexcept>

#include "Dialogue/Model/DialogueDocument.h"
#include "Engine/Core/Event.h"
#include "Engine/Scene/GameObject.h"
#include "Flow/CubeManager.h"
#include "Flow/SfxPlayer.h"
#include "Motion/Tweener.h"
#include "Puzzle/CubeEntity.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/Fragment.h"
#include "Puzzle/InputEvents.h"
#include "Puzzle/Player.h"
#include "Puzzle/PlayerEvents.h"
#include "Puzzle/RestartMove.h"
#include "Puzzle/RollMove.h"
#include "Puzzle/Tile.h"
#include "Puzzle/TileMove.h"

namespace rollover {

void Cube::Start() {
    // Made before InitializaMapArrays, which uses the grid unchecked.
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
    subscriptions_.push_back(input.OnRedo.SubscribeScoped(engine::Bind<&Cube::Redo>(this)));
    subscriptions_.push_back(input.OnRestart.SubscribeScoped(engine::Bind<&Cube::Restart>(this)));
    subscriptions_.push_back(
        input.OnMoveEnd.SubscribeScoped(engine::Bind<&Cube::HandleMoveEnd>(this)));

    CubeManager::Get().CubeLoaded();
    LoadDialogue();
}

CubeField* Cube::GetField(const engine::Int3& position) const {
    // Null until Start has made the grid, so callers must be ready for it.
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

namespace {

// What a redo replays for an undone move: a roll made again by the same step rules (its
// recorded steps were used up by the undo), the same drag, the same restart.
std::shared_ptr<Move> RedoOf(const std::shared_ptr<Move>& move) {
    if (auto roll = std::dynamic_pointer_cast<RollMove>(move)) {
        auto again = std::make_shared<RollMove>(roll->Direction());
        again->SetRedone(true);
        return again;
    }
    return move;
}

bool IsRestart(const std::shared_ptr<Move>& move) {
    return std::dynamic_pointer_cast<RestartMove>(move) != nullptr;
}

}  // namespace

void Cube::HandleRollMove(engine::Int3 shift) {
    // A new move by the player makes the undone ones unreachable. This is done here and not in
    // StartRoll, because Redo also goes through there and must keep the rest of its history.
    redoHistory_.clear();
    StartRoll(std::make_shared<RollMove>(shift));
}

void Cube::StartRoll(const std::shared_ptr<RollMove>& move) {
    // Recorded before the entities act, so that an undo during the roll finds it as the newest
    // move.
    moveHistory.push_back(move);
    for (CubeEntity* entity : gameObject().GetComponentsInChildren<CubeEntity>()) {
        entity->OnMove(move);
    }
}

void Cube::HandleTileMove() {
    redoHistory_.clear();
    InputEvents& input = InputEvents::Get();
    moveHistory.push_back(input.TileMoveState().CreateMove());
    input.MoveEnd();
}

void Cube::Undo() {
    // The undo control asks only while there is something to undo.
    if (moveHistory.empty() || rewinding_) {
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
            redoHistory_.push_back(RedoOf(roll));
            // The player gets the original roll with its recorded steps, while the redo history
            // holds a fresh one.
            player->TakeBack(roll);
        }
        return;
    }
    moveHistory.pop_back();
    redoHistory_.push_back(RedoOf(move));
    if (auto roll = std::dynamic_pointer_cast<RollMove>(move)) {
        for (CubeEntity* entity : gameObject().GetComponentsInChildren<CubeEntity>()) {
            entity->OnUndo(roll);
        }
    } else if (auto tileMove = std::dynamic_pointer_cast<TileMove>(move)) {
        UndoTileMove(*tileMove);
        // Putting the tile back is done within this call, so the end of the move is raised here.
        InputEvents::Get().MoveEnd();
    } else if (auto restart = std::dynamic_pointer_cast<RestartMove>(move)) {
        // Brings back every move the restart rewound, one after another.
        for (const std::shared_ptr<Move>& rewound : restart->Rewound()) {
            // Inserting at the front reverses the order, because the queue is emptied from the
            // back: rewound A, B, C becomes C, B, A, and A plays first.
            rewindQueue_.insert(rewindQueue_.begin(), rewound);
        }
        rewinding_ = true;
        replaying_ = true;
        ContinueRewind(false);
    }
}

void Cube::UndoTileMove(const TileMove& move) const {
    CubeField* start = move.StartField();
    CubeField* end = move.EndField();
    // If a field or the tile is gone, nothing moves, though the callers have already taken the
    // move off their lists.
    if (start && end && end->FloatingTile()) {
        start->BringTile(*end->FloatingTile());
    }
}

void Cube::Redo() {
    if (redoHistory_.empty() || rewinding_ || PlayerEvents::Get().InAnimation()) {
        return;
    }
    const std::shared_ptr<Move> move = redoHistory_.back();
    // Popped before the replay, because replaying a restart clears this history and a later pop
    // would find it empty.
    redoHistory_.pop_back();
    Replay(move);
}

void Cube::Replay(const std::shared_ptr<Move>& move) {
    if (auto roll = std::dynamic_pointer_cast<RollMove>(move)) {
        StartRoll(roll);
    } else if (auto tileMove = std::dynamic_pointer_cast<TileMove>(move)) {
        CubeField* start = tileMove->StartField();
        CubeField* end = tileMove->EndField();
        if (start && end && start->FloatingTile()) {
            end->BringTile(*start->FloatingTile());
        }
        moveHistory.push_back(tileMove);
        // During a rewind, a move end raised here would let HandleMoveEnd enter ContinueRewind
        // again from inside its own loop; that loop raises a single end when it finishes.
        if (!rewinding_) {
            InputEvents::Get().MoveEnd();
        }
    } else if (IsRestart(move)) {
        Restart();
    }
}

bool Cube::CanRestart() const {
    return !moveHistory.empty() && !IsRestart(moveHistory.back());
}

void Cube::Restart() {
    if (!CanRestart() || rewinding_ || PlayerEvents::Get().InAnimation()) {
        return;
    }
    // Everything since the cube's start, or since the latest restart, which left it there.
    auto first = moveHistory.end();
    // With history A, restart, B, C this stops at B, so only B and C are rewound and the history
    // becomes A, restart, restart. A restart's own list therefore never holds another restart.
    while (first != moveHistory.begin() && !IsRestart(*(first - 1))) {
        --first;
    }
    std::vector<std::shared_ptr<Move>> rewound;
    for (auto it = first; it != moveHistory.end(); ++it) {
        // Two lists are needed: the restart keeps moves that can be played again, while the queue
        // keeps the originals, whose recorded steps the undo uses up.
        rewound.push_back(RedoOf(*it));
        rewindQueue_.push_back(*it);
    }
    moveHistory.erase(first, moveHistory.end());
    moveHistory.push_back(std::make_shared<RestartMove>(std::move(rewound)));
    redoHistory_.clear();
    rewinding_ = true;
    replaying_ = false;
    ContinueRewind(false);
}

// Works from the back of the queue until a roll has to be shown, then returns and leaves the rest
// to the next move end. insideMoveEnd is true when a move end is already being handled, so that
// finishing does not raise a second one.
void Cube::ContinueRewind(bool insideMoveEnd) {
    rollover::Player* player = Player();
    std::size_t skipped = 0;
    while (!rewindQueue_.empty()) {
        // Only the last kRewindShownMoves entries are shown. With three more than that queued, the
        // first three are passed over if they are rolls, and the rest play at kRewindSpeed.
        if (rewindQueue_.size() > kRewindShownMoves) {
            if (skipped == kRewindSkipsPerFrame) {
                // The next ones in the next frame.
                Tweener::Get().Instant().ExitAfterDestroy(&gameObject()).SetOnEnd([this] {
                    ContinueRewind(false);
                });
                return;
            }
            // Tile moves count towards the frame's limit too, but take the ordinary path below,
            // which handles them without waiting.
            ++skipped;
            const std::shared_ptr<Move> move = rewindQueue_.back();
            if (auto roll = std::dynamic_pointer_cast<RollMove>(move); roll && player) {
                // Taken off before it runs, because a win reached during the roll clears the queue
                // and a pop after that would find it empty.
                rewindQueue_.pop_back();
                SkipRoll(*player, roll);
                continue;
            }
        }
        const std::shared_ptr<Move> move = rewindQueue_.back();
        rewindQueue_.pop_back();
        if (replaying_) {
            if (auto roll = std::dynamic_pointer_cast<RollMove>(move); roll && player) {
                player->SetPlaybackSpeed(kRewindSpeed);
                StartRoll(roll);
                // The loop must not go on while this roll is moving; its move end comes back
                // through HandleMoveEnd.
                return;
            }
            Replay(move);
            continue;
        }
        if (auto roll = std::dynamic_pointer_cast<RollMove>(move); roll && player) {
            player->SetPlaybackSpeed(kRewindSpeed);
            for (CubeEntity* entity : gameObject().GetComponentsInChildren<CubeEntity>()) {
                entity->OnUndo(roll);
            }
            return;
        }
        if (auto tileMove = std::dynamic_pointer_cast<TileMove>(move)) {
            UndoTileMove(*tileMove);
        }
    }
    // Cleared before the move end is raised, so that HandleMoveEnd does not start this again.
    rewinding_ = false;
    if (player) {
        player->SetPlaybackSpeed(1.0f);
    }
    if (!insideMoveEnd) {
        InputEvents::Get().MoveEnd();
    }
}

// Runs one roll in skipping mode, forwards or backwards as replaying_ says. The local guard resets
// both flags on every way out, an exception included.
void Cube::SkipRoll(rollover::Player& player, const std::shared_ptr<RollMove>& roll) {
    struct Skipping {
        rollover::Player& player;
        bool& skippingRoll;
        Skipping(rollover::Player& p, bool& s) : player(p), skippingRoll(s) {
            player.SetSkipping(true);
            skippingRoll = true;
        }
        ~Skipping() {
            player.SetSkipping(false);
            skippingRoll = false;
        }
    } skipping(player, skippingRoll_);
    if (replaying_) {
        StartRoll(roll);
        return;
    }
    for (CubeEntity* entity : gameObject().GetComponentsInChildren<CubeEntity>()) {
        entity->OnUndo(roll);
    }
}

void Cube::HandleMoveEnd() {
    // A skipped roll's move end is ignored, since the loop that skipped it is still running and
    // carries on by itself.
    if (rewinding_ && !skippingRoll_ && !PlayerEvents::Get().InAnimation()) {
        ContinueRewind(true);
    }
}

// Counts the fragments still to take, not all of them, so a cube without fragments gives zero and
// counts as won.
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
    // A win reached by a rewind (an undo keeps an irreversible fragment) ends it there: the
    // moves still to rewind would take the win back while the cube fades out.
    rewindQueue_.clear();
    SfxPlayer::Get().PlayCubeComplete();
    CubeManager::Get().Win();
}

}  // namespace rollover
