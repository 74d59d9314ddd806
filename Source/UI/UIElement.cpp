#include "UI/UIElement.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Scene/GameObject.h"
#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"
#include "Presentation/Tween.h"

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
    own->Visible.Subscribe(engine::Bind<&UIElement::ActivateObject>(this));
    own->Invisible.Subscribe(engine::Bind<&UIElement::DeactivateObject>(this));

    GameManager::Get().StateProvider().OnState.Subscribe(
        engine::Bind<&UIElement::OnGameStateEnter>(this));
    CubeManager::Get().StateProvider().OnState.Subscribe(
        engine::Bind<&UIElement::OnCubeStateEnter>(this));

    eventsSet = true;
    HandleStateChange();

    if (engine::Button* ownButton = button.Get(); ownButton && changeStateOnClick) {
        ownButton->OnClick.Subscribe(engine::Bind<&UIElement::SwitchGameState>(this));
    }
}

void UIElement::OnDestroy() {
    if (GameManager* manager = GameManager::TryGet()) {
        manager->StateProvider().OnState.Unsubscribe(
            engine::Bind<&UIElement::OnGameStateEnter>(this));
    }
    if (CubeManager* manager = CubeManager::TryGet()) {
        manager->StateProvider().OnState.Unsubscribe(
            engine::Bind<&UIElement::OnCubeStateEnter>(this));
    }
    // The element may go without its object: leave nothing behind that points at it.
    if (Transparency* own = transparency.Get()) {
        own->Visible.Unsubscribe(engine::Bind<&UIElement::ActivateObject>(this));
        own->Invisible.Unsubscribe(engine::Bind<&UIElement::DeactivateObject>(this));
    }
    if (engine::Button* ownButton = button.Get()) {
        ownButton->OnClick.Unsubscribe(engine::Bind<&UIElement::SwitchGameState>(this));
    }
}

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

void UIElement::OnGameStateEnter(GameState gameState) {
    inGameState = Lists(gameStates, gameState);
    if (eventsSet) {
        HandleStateChange();
    }
}

void UIElement::OnCubeStateEnter(CubeState cubeState) {
    inCubeState = Lists(cubeStates, cubeState);
    if (eventsSet) {
        HandleStateChange();
    }
}

void UIElement::HandleStateChange() {
    Transparency* own = transparency.Get();
    if (!own) {
        return;
    }
    if (inCubeState && inGameState) {
        own->FadeIn().SetOnEnd([self = engine::Ref<UIElement>(this)] {
            UIElement* alive = self.Get();
            if (!alive) {
                return;
            }
            if (engine::Button* ownButton = alive->button.Get(); ownButton && alive->activable) {
                ownButton->interactable = true;
            }
        });
    } else {
        own->FadeOut();
        if (engine::Button* ownButton = button.Get()) {
            ownButton->interactable = false;
        }
    }
}

void UIElement::SwitchGameState() {
    GameManager::Get().StateProvider().SetState(targetState);
}

}  // namespace rollover
