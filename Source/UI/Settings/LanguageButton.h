#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Subscription.h"
#include "Engine/Scene/Component.h"
#include "Flow/PlayerPrefKey.h"
#include "Motion/Transparency.h"
#include "UI/Settings/ButtonBinder.h"

namespace rollover {

// A language button of the settings: shows its border exactly while its binder's locale code is
// the stored language, re-checking on every stored preference.
class LanguageButton : public engine::Component {
public:
    // Authored: the frame around the selected language.
    engine::Ref<Transparency> borderTransparency;
    engine::Ref<ButtonBinder> binder;

protected:
    void Start() override;

private:
    void OnPlayerPrefSet(PlayerPrefKey key);
    void UpdateBorder();

    engine::Subscription prefSet_;
};

}  // namespace rollover
