/*
 * Compares the value of the ButtonBinder on the same object with the stored LANGUAGE, once at
 * Start and again after stored preferences change. Choosing another language therefore fades this
 * border out without the buttons knowing of each other.
 */
#include "UI/Settings/LanguageButton.h"

#include <string>

#include "Engine/Core/Event.h"
#include "Engine/Scene/GameObject.h"
#include "Flow/PlayerDataProvider.h"

namespace rollover {

void LanguageButton::Start() {
    binder = gameObject().GetComponent<ButtonBinder>();
    UpdateBorder();
    prefSet_ = PlayerDataProvider::Get().OnSet.SubscribeScoped(
        engine::Bind<&LanguageButton::OnPlayerPrefSet>(this));
}

void LanguageButton::OnPlayerPrefSet(PlayerPrefKey /*key*/) {
    UpdateBorder();
}

void LanguageButton::UpdateBorder() {
    Transparency* border = borderTransparency.Get();
    const ButtonBinder* own = binder.Get();
    // With either reference missing, the border stays as it is.
    if (!border || !own) {
        return;
    }
    const std::string stored =
        PlayerDataProvider::Get().Get<std::string>(PlayerPrefKey::LANGUAGE, "");
    if (own->value == stored) {
        border->FadeIn();
    } else {
        border->FadeOut();
    }
}

}  // namespace rollover
