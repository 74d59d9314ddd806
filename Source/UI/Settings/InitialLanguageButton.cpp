#include "UI/Settings/InitialLanguageButton.h"

#include "Engine/Core/Event.h"
#include "Engine/Scene/GameObject.h"
#include "Flow/GameManager.h"
#include "Flow/LocalizationManager.h"
#include "Flow/PlayerDataProvider.h"

namespace rollover {

void InitialLanguageButton::Start() {
    button = gameObject().GetComponent<engine::Button>();
    if (engine::Button* own = button.Get()) {
        click_ =
            own->OnClick.SubscribeScoped(engine::Bind<&InitialLanguageButton::HandleOnClick>(this));
    }
}

void InitialLanguageButton::HandleOnClick() {
    LocalizationManager::Get().SetLocale(locale);
    PlayerDataProvider::Get().Set(PlayerPrefKey::LANGUAGE, locale);
    GameManager::Get().StateProvider().SetState(GameState::PRIVACY_POLICY);
}

}  // namespace rollover
