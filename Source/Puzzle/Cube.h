#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Dialogue/Model/Dialogue.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Subscription.h"
#include "Engine/Math/Int3.h"
#include "Engine/Scene/Component.h"
#include "Puzzle/Grid.h"

namespace rollover {

class CubeField;
class Move;
class Player;
class RollMove;
class TileMove;

// The root of one puzzle: builds its grid of fields when it starts, finds its player, turns the
// user's commands into moves on its history and decides the win.
class Cube : public engine::Component {
public:
    // Cells per axis of every cube's grid.
    static constexpr int MAP_SIZE = 7;

    // Authored: the cube's dialogue document, may be empty.
    std::string dialogueAsset;
    // Authored: the name of the cube's help video clip, empty when it has none.
    std::string videoClip;

    // Read from dialogueAsset when the cube starts; none without an asset and before the start.
    rollover::Dialogue* Dialogue() { return dialogue_ ? &*dialogue_ : nullptr; }
    const rollover::Dialogue* Dialogue() const { return dialogue_ ? &*dialogue_ : nullptr; }

    rollover::Player* Player() const { return player_.Get(); }

    // None where no field stands, and before the cube has started.
    CubeField* GetField(const engine::Int3& position) const;

    // Latest move at the back.
    const std::vector<std::shared_ptr<Move>>& MoveHistory() const { return moveHistory; }
    bool CanUndo() const { return !moveHistory.empty(); }
    // Moves undone since the latest new move, latest undone at the back.
    const std::vector<std::shared_ptr<Move>>& RedoHistory() const { return redoHistory_; }
    bool CanRedo() const { return !redoHistory_.empty(); }
    // Something was done since the cube's start (or since the latest restart).
    bool CanRestart() const;
    // A restart's rewind is under way.
    bool Rewinding() const { return rewinding_; }

    // How many times faster than a move a restart's rewind plays its steps back.
    static constexpr float kRewindSpeed = 4.0f;
    // A rewind shows only its last moves; those before are skipped through, at once and this
    // many a frame, so that it takes a few seconds however long the play was.
    static constexpr std::size_t kRewindShownMoves = 12;
    static constexpr std::size_t kRewindSkipsPerFrame = 100;

    // The fragments still to be taken (not all of them, despite the name).
    int CalcTotalTreasuresCount() const;
    bool CanWin() const;
    void TryWin();

protected:
    void Start() override;

private:
    void SetPlayer(rollover::Player* player);
    void InitializaMapArrays();
    void LoadDialogue();

    void HandleRollMove(engine::Int3 shift);
    void HandleTileMove();
    void Undo();
    void Redo();
    void Restart();
    void Win();

    // Puts a move on the history that a redo makes, keeping what can still be redone.
    void Replay(const std::shared_ptr<Move>& move);
    void StartRoll(const std::shared_ptr<RollMove>& move);
    void UndoTileMove(const TileMove& move) const;
    // Undoes the rewind's next moves: dragged tiles at once, up to the next roll, which plays
    // back quickly; the rewind goes on when that roll's move ends. The move's end is raised
    // once when the rewind is over, unless it ends inside the end of its last roll.
    void ContinueRewind(bool insideMoveEnd);
    // Undoes (or, replaying, makes) a roll of the rewind at once.
    void SkipRoll(rollover::Player& player, const std::shared_ptr<RollMove>& roll);
    void HandleMoveEnd();

    std::optional<Grid<CubeField>> grid;
    std::vector<std::shared_ptr<Move>> moveHistory;
    std::vector<std::shared_ptr<Move>> redoHistory_;
    std::vector<std::shared_ptr<Move>> rewindQueue_;  // the next to undo at the back
    bool rewinding_ = false;
    bool replaying_ = false;     // the rewind plays the queue forward (a restart undone)
    bool skippingRoll_ = false;  // a skipped roll's move end is no step of the rewind
    engine::Ref<rollover::Player> player_;
    std::optional<rollover::Dialogue> dialogue_;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace rollover
