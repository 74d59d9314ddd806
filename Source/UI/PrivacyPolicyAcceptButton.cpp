#include "UI/PrivacyPolicyAcceptButton.h"

#include "Engine/Core/Event.h"
#include "Engine/Scene/GameObject.h"
#include "Flow/PlayerDataProvider.h"

namespace rollover {

void PrivacyPolicyAcceptButton::Start() {
    button = gameObject().GetComponent<engine::Button>();
    if (engine::Button* own = button.Get()) {
        click_ = own->OnClick.SubscribeScoped(
            engine::Bind<&PrivacyPolicyAcceptButton::HandleOnClick>(this));
    }
}

void PrivacyPolicyAcceptButton::HandleOnClick() {
    PlayerDataProvider::Get().Set(PlayerPrefKey::PRIVACY_POLICY_ACCEPTED, true);
}

}  // namespace rollover
