/*
 * A click writes true under PRIVACY_POLICY_ACCEPTED through PlayerDataProvider and changes no game
 * state itself.
 */
#include "UI/PrivacyPolicyAcceptButton.h"

#include "Flow/PlayerDataProvider.h"

namespace rollover {

void PrivacyPolicyAcceptButton::HandleOnClick() {
    PlayerDataProvider::Get().Set(PlayerPrefKey::PRIVACY_POLICY_ACCEPTED, true);
}

}  // namespace rollover
