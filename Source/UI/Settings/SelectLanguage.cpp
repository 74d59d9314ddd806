/*
 * Waits for the game state MENU and then destroys the object it sits on; other states pass without
 * effect.
 */
#include "UI/Settings/SelectLanguage.h"

#include "Engine/Core/Event.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Flow/GameManager.h"

namespace rollover {

void SelectLanguage::Start() {
    state_ = GameManager::Get().StateProvider().OnState.SubscribeScoped(
        engine::Bind<&SelectLanguage::HandleOnState>(this));
}

void SelectLanguage::HandleOnState(GameState state) {
    if (state == GameState::MENU) {
        scene().Destroy(gameObject());
    }
}

}  // namespace rollover
