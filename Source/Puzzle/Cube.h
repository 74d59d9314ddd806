#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Dialogue/Dialogue.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Subscription.h"
#include "Engine/Math/Int3.h"
#include "Engine/Scene/Component.h"
#include "Puzzle/Grid.h"

namespace rollover {

class CubeField;
class Move;
class Player;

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
    void Win();

    std::optional<Grid<CubeField>> grid;
    std::vector<std::shared_ptr<Move>> moveHistory;
    engine::Ref<rollover::Player> player_;
    std::optional<rollover::Dialogue> dialogue_;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace rollover
