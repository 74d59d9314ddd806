#pragma once

#include <map>
#include <memory>
#include <string>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Subscription.h"
#include "Engine/Scene/Component.h"
#include "Puzzle/CubeState.h"
#include "UI/ParLabelMoves.h"

namespace rollover::engine {
class TextLabel;
}

namespace rollover {

class CubeLayout;
class Cube;

// From the fade-out of a solved cube until the next cube comes in, tells the moves it took against
// its par (the solver's fewest, worked out once per cube), and stores the cube's best result. The
// moves are counted as the par counts them (ParLabelMoves): an undone move is free unless its
// undo kept an irreversible fragment, moves played again by redo count, and a restart starts the
// count afresh where it keeps nothing. The object's UIElement shows it then; it has to come after
// this component, which must start while the object is still active to hear the fade-out begin.
class ParLabel : public engine::Component {
public:
    // Authored: the label written; the one on this object when none.
    engine::Ref<engine::TextLabel> label;

    // The moves on the cube's history since its start or its latest restart.
    static int MovesUsed(const Cube& cube);

protected:
    void Start() override;

private:
    void HandleCubeState(CubeState state);
    void HandleMoveEnd();
    // 0 when the solver finds no win within its bound.
    int ParOf(const std::shared_ptr<const CubeLayout>& layout);

    std::map<std::shared_ptr<const CubeLayout>, int> pars_;
    ParLabelMoves moves_;
    engine::Subscription cubeState_;
    engine::Subscription moveEnd_;
};

}  // namespace rollover
