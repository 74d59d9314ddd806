#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Ref.h"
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
    void OnDestroy() override;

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
};

}  // namespace rollover
