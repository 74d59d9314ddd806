#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Subscription.h"
#include "Engine/Math/Rgba.h"
#include "Engine/Scene/Component.h"
#include "Puzzle/CubeState.h"
#include "UI/ParLabelMoves.h"

namespace rollover::engine {
class Image;
class TextLabel;
}  // namespace rollover::engine

namespace rollover {

class CubeLayout;
class Cube;

// The result of a solved cube, written the moment it is won: the moves it took against its
// par (the solver's fewest, worked out once per cube), the stars they earn and the cube's best
// result, which it stores. The moves are counted as the par counts them (ParLabelMoves): an undone
// move is free unless its undo kept an irreversible fragment, moves played again by redo count,
// and a restart starts the count afresh where it keeps nothing. The card's UIElement shows it; this component must start
// while its object is still active, to hear the win.
class ResultCard : public engine::Component {
public:
    // Authored: the labels written and the stars coloured; each may be absent.
    engine::Ref<engine::TextLabel> heading;
    engine::Ref<engine::TextLabel> movesLabel;
    engine::Ref<engine::TextLabel> bestLabel;
    std::vector<engine::Ref<engine::Image>> stars;
    engine::Rgba earnedColor{0.96f, 0.66f, 0.24f, 1.0f};
    engine::Rgba unearnedColor{0.80f, 0.80f, 0.84f, 1.0f};

    // The moves on the cube's history since its start or its latest restart.
    static int MovesUsed(const Cube& cube);
    // The stars the latest result earned; 0 before any.
    int StarsShown() const { return starsShown_; }

protected:
    void Start() override;

private:
    void HandleWin();
    void HandleCubeState(CubeState state);
    void HandleMoveEnd();
    void Clear();
    void ShowStars(int earned);
    // 0 when the solver finds no win within its bound.
    int ParOf(const std::shared_ptr<const CubeLayout>& layout);

    std::map<std::shared_ptr<const CubeLayout>, int> pars_;
    ParLabelMoves moves_;
    std::vector<engine::Subscription> subscriptions_;
    int starsShown_ = 0;
};

}  // namespace rollover
