/*
 * Sets the frame rate and title timeout on waking, then skips the language and privacy screens
 * already answered in the player's data.
 */
#include "Flow/GameManager.h"

#include <string>

#include "Engine/Runtime/Platform.h"
#include "Flow/PlayerDataProvider.h"

namespace rollover {

void GameManager::Awake() {
    engine::Platform::Current().SetTargetFrameRate(kTargetFrameRate);
    // titleDuration is read once, here, so changing it later does not alter the timeout.
    stateProvider_.SetStateTimeout(GameState::CUBE_TITLE, GameState::PLAYING, titleDuration);
    if (IsLanguageSet()) {
        stateProvider_.SetState(IsPrivacyPolicyAccepted() ? GameState::MENU
                                                          : GameState::PRIVACY_POLICY);
    }
}

// A missing entry and a stored empty text both count as not set, which leaves the state at
// SELECT_LANGUAGE.
bool GameManager::IsLanguageSet() const {
    return !PlayerDataProvider::Get().Get<std::string>(PlayerPrefKey::LANGUAGE, "").empty();
}

bool GameManager::IsPrivacyPolicyAccepted() const {
    return PlayerDataProvider::Get().Get<bool>(PlayerPrefKey::PRIVACY_POLICY_ACCEPTED, false);
}

}  // namespace rollover
