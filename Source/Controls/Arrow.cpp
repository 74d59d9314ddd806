/*
 * Keeps a roll button in step with the game and turns its click into a roll. Events drive it: the
 * start of an animation or a tile move hides it, and the end of either, or entering PLAYING, works
 * out afresh whether its step has a tile to land on. That result sets both the alpha and the flag
 * the click checks. Steps are authored in the plane of the player's field and pass through the
 * field's rotation, so the same button works on every face.
 */
#include "Controls/Arrow.h"

#include "Engine/Math/Float3.h"
#include "Engine/Math/Rotation.h"
#include "Engine/Scene/GameObject.h"
#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"
#include "Flow/PlayCommand.h"
#include "Flow/PlayInputGate.h"
#include "Motion/Transparency.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/InputEvents.h"
#include "Puzzle/Player.h"
#include "Puzzle/PlayerEvents.h"
#include "Puzzle/Tile.h"

namespace rollover {
namespace {

using engine::Float3;
using engine::Int3;

// Null when there is no manager yet or no active cube; the callers below pass that on instead of
// failing.
const Cube* ActiveCube() {
    const CubeManager* manager = CubeManager::TryGet();
    return manager ? manager->ActiveCube() : nullptr;
}

const CubeField* PlayerField(const Cube* cube) {
    const Player* player = cube ? cube->Player() : nullptr;
    return player ? player->Field() : nullptr;
}

// A field-local vector turned onto the grid; rounding removes the rotation's float error.
Int3 OnGrid(const CubeField& field, const Float3& local) {
    return Int3::Round(field.transform().rotation() * local);
}

}  // namespace

void Arrow::Awake() {
    transparency = gameObject().GetComponent<Transparency>();
}

void Arrow::Start() {
    // The Transparency is optional: without one the arrow still tracks whether it may be clicked,
    // but has no alpha to change.
    if (Transparency* own = transparency.Get()) {
        subscriptions_.push_back(
            own->Visible.SubscribeScoped(engine::Bind<&Arrow::UpdateVisibility>(this)));
        subscriptions_.push_back(
            own->Invisible.SubscribeScoped(engine::Bind<&Arrow::StopInteraction>(this)));
    }
    PlayerEvents& playerEvents = PlayerEvents::Get();
    InputEvents& input = InputEvents::Get();
    subscriptions_.push_back(
        playerEvents.OnAnimationStart.SubscribeScoped(engine::Bind<&Arrow::Hide>(this)));
    subscriptions_.push_back(
        input.OnTileMoveStart.SubscribeScoped(engine::Bind<&Arrow::Hide>(this)));
    subscriptions_.push_back(
        playerEvents.OnAnimationEnd.SubscribeScoped(engine::Bind<&Arrow::UpdateVisibility>(this)));
    subscriptions_.push_back(
        input.OnTileMoveEnd.SubscribeScoped(engine::Bind<&Arrow::UpdateVisibility>(this)));
    subscriptions_.push_back(GameManager::Get().StateProvider().OnStateEnter.SubscribeScoped(
        engine::Bind<&Arrow::HandleGameStateEnter>(this)));
}

// The authored y goes into local z, since local y is the field's normal. On an unrotated field (1,
// 0) gives the shift (1, 0, 0); on one turned 180 degrees about z it gives (-1, 0, 0).
Int3 Arrow::GetVector3() const {
    const CubeField* field = PlayerField(ActiveCube());
    return field ? OnGrid(*field, Float3{float(x), 0.0f, float(y)}) : Int3::Zero();
}

Tile* Arrow::GetTileAfterMove(int directionX, int directionY) const {
    const Cube* cube = ActiveCube();
    const CubeField* field = PlayerField(cube);
    if (!field) {
        return nullptr;
    }
    const Int3 shift = OnGrid(*field, Float3{float(directionX), 0.0f, float(directionY)});
    const Int3 ahead = field->Position() + shift;
    // A field was found above, so cube cannot be null here.
    const CubeField* landing = cube->GetField(ahead);
    if (!landing) {
        // The step leaves the face: the field just around the cube's edge.
        landing = cube->GetField(ahead + OnGrid(*field, Float3::Down()));
    }
    return landing ? landing->GetActiveTile() : nullptr;
}

void Arrow::UpdateVisibility() {
    const Cube* cube = ActiveCube();
    const Player* player = cube ? cube->Player() : nullptr;
    if (!player) {
        // Without a player nothing is recomputed, and the arrow keeps its previous state.
        return;
    }
    const Tile* tile = GetTileAfterMove(x, y);
    // Play entered again while the player still rolls brings the arrows back only once the
    // roll has ended.
    const PlayerEvents* events = PlayerEvents::TryGet();
    const bool rolling = events && events->InAnimation();
    // A landing field may have no active tile, or one that does not exist, so both are tested.
    // When there is no PlayerEvents, the player counts as not rolling.
    const bool shown = tile && tile->Exists() && player->Alive() && !rolling;
    interactable = shown;
    if (Transparency* own = transparency.Get()) {
        own->SetAlpha(shown ? 1.0f : 0.0f);
    }
}

void Arrow::Hide() {
    interactable = false;
    if (Transparency* own = transparency.Get()) {
        own->SetAlpha(0.0f);
    }
}

void Arrow::OnClick() {
    // The field check matters because GetVector3 returns zero without one, which would request a
    // roll with no direction.
    if (!interactable || !PlayerField(ActiveCube())) {
        return;  // hidden, or no field to roll from
    }
    // A roll starts only between moves: one started during another would take over its steps.
    WhenPlayable(
        [this](InputEvents& events, const Cube& /*cube*/) { events.RollMove(GetVector3()); });
}

void Arrow::HandleGameStateEnter(GameState state) {
    // Entering any other state changes nothing here.
    if (state == GameState::PLAYING) {
        UpdateVisibility();
    }
}

}  // namespace rollover
