/*
 * Turns a click into a solver search that runs across frames and ends in a hint drawn on the play
 * field. StartSearch replays the cube's history onto the cached model and opens the search,
 * GoOnSearching advances it from Update until it finishes, and Show passes the result to PulseMove
 * or fades in a text. One pulse_ serves both the waiting button and the hinted objects, so it is
 * stopped between the two. Clear undoes all of this and runs whenever the position the hint
 * answers is about to change.
 */
#include "UI/HintButton.h"

#include <algorithm>

#include "Controls/Arrow.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"
#include "Motion/Transparency.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/CubeFieldPlane.h"
#include "Puzzle/InputEvents.h"
#include "Puzzle/Player.h"
#include "Puzzle/PlayerEvents.h"
#include "Puzzle/ReplayedStates.h"
#include "Puzzle/Tile.h"

namespace rollover {

void HintButton::Start() {
    MoveAwareButton::Start();
    if (engine::Button* own = button.Get()) {
        subscriptions_.push_back(
            own->OnClick.SubscribeScoped(engine::Bind<&HintButton::StartSearch>(this)));
    }
    InputEvents& input = InputEvents::Get();
    subscriptions_.push_back(
        input.OnTileMoveStart.SubscribeScoped(engine::Bind<&HintButton::Clear>(this)));
    subscriptions_.push_back(PlayerEvents::Get().OnAnimationStart.SubscribeScoped(
        engine::Bind<&HintButton::Clear>(this)));
    subscriptions_.push_back(
        CubeManager::Get().OnCubeLoaded.SubscribeScoped(engine::Bind<&HintButton::Clear>(this)));
    // Leaving play for another state drops the hint as well, so a search does not finish under
    // another screen.
    subscriptions_.push_back(
        GameManager::Get().StateProvider().OnStateEnter.SubscribeScoped([this](GameState state) {
            if (state != GameState::PLAYING) {
                Clear();
            }
        }));
}

void HintButton::Update(float deltaTime) {
    if (search_) {
        GoOnSearching();
    }
    pulse_.Advance(deltaTime);
}

bool HintButton::Available() const {
    return CubeManager::Get().ActiveLayout() != nullptr;
}

// Rebuilds the model only when the active layout is a different object. Holding the layout in
// layout_ keeps it alive, so a new layout cannot reuse its address and pass for the old one. Null
// when no layout is active.
const PuzzleModel* HintButton::Model() {
    std::shared_ptr<const CubeLayout> layout = CubeManager::Get().ActiveLayout();
    if (!layout) {
        return nullptr;
    }
    if (layout != layout_) {
        model_.emplace(*layout);
        layout_ = std::move(layout);
    }
    return &*model_;
}

void HintButton::StartSearch() {
    if (search_) {
        return;  // a move would have dropped it: it still answers the play as it stands
    }
    // Must come before Model(), which may replace the model that an earlier search ran on.
    Clear();
    const Cube* cube = CubeManager::Get().ActiveCube();
    const PuzzleModel* model = Model();
    if (!cube || !model) {
        return;
    }
    SolverOptions options;
    // Raised to at least 1 before the cast, since a negative authored value would become a huge
    // unsigned bound.
    options.maxStates = static_cast<std::size_t>(std::max(1, maxStates));
    search_.emplace(*model, ReplayedStates(*model, *cube, cube->MoveHistory().size()), options);
    pulse_.Add(gameObject());
    GoOnSearching();  // a small cube's hint shows at once
}

void HintButton::GoOnSearching() {
    if (!search_->Advance(static_cast<std::size_t>(std::max(1, workPerFrame)))) {
        return;
    }
    // Copied out because the next line destroys the search that produced it.
    const rollover::Hint hint = search_->Result();
    search_.reset();
    pulse_.Stop();
    Show(hint);
}

void HintButton::Show(const rollover::Hint& hint) {
    shown_ = hint;
    if (hint.move) {
        PulseMove(*hint.move);
        // After a fall nothing but undos leads on.
        const Cube* cube = CubeManager::Get().ActiveCube();
        const rollover::Player* player = cube ? cube->Player() : nullptr;
        Transparency* text = noWinText.Get();
        if (hint.undos > 0 && player && !player->Alive() && text) {
            text->FadeIn();
        }
        return;
    }
    // Without an answer within the bound, saying "no win" could be wrong.
    if (Transparency* text = hint.bounded ? gaveUpText.Get() : noWinText.Get()) {
        text->FadeIn();
    }
    if (engine::GameObject* undo = undoButton.Get()) {
        pulse_.Add(*undo);
    }
}

void HintButton::PulseMove(const SolverMove& move) {
    const Cube& cube = *CubeManager::Get().ActiveCube();
    switch (move.kind) {
        case SolverMove::Kind::Roll:
            // Arrows are looked up across the whole scene, and each interactable one whose vector
            // equals the roll's shift pulses, so several can pulse for one hint.
            for (const engine::GameObject* root : scene().RootObjects()) {
                for (Arrow* arrow : root->GetComponentsInChildren<Arrow>()) {
                    if (arrow->interactable && arrow->GetVector3() == move.shift) {
                        pulse_.Add(arrow->gameObject());
                    }
                }
            }
            break;
        case SolverMove::Kind::Drag:
            if (move.path.empty()) {
                break;
            }
            // Only the ends of the path are marked: for a path over fields A, B, C the tile on A
            // pulses and the plane of C lights up, while B stays as it is.
            if (const CubeField* from = cube.GetField(move.path.front())) {
                if (Tile* tile = from->GetActiveTile()) {
                    pulse_.Add(tile->gameObject());
                }
            }
            if (const CubeField* to = cube.GetField(move.path.back())) {
                if (CubeFieldPlane* plane = to->Plane()) {
                    plane->SetOnAdjacent();
                    litTarget_ = plane;
                }
            }
            break;
        case SolverMove::Kind::Undo:
            if (engine::GameObject* undo = undoButton.Get()) {
                pulse_.Add(*undo);
            }
            break;
    }
}

// Safe to call with nothing shown, as each step then has nothing to undo; StartSearch relies on
// this. Resetting search_ is what abandons an unfinished search, because Update advances one only
// while it is set.
void HintButton::Clear() {
    search_.reset();
    pulse_.Stop();
    // A drag that starts lights the planes its own way.
    if (CubeFieldPlane* plane = litTarget_.Get();
        plane && !InputEvents::Get().TileMoveState().IsMoving()) {
        plane->Hide();
    }
    litTarget_.Reset();
    shown_.reset();
    // Only a text that is showing is faded out, as this also runs at the start of moves with no
    // hint up.
    for (Transparency* text : {noWinText.Get(), gaveUpText.Get()}) {
        if (text && text->visible) {
            text->FadeOut();
        }
    }
}

}  // namespace rollover
