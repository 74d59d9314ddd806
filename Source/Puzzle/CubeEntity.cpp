/*
 * Moves and fades an entity on its field as the cube's state changes, and lifts it while it is
 * present. A fade state starts a wait that depends on the distance to the camera, and the end of
 * that wait starts the fade and the drop or rise together. Both the tween and Update write the
 * local position, so the present flag decides whose turn it is: it is set when the drop ends and
 * cleared before the rise begins.
 */
#include "Puzzle/CubeEntity.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Event.h"
#include "Engine/Math/Float3.h"
#include "Engine/Scene/GameObject.h"
#include "Flow/CubeManager.h"
#include "Motion/Transparency.h"
#include "Motion/Tweener.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/InputEvents.h"
#include "Puzzle/Player.h"
#include "Puzzle/Tile.h"

namespace rollover {
namespace {

// Distance from the camera at which an entity waits no time at all.
constexpr float kNoDelayDistance = 7.0f;
// A field 11 units away waits (11 - 7) * 0.05 = 0.2 s.
constexpr float kDelayPerUnit = 0.05f;  // seconds
constexpr float kDropHeight = 1.0f;     // world units

// One full bob takes 2 * pi / 1.4, about 4.5 s, and swings between -0.3 and 0.3 units around the
// resting place.
constexpr double kBobSpeed = 1.4;      // radians of the bob per second
constexpr float kBobHeight = 0.3f;     // world units
constexpr float kPickedHeight = 0.4f;  // world units

}  // namespace

void CubeEntity::Awake() {
    transparency = gameObject().GetComponent<Transparency>();
    SetField(gameObject().GetComponentInParent<CubeField>());
}

void CubeEntity::Start() {
    CubeManager& manager = CubeManager::Get();
    cube = manager.ActiveCube();
    cubeState_ = manager.StateProvider().OnState.SubscribeScoped(
        engine::Bind<&CubeEntity::HandleCubeState>(this));
    if (Transparency* own = transparency.Get()) {
        own->fadeDuration = FadeSeconds();
    }
}

void CubeEntity::ChangeField(CubeField& otherField, bool worldPositionStays) {
    // The scene parent and the stored field change together, since the delay, the drag check and
    // the bob all read the stored one. The old and new fields' tile slots are not touched here;
    // CubeField::BringTile keeps those.
    transform().SetParent(&otherField.transform(), worldPositionStays);
    SetField(&otherField);
}

void CubeEntity::SetField(CubeField* field) {
    field_ = field;
}

void CubeEntity::HandleCubeState(CubeState state) {
    if (state == CubeState::FADE_IN) {
        Intro();
    } else if (state == CubeState::FADE_OUT) {
        Outro();
    }
}

float CubeEntity::FadeSeconds() {
    const CubeManager* manager = CubeManager::TryGet();
    // Without a manager the full FADE_DURATION applies.
    return manager ? std::min(FADE_DURATION, manager->FadeSeconds()) : FADE_DURATION;
}

float CubeEntity::Delay() const {
    const CubeField* field = Field();
    if (!field) {
        return 0.0f;  // only the player is ever off a field, and only in the middle of an undo
    }
    return (field->CalcDistanceToCamera() - kNoDelayDistance) * kDelayPerUnit;
}

Tween& CubeEntity::IntroTween() {
    // The place is read when the tween is made, and every step is an offset from it: at v = 0 the
    // entity is 1 unit up, at 0.75 it is 0.25 up, at 1 it is back in place. The callback holds a
    // bare this, which is why the tween is tied to the object's life.
    const engine::Float3 start = transform().localPosition();
    return Tweener::Get()
        .Tween([this, start](float v) {
            transform().SetLocalPosition(start +
                                         engine::Float3{0.0f, (1.0f - v) * kDropHeight, 0.0f});
        })
        .SetDuration(FadeSeconds())
        .ExitAfterDestroy(&gameObject());
}

void CubeEntity::Intro() {
    // The wait outlives nothing: its end asks whether the entity is still there.
    Tweener::Get().Tween().SetDuration(Delay()).SetOnEnd([self = engine::Ref<CubeEntity>(this)] {
        CubeEntity* entity = self.Get();
        if (!entity) {
            return;
        }
        if (Transparency* fading = entity->transparency.Get()) {
            fading->FadeIn();
        }
        entity->IntroTween().SetEasing(Easing::CUBIC_OUT).SetOnEnd([self] {
            if (CubeEntity* arrived = self.Get()) {
                // Set only at the end of the drop; any earlier, Update would overwrite the height
                // the tween is writing.
                arrived->present = true;
            }
        });
    });
}

void CubeEntity::Outro() {
    if (!Visible()) {
        return;  // a vanished tile has left already
    }
    Tweener::Get().Tween().SetDuration(Delay()).SetOnEnd([self = engine::Ref<CubeEntity>(this)] {
        CubeEntity* entity = self.Get();
        if (!entity) {
            return;
        }
        // Cleared first so that Update stops writing the position. The rise then starts from
        // whatever height the bob had reached.
        entity->present = false;
        if (Transparency* fading = entity->transparency.Get()) {
            fading->FadeOut();
        }
        entity->IntroTween().SetEasing(Easing::CUBIC_OUT).Reverse();
    });
}

bool CubeEntity::IsPicked() const {
    const CubeField* field = Field();
    const InputEvents* input = InputEvents::TryGet();
    if (!field || !input) {
        return false;
    }
    const TileMoveState& drag = input->TileMoveState();
    // The null test matters: without it, a drag whose tile is gone would match every field that
    // has no floating tile.
    return drag.IsMoving() && drag.Tile() != nullptr && drag.Tile() == field->FloatingTile();
}

void CubeEntity::Update(float deltaTime) {
    if (!AbleToFloat() || !present) {
        return;
    }
    y = 0.0f;
    const CubeField* field = Field();
    const Tile* active = field ? field->GetActiveTile() : nullptr;
    if (active && active->movable) {
        const Cube* owner = cube.Get();
        const rollover::Player* player = owner ? owner->Player() : nullptr;
        // The tile under the player is held level, and so is an item on that field.
        if (player && player->Field() == field) {
            y = 0.0f;
        } else if (IsPicked()) {
            y = kPickedHeight;
        } else {
            y = static_cast<float>(std::sin(static_cast<double>(time) * kBobSpeed)) * kBobHeight;
        }
    }
    // Runs even when no movable tile is below, so an entity whose field has lost its tile settles
    // back to height 0.
    UpdatePositionY();
    // Time starts at 0 and advances only past the check above, so the first bob begins at sin(0) =
    // 0, just where the drop ended.
    time += deltaTime;
}

void CubeEntity::UpdatePositionY() {
    transform().SetLocalPosition({0.0f, y, 0.0f});
}

}  // namespace rollover
