/*
 * Lets the keyboard roll the player and undo, redo or restart moves. A roll key is matched against
 * the arrows as they lie on screen at that moment and then clicks the best one, so keys and
 * pointer share one path. The history keys go out through InputEvents, guarded by the game's and
 * the cube's own conditions. Update reads the roll keys first, then at most one new history
 * command, and lastly repeats a held undo.
 */
#include "Controls/KeyboardPlay.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "Controls/Arrow.h"
#include "Engine/Input/Input.h"
#include "Engine/Math/Float3.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Button.h"
#include "Flow/CubeManager.h"
#include "Flow/DebugCheats.h"
#include "Flow/GameManager.h"
#include "Flow/PlayCommand.h"
#include "Puzzle/Cube.h"
#include "Puzzle/InputEvents.h"
#include "Puzzle/PlayerEvents.h"

namespace rollover {
namespace {

using engine::Float2;
using engine::Key;

struct RollKey {
    Key key;
    Float2 direction;
};

// The order is the priority when several go down in one frame: Up beats Right.
constexpr RollKey kRollKeys[] = {
    {Key::Up, Float2::Up()},    {Key::W, Float2::Up()},     {Key::Down, Float2::Down()},
    {Key::S, Float2::Down()},   {Key::Left, {-1.0f, 0.0f}}, {Key::A, {-1.0f, 0.0f}},
    {Key::Right, {1.0f, 0.0f}}, {Key::D, {1.0f, 0.0f}},
};

template <class T>
std::vector<T*> ActiveInScene(const engine::Scene& scene) {
    std::vector<T*> found;
    for (const engine::GameObject* root : scene.RootObjects()) {
        for (T* component : root->GetComponentsInChildren<T>()) {
            found.push_back(component);
        }
    }
    return found;
}

bool DeveloperKeysPresent(const engine::Scene& scene) {
    for (const engine::GameObject* root : scene.RootObjects()) {
        if (root->GetComponentInChildren<DebugCheats>()) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Picks the shown arrow with the smallest angle to the key. Angles within TIE_ANGLE of each other
// count as equal and the clockwise arrow wins, so the result does not hang on the order of the
// arrows: for Up with arrows 45 degrees to either side, the right one is taken if MAX_KEY_ANGLE
// admits it.
std::optional<std::size_t> KeyboardPlay::NearestArrow(std::span<const ArrowOnScreen> arrows,
                                                      Float2 keyDirection) {
    const Float2 key = keyDirection.Normalized();
    std::optional<std::size_t> nearest;
    float nearestAngle = MAX_KEY_ANGLE;
    bool nearestClockwise = false;
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        // A zero direction belongs to an arrow pointing straight along the view's depth; it has no
        // angle to compare.
        if (!arrows[i].shown || arrows[i].direction.SqrLength() == 0.0f) {
            continue;
        }
        const Float2 arrow = arrows[i].direction.Normalized();
        // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN;
        // every comparison would then fail and a perfect match be lost.
        const double cosine = std::clamp(double(Float2::Dot(arrow, key)), -1.0, 1.0);
        const auto angle = static_cast<float>(std::acos(cosine) * 180.0 / std::numbers::pi);
        // y grows upwards, so a negative cross product turns clockwise from the key.
        const bool clockwise = key.x * arrow.y - key.y * arrow.x < 0.0f;
        const bool tie = std::fabs(angle - nearestAngle) <= TIE_ANGLE;
        // The tie rule applies only once an arrow has been chosen; the first has to beat the limit
        // itself.
        const bool better = nearest ? (tie ? clockwise && !nearestClockwise : angle < nearestAngle)
                                    : angle < MAX_KEY_ANGLE;
        if (better) {
            nearest = i;
            nearestAngle = angle;
            nearestClockwise = clockwise;
        }
    }
    return nearest;
}

void KeyboardPlay::Update(float deltaTime) {
    const engine::Input& input = engine::Platform::Current().input();
    for (const RollKey& rollKey : kRollKeys) {
        if (!input.GetKeyDown(rollKey.key)) {
            continue;
        }
        // W is left to the developer keys where a DebugCheats exists. The loop goes on, so another
        // roll key pressed in the same frame still counts.
        if (rollKey.key == Key::W && DeveloperKeysPresent(scene())) {
            continue;
        }
        RollToward(scene(), rollKey.direction);
        // One roll a frame: a second would only meet hidden arrows.
        break;
    }
    const bool shift = input.GetKey(Key::Shift);
    const bool control = input.GetKey(Key::Control);
    const bool undoKeyDown = input.GetKeyDown(Key::Z) || input.GetKeyDown(Key::Backspace);
    // Tested before plain undo, which shares Z and Backspace and would otherwise take the shifted
    // press as well.
    if ((undoKeyDown && shift) || (control && input.GetKeyDown(Key::Y))) {
        WhenPlayable([](InputEvents& events, const Cube& cube) {
            if (cube.CanRedo()) {
                events.Redo();
            }
        });
    } else if (undoKeyDown) {
        Undo();
        // Starts the hold that RepeatHeldUndo advances, from this same frame on.
        undoHold_.Press();
    } else if (input.GetKeyDown(Key::R) && !control) {
        WhenPlayable([](InputEvents& events, const Cube& cube) {
            if (cube.CanRestart()) {
                events.Restart();
            }
        });
    }
    RepeatHeldUndo(input, deltaTime);
}

void KeyboardPlay::RepeatHeldUndo(const engine::Input& input, float deltaTime) {
    // Holding Shift ends the hold, so a key held down for redo does not repeat as undo.
    const bool held =
        (input.GetKey(Key::Z) || input.GetKey(Key::Backspace)) && !input.GetKey(Key::Shift);
    if (!held) {
        undoHold_.Release();
        return;
    }
    if (undoHold_.Advance(deltaTime)) {
        // Never past the cube's start.
        WhenPlayable([](InputEvents& events, const Cube& cube) {
            if (cube.CanRestart()) {
                events.Undo();
            }
        });
    }
}

// Rolls by way of the arrow nearest the key's direction, and does nothing when none is close
// enough.
void KeyboardPlay::RollToward(const engine::Scene& scene, Float2 direction) {
    const std::vector<Arrow*> arrows = ActiveInScene<Arrow>(scene);
    std::vector<ArrowOnScreen> onScreen;
    onScreen.reserve(arrows.size());
    for (const Arrow* arrow : arrows) {
        const engine::Float3 up = arrow->transform().up();
        // Dropping z leaves the direction seen on screen. Arrows that are not interactable stay in
        // the list, marked as not shown, so that its indices match those of arrows.
        onScreen.push_back({{up.x, up.y}, arrow->interactable});
    }
    const std::optional<std::size_t> nearest = NearestArrow(onScreen, direction);
    if (!nearest) {
        return;
    }
    Arrow& arrow = *arrows[*nearest];
    // Through the arrow's own click control where it has one, as a tap would go.
    if (engine::Button* button = arrow.gameObject().GetComponent<engine::Button>()) {
        button->Click();
    } else {
        arrow.OnClick();
    }
}

// Where the undo control would be enabled: in play, with a move to take back, and neither an
// animation nor a drag running, or in an endless slide.
void KeyboardPlay::Undo() const {
    // A fresh press asks WhenUndoable and CanUndo, while the repeat of a held key asks
    // WhenPlayable and CanRestart.
    WhenUndoable([](InputEvents& events, const Cube& cube) {
        if (cube.CanUndo()) {
            events.Undo();
        }
    });
}

}  // namespace rollover
