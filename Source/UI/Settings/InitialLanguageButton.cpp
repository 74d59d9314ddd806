/*
 * The locale switch comes first on a click, so an exception from it skips both the stored
 * preference and the state change.
 */
#include "UI/Settings/InitialLanguageButton.h"

#include "Flow/GameManager.h"
#include "Flow/LocalizationManager.h"
#include "Flow/PlayerDataProvider.h"

namespace rollover {

void InitialLanguageButton::HandleOnClick() {
    LocalizationManager::Get().SetLocale(locale);
    PlayerDataProvider::Get().Set(PlayerPrefKey::LANGUAGE, locale);
    GameManager::Get().StateProvider().SetState(GameState::PRIVACY_POLICY);
}

}  // namespace rollover
