#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Subscription.h"
#include "Motion/Pulse.h"
#include "Puzzle/Model/Hint.h"
#include "Puzzle/Model/PuzzleModel.h"
#include "UI/MoveAwareButton.h"

namespace rollover {

class CubeFieldPlane;
class CubeLayout;
class Transparency;

// The playing screen's hint button. A click asks the solver, from the play as it stands, for the
// next move of a shortest win and shows it until the next move starts: the arrow whose click
// makes the hinted roll pulses, or the movable tile to drag pulses and the field to drag it to
// lights up as a drag lights it; an undo makes the undo button pulse. When no win is left
// without undoing (the player fell) or none at all it says so (noWinText), and when the search
// gives up at its bound it says that (gaveUpText); the undo button pulses in all these cases. The
// search, undos of the moves made included, is bounded as a whole by maxStates and spread over
// frames, workPerFrame units (about a move explored each) a frame, so that play and input go on
// while it runs; the button pulses meanwhile. A move started before it ends drops it.
class HintButton : public MoveAwareButton {
public:
    // Authored.
    engine::Ref<Transparency> noWinText;
    engine::Ref<Transparency> gaveUpText;
    engine::Ref<engine::GameObject> undoButton;
    // Enough for every content cube's hint (the largest explores some 484,000 states) in under
    // two seconds of frames, each frame's share about a millisecond natively.
    int maxStates = 600'000;
    int workPerFrame = 12'000;

    // The hint shown now; none before a click and once the next move started.
    const std::optional<rollover::Hint>& ShownHint() const { return shown_; }
    // Whether a click's search is still running (it is spread over frames).
    bool Searching() const { return search_.has_value(); }

protected:
    void Start() override;
    void Update(float deltaTime) override;
    bool Available() const override;

private:
    void StartSearch();
    void GoOnSearching();
    void Show(const rollover::Hint& hint);
    void PulseMove(const SolverMove& move);
    void Clear();
    const PuzzleModel* Model();

    Pulse pulse_;
    engine::Ref<CubeFieldPlane> litTarget_;  // a drag's target field, lit as a drag lights it
    std::optional<rollover::Hint> shown_;
    std::shared_ptr<const CubeLayout> layout_;  // what model_ plays on
    std::optional<PuzzleModel> model_;
    std::optional<HintSearch> search_;  // on model_, so declared after it
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace rollover
