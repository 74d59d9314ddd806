/*
 * Shows or hides an element by three flags: inGameState, inCubeState and inWinPhase. The game
 * state, cube state and win handlers each refresh their flags and then call HandleStateChange,
 * which starts the fade and sets the button. The Transparency's Visible and Invisible events in
 * turn switch the object on and off. Start has to make all the subscriptions before the first
 * HandleStateChange, and eventsSet holds the handlers back until then.
 */
#include "UI/UIElement.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Scene/GameObject.h"
#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"
#include "Motion/Tween.h"

namespace rollover {
namespace {

template <class State>
bool Lists(const std::vector<State>& states, State state) {
    return states.empty() || std::find(states.begin(), states.end(), state) != states.end();
}

}  // namespace

void UIElement::Awake() {
    button = gameObject().GetComponent<engine::Button>();
    transparency = gameObject().GetComponent<Transparency>();
}

void UIElement::Start() {
    Transparency* own = transparency.Get();
    if (!own) {
        throw std::runtime_error("a UIElement needs a Transparency on its object");
    }
    // Subscribed ahead of the first fade, so that its Visible or Invisible event finds the
    // object's handler in place.
    subscriptions_.push_back(
        own->Visible.SubscribeScoped(engine::Bind<&UIElement::ActivateObject>(this)));
    subscriptions_.push_back(
        own->Invisible.SubscribeScoped(engine::Bind<&UIElement::DeactivateObject>(this)));

    subscriptions_.push_back(GameManager::Get().StateProvider().OnState.SubscribeScoped(
        engine::Bind<&UIElement::OnGameStateEnter>(this)));
    subscriptions_.push_back(CubeManager::Get().StateProvider().OnState.SubscribeScoped(
        engine::Bind<&UIElement::OnCubeStateEnter>(this)));
    if (whileWon != WhileWon::SHOWN) {
        subscriptions_.push_back(
            CubeManager::Get().OnWin.SubscribeScoped(engine::Bind<&UIElement::OnWin>(this)));
    }

    // A handler called while Start was still subscribing has recorded its flag without fading;
    // this one call now judges all the flags together.
    eventsSet = true;
    HandleStateChange();

    if (engine::Button* ownButton = button.Get(); ownButton && changeStateOnClick) {
        subscriptions_.push_back(
            ownButton->OnClick.SubscribeScoped(engine::Bind<&UIElement::SwitchGameState>(this)));
    }
}

// The early return keeps a repeated call from touching the secondary alpha or the button. That
// alpha is separate from the fade, so dimming survives hiding and showing.
void UIElement::Enable() {
    if (activable) {
        return;
    }
    if (Transparency* own = transparency.Get()) {
        own->ChangeSecondaryAlpha(1.0f);
    }
    SetInteractable(true);
}

void UIElement::Disable() {
    if (!activable) {
        return;
    }
    if (Transparency* own = transparency.Get()) {
        own->ChangeSecondaryAlpha(disabledAlpha);
    }
    SetInteractable(false);
}

void UIElement::SetInteractable(bool value) {
    if (engine::Button* own = button.Get()) {
        own->interactable = value;
    }
    activable = value;
}

void UIElement::UpdateWinPhase() {
    if (whileWon == WhileWon::SHOWN) {
        inWinPhase = true;
        return;
    }
    const CubeManager* cubes = CubeManager::TryGet();
    const bool won = cubes && cubes->ActiveCubeWon();
    // HIDDEN compares won with false and ONLY compares it with true. For an unwon cube HIDDEN
    // gives true and ONLY false; a win swaps them. With no CubeManager the cube counts as not won.
    inWinPhase = won == (whileWon == WhileWon::ONLY);
}

void UIElement::OnWin() {
    UpdateWinPhase();
    if (eventsSet) {
        HandleStateChange();
    }
}

void UIElement::OnGameStateEnter(GameState gameState) {
    inGameState = Lists(gameStates, gameState);
    // A new cube comes in with a state entered: the win is read again then.
    UpdateWinPhase();
    if (eventsSet) {
        HandleStateChange();
    }
}

void UIElement::OnCubeStateEnter(CubeState cubeState) {
    inCubeState = Lists(cubeStates, cubeState);
    UpdateWinPhase();
    if (eventsSet) {
        HandleStateChange();
    }
}

void UIElement::HandleStateChange() {
    Transparency* own = transparency.Get();
    if (!own) {
        return;
    }
    // Compared before shownBefore_ is overwritten, so moving between two listed states fades in
    // again but does not repeat OnShown.
    const bool appearing = Shown() && !shownBefore_;
    shownBefore_ = Shown();
    if (Shown()) {
        own->FadeIn().SetOnEnd([self = engine::Ref<UIElement>(this)] {
            UIElement* alive = self.Get();
            if (!alive) {
                return;
            }
            // A hide asked for since (a state entered in the same frame) keeps the button off:
            // the fade-in of an element already shown ends only on the next frame.
            if (engine::Button* ownButton = alive->button.Get();
                ownButton && alive->activable && alive->Shown()) {
                ownButton->interactable = true;
            }
        });
        if (appearing) {
            OnShown();
        }
    } else {
        // The button goes off at once rather than when the fade-out ends, so a fading element
        // cannot be clicked.
        own->FadeOut();
        if (engine::Button* ownButton = button.Get()) {
            ownButton->interactable = false;
        }
    }
}

void UIElement::SwitchGameState() {
    if (!MaySwitchState()) {
        return;
    }
    GameManager::Get().StateProvider().SetState(targetState);
}

}  // namespace rollover
