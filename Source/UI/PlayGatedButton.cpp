#include "UI/PlayGatedButton.h"

#include "Engine/Core/Event.h"
#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"
#include "Flow/PlayInputGate.h"

namespace rollover {

void PlayGatedButton::Start() {
    UIElement::Start();
    gateSubscriptions_.push_back(GameManager::Get().StateProvider().OnState.SubscribeScoped(
        [this](GameState) { Refresh(); }));
    gateSubscriptions_.push_back(CubeManager::Get().StateProvider().OnState.SubscribeScoped(
        [this](CubeState) { Refresh(); }));
}

void PlayGatedButton::Refresh() {
    if (PlayInputGate::IsLive()) {
        Enable();
    } else {
        Disable();
    }
}

}  // namespace rollover
