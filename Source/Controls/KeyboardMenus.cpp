/*
 * Gives the screens a keyboard focus and turns key presses into focus moves, widget presses and
 * state changes. Each frame Update first drops a focus that can no longer be pressed, then handles
 * Escape, Tab, the arrows and Enter or Space in that order, so a press acts on the focus as just
 * moved. The focusable widgets are collected afresh for each move, and Focus is the one place that
 * changes the focus together with its scale and ring.
 */
#include "Controls/KeyboardMenus.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Engine/Input/Input.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/UIEventSystem.h"
#include "Flow/GameManager.h"
#include "Flow/PlayCommand.h"
#include "Flow/ReturnState.h"

namespace rollover {
namespace {

using engine::Float2;
using engine::Key;
using engine::Selectable;

// Buttons and switches; sliders keep to the pointer.
bool Pressable(const Selectable& widget) {
    return dynamic_cast<const engine::Button*>(&widget) != nullptr ||
           dynamic_cast<const engine::Toggle*>(&widget) != nullptr;
}

// Serves both to collect candidates and to recheck the focused widget, so gaining and keeping the
// focus follow the same rule.
bool CanFocus(const Selectable& widget) {
    return Pressable(widget) && widget.IsInteractable() && engine::UIEventSystem::Present(widget);
}

// In hierarchy order, the order Tab walks.
std::vector<Selectable*> Focusable(const engine::Scene& scene) {
    std::vector<Selectable*> found;
    for (const engine::GameObject* root : scene.RootObjects()) {
        for (Selectable* widget : root->GetComponentsInChildren<Selectable>()) {
            if (CanFocus(*widget)) {
                found.push_back(widget);
            }
        }
    }
    return found;
}

Float2 CentreOf(const Selectable& widget) {
    return engine::ScreenCenterOf(widget.gameObject());
}

}  // namespace

// Scores each candidate inside the cone by its distance ahead plus twice its distance aside; the
// lowest cost wins, and the earlier index on equal costs. Going right from the origin, (3, 0)
// costs 3 and beats (2, 1), which costs 2 + 2 = 4 although it is closer.
std::optional<std::size_t> KeyboardMenus::NearestToward(std::span<const Float2> candidates,
                                                        Float2 from, Float2 direction) {
    const Float2 way = direction.Normalized();
    const float minCosine = 0.5f;  // 60 degrees
    std::optional<std::size_t> nearest;
    float nearestCost = 0.0f;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Float2 offset = candidates[i] - from;
        const float distance = std::sqrt(offset.SqrLength());
        // The focused widget is normally among the candidates itself, at distance 0; skipping it
        // also keeps the division below from dividing by zero.
        if (distance < 1e-3f) {
            continue;
        }
        const float cosine = Float2::Dot(offset, way) / distance;
        if (cosine < minCosine) {
            continue;
        }
        // Sideways distance costs twice as much as distance ahead.
        const float ahead = Float2::Dot(offset, way);
        // Rounding can make the difference slightly negative for a candidate straight ahead, and
        // the square root would then be NaN.
        const float aside = std::sqrt(std::max(0.0f, distance * distance - ahead * ahead));
        const float cost = ahead + 2.0f * aside;
        if (!nearest || cost < nearestCost) {
            nearest = i;
            nearestCost = cost;
        }
    }
    return nearest;
}

void KeyboardMenus::Update(float /*deltaTime*/) {
    // Done before any key is read, so that Tab starts afresh and Enter can reach the default
    // button in the same frame.
    if (Selectable* focused = focused_.Get(); focused && !CanFocus(*focused)) {
        Focus(nullptr);
    }
    const engine::Input& input = engine::Platform::Current().input();
    if (input.GetKeyDown(Key::Escape)) {
        GoBack();
        // Other keys pressed in this frame are dropped, as they would act on the screen just left.
        return;
    }
    if (input.GetKeyDown(Key::Tab)) {
        MoveInOrder(input.GetKey(Key::Shift) ? -1 : 1);
    }
    const GameManager* game = GameManager::TryGet();
    // Without a game manager this is false, so the arrows move the focus. Tab, Enter and Space
    // work during play too.
    const bool playing = game && game->StateProvider().State() == GameState::PLAYING;
    if (!playing) {
        constexpr struct {
            Key key;
            Float2 direction;
        } kArrows[] = {{Key::Up, {0.0f, 1.0f}},
                       {Key::Down, {0.0f, -1.0f}},
                       {Key::Left, {-1.0f, 0.0f}},
                       {Key::Right, {1.0f, 0.0f}}};
        for (const auto& arrow : kArrows) {
            if (input.GetKeyDown(arrow.key)) {
                MoveToward(arrow.direction);
                break;
            }
        }
    }
    if (input.GetKeyDown(Key::Enter) || input.GetKeyDown(Key::Space)) {
        // The default button is considered only without a focus, so it never takes a press meant
        // for another widget.
        if (focused_.Get()) {
            Press();
        } else if (Selectable* fallback = defaultButton.Get(); fallback && CanFocus(*fallback)) {
            Press(*fallback);
        }
    }
}

// Moves the focus to the widget, or clears it on null. The old widget gets its scale back before
// focusedScale_ is overwritten; in the other order it would take on the new widget's scale.
void KeyboardMenus::Focus(Selectable* widget) {
    if (widget == focused_.Get()) {
        return;
    }
    if (Selectable* previous = focused_.Get()) {
        previous->transform().SetLocalScale(focusedScale_);
    }
    if (engine::Image* ringed = ringed_.Get()) {
        ringed->RemoveRing();
    }
    ringed_.Reset();
    focused_ = widget;
    if (!widget) {
        return;
    }
    // Remembered rather than assumed to be 1, so that a widget authored at 0.5 is drawn at 0.56
    // and returns to exactly 0.5.
    focusedScale_ = widget->transform().localScale();
    widget->transform().SetLocalScale(focusedScale_ * FOCUS_SCALE);
    // A button's own image, or a switch's first one (its box).
    if (engine::Image* image = widget->gameObject().GetComponentInChildren<engine::Image>()) {
        image->AddRing();
        ringed_ = image;
    }
}

// Steps through the focusable widgets and wraps at both ends. Without a focus in the list, a
// forward step starts at the first and a backward step at the last.
void KeyboardMenus::MoveInOrder(int step) {
    const std::vector<Selectable*> widgets = Focusable(scene());
    if (widgets.empty()) {
        return;
    }
    const auto at = std::find(widgets.begin(), widgets.end(), focused_.Get());
    const auto count = static_cast<std::ptrdiff_t>(widgets.size());
    std::ptrdiff_t next = 0;
    if (at != widgets.end()) {
        // Adding count keeps the dividend from going negative, since % keeps its sign: of four
        // widgets, a step back from index 0 gives (0 - 1 + 4) % 4 = 3.
        next = ((at - widgets.begin()) + step + count) % count;
    } else if (step < 0) {
        next = count - 1;
    }
    Focus(widgets[static_cast<std::size_t>(next)]);
}

void KeyboardMenus::MoveToward(Float2 direction) {
    const std::vector<Selectable*> widgets = Focusable(scene());
    Selectable* focused = focused_.Get();
    if (!focused) {
        // The first arrow only shows where the focus is.
        if (!widgets.empty()) {
            Focus(widgets.front());
        }
        return;
    }
    // Built in the order of widgets, so the index NearestToward returns is valid for both. If
    // nothing lies that way the focus stays put.
    std::vector<Float2> centres;
    centres.reserve(widgets.size());
    for (const Selectable* widget : widgets) {
        centres.push_back(CentreOf(*widget));
    }
    if (const auto nearest = NearestToward(centres, CentreOf(*focused), direction)) {
        Focus(widgets[*nearest]);
    }
}

void KeyboardMenus::Press() const {
    Selectable* focused = focused_.Get();
    if (!focused || !CanFocus(*focused)) {
        return;
    }
    Press(*focused);
}

// Has to cover the same kinds as Pressable: a kind added only there would take the focus but
// ignore Enter.
void KeyboardMenus::Press(Selectable& widget) {
    if (auto* button = dynamic_cast<engine::Button*>(&widget)) {
        button->Click();
    } else if (auto* toggle = dynamic_cast<engine::Toggle*>(&widget)) {
        toggle->Press();
    }
}

// Chooses by the game state alone, whatever has the focus. A state for which ReturnStateOf gives
// nothing ignores Escape.
void KeyboardMenus::GoBack() {
    GameManager* game = GameManager::TryGet();
    if (!game) {
        return;
    }
    const GameState state = game->StateProvider().State();
    switch (state) {
        case GameState::PLAYING:
            // Only the way the HUD's menu button would go: not while a cube fades or was won,
            // nor while a move is under way.
            if (BetweenMoves()) {
                game->StateProvider().SetState(GameState::MENU);
            }
            break;
        case GameState::SELECT_CUBE:
            game->StateProvider().SetState(GameState::MENU);
            break;
        default:
            // The screens that more than one way leads to go back as their Back button does.
            if (const std::optional<GameState> back = ReturnStateOf(state)) {
                game->StateProvider().SetState(*back);
            }
            break;
    }
}

}  // namespace rollover
