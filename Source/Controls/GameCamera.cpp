#include "Controls/GameCamera.h"

#include <algorithm>
#include <cmath>

#include "Controls/SwipeToRoll.h"
#include "Engine/Math/Rotation.h"
#include "Engine/Math/Scalar.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/Transform.h"
#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"
#include "Flow/ReducedMotion.h"
#include "Motion/Tweener.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/InputEvents.h"
#include "Puzzle/Player.h"
#include "Puzzle/PlayerEvents.h"

namespace rollover {
namespace {

using engine::Float3;
using engine::Rotation;

// How fast the view's drop follows the state: most of the way in a quarter of a second.
constexpr float kDropEasing = 8.0f;

bool Contains(const std::vector<GameState>& states, GameState state) {
    return std::find(states.begin(), states.end(), state) != states.end();
}

// The field the active cube's player stands on, if there is one.
const CubeField* PlayerField() {
    const CubeManager* manager = CubeManager::TryGet();
    const Cube* cube = manager ? manager->ActiveCube() : nullptr;
    const Player* player = cube ? cube->Player() : nullptr;
    return player ? player->Field() : nullptr;
}

}  // namespace

void GameCamera::Start() {
    camera = gameObject().GetComponent<engine::Camera>();
    // A scene without the game's state machine (a tool's, a test's) keeps the camera in its
    // first state; without the hubs nothing asks for corrections.
    if (GameManager* manager = GameManager::TryGet()) {
        gameState_ = manager->StateProvider().OnState.SubscribeScoped(
            engine::Bind<&GameCamera::HandleGameState>(this));
    }
    if (PlayerEvents* playerEvents = PlayerEvents::TryGet()) {
        animationEnd_ = playerEvents->OnAnimationEnd.SubscribeScoped(
            engine::Bind<&GameCamera::AutoCorrect>(this));
    }
    if (InputEvents* input = InputEvents::TryGet()) {
        arrowPlaneCube_ =
            input->OnArrowPlaneCube.SubscribeScoped(engine::Bind<&GameCamera::AutoCorrect>(this));
    }
    UpdateRotation();
}

void GameCamera::Update(float deltaTime) {
    if (Contains(playingStates, gameState)) {
        const InputEvents* input = InputEvents::TryGet();
        const bool dragging = input && input->TileMoveState().IsMoving();
        if (!dragging) {
            UpdatePlaying(deltaTime);
        }
    } else if (!Contains(idleStates, gameState)) {
        yRot += deltaTime * ROTATE_SPEED;
        // Kept folded: a yaw grown over hours of spinning would lose the float precision that
        // a frame's few degrees need.
        UnloopYRot();
    }
    const bool inPlay = Contains(playingStates, gameState) || Contains(idleStates, gameState);
    const float wanted = inPlay ? landscapeDrop : 0.0f;
    drop_ += (wanted - drop_) * std::min(1.0f, deltaTime * kDropEasing);
    UpdateRotation();
}

void GameCamera::UpdatePlaying(float deltaTime) {
    const engine::Input& input = engine::Platform::Current().input();
    if (input.touchCount() > 0) {
        // With swipes rolling, one finger is a swipe and the camera takes two.
        if (input.touchCount() == 1 && SwipeToRoll::Enabled()) {
            return;
        }
        const engine::Float2 moved = input.firstTouchDelta();
        xRot += moved.y * TOUCH_SENSITIVITY * deltaTime;
        yRot += moved.x * TOUCH_SENSITIVITY * deltaTime;
    } else if (input.GetMouseButton()) {
        xRot += input.GetAxisMouseY() * MOUSE_SENSITIVITY * deltaTime;
        yRot += input.GetAxisMouseX() * MOUSE_SENSITIVITY * deltaTime;
    }
    if (xRot > ANGLE_LIMIT) {
        xRot = ANGLE_LIMIT;
    } else if (xRot < -ANGLE_LIMIT) {
        xRot = -ANGLE_LIMIT;
    }
}

void GameCamera::UpdateRotation() {
    const engine::GameObject* orbited = target.Get();
    if (!orbited) {
        return;
    }
    const Float3 center = orbited->transform().position();
    transform().SetPosition(center +
                            Rotation::Euler(xRot, yRot, 0.0f) * Float3{0.0f, 0.0f, DISTANCE});
    transform().LookAt(center, Float3::Up());
    if (corner) {
        MoveToCorner();
    }
    if (const engine::Camera* own = camera.Get(); own && drop_ != 0.0f && own->aspect() > 1.0f) {
        const Float3 up{0.0f, drop_ * own->orthographicSize, 0.0f};
        transform().SetPosition(transform().position() + transform().rotation() * up);
    }
}

void GameCamera::MoveToCorner() {
    const engine::Camera* own = camera.Get();
    if (!own) {
        return;  // no view, so no corner to move to
    }
    const float halfHeight = own->orthographicSize;
    const float aspect = own->aspect();
    const Float3 shift{halfHeight * aspect - offset.x, halfHeight - offset.y, 0.0f};
    transform().SetPosition(transform().position() + transform().rotation() * shift);
}

void GameCamera::UnloopYRot() {
    // As adding or taking 360 until it fits would, in one step (and without looping forever
    // on an infinity, which folds to nothing sensible and starts again from 0).
    if (!std::isfinite(yRot)) {
        yRot = 0.0f;
    } else if (yRot < 0.0f) {
        yRot = std::fmod(yRot, 360.0f);
        yRot = yRot < 0.0f ? yRot + 360.0f : 0.0f;
    } else if (yRot > 360.0f) {
        yRot = std::fmod(yRot, 360.0f);
        yRot = yRot == 0.0f ? 360.0f : yRot;
    }
}

void GameCamera::AutoCorrect() {
    UnloopYRot();
    const CubeField* field = PlayerField();
    if (!field) {
        return;  // no player on a field: no face to turn to
    }
    const Float3 normal = field->transform().rotation() * Float3::Up();
    const Float3 toCamera = Rotation::Euler(xRot, yRot, 0.0f) * Float3::Forward();
    const float angle = Float3::Angle(normal, toCamera);
    if (angle <= CORRECTION_LIMIT) {
        return;
    }
    const Float3 corrected =
        Float3::RotateTowards(toCamera, normal, (angle - CORRECTION_LIMIT) * engine::kDegToRad,
                              1.0f)
            .Normalized();
    const Float3 euler = Rotation::FromToRotation(Float3::Forward(), corrected).EulerAngles();
    float nextX = euler.x;
    float nextY = euler.y;
    if (nextX > 90.0f) {
        nextX -= 360.0f;  // a pitch read back as 270..360 is -90..0
    }
    if (std::fabs(yRot - nextY) > 180.0f) {  // turn the short way round
        if (yRot < 180.0f) {
            yRot += 360.0f;
        } else if (nextY < 180.0f) {
            nextY += 360.0f;
        }
    }
    const float startX = xRot;
    const float startY = yRot;
    Tweener::Get()
        .Tween([self = engine::Ref<GameCamera>(this), nextX, nextY, startX, startY](float v) {
            if (GameCamera* alive = self.Get()) {
                alive->xRot = nextX * v + (1.0f - v) * startX;
                alive->yRot = nextY * v + (1.0f - v) * startY;
            }
        })
        .SetEasing(Easing::CUBIC_IN_OUT)
        .SetDuration(reduced_motion::Seconds(CORRECTION_DURATION))
        .ExitAfterDestroy(&gameObject());
}

void GameCamera::HandleGameState(GameState state) {
    gameState = state;
    if (state == GameState::PLAYING) {
        AutoCorrect();
    }
}

}  // namespace rollover
