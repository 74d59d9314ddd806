#include "Engine/UI/LocalizedText.h"

#include "Engine/Localization/LocalizationService.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/UI/TextLabel.h"

namespace rollover::engine {

void LocalizedText::Awake() {
    // Already right on the first frame the object is seen, before any locale event.
    Refresh();
}

void LocalizedText::Start() {
    Refresh();
    localeChanged_ = LocalizationService::Current().OnSelectedLocaleChanged.SubscribeScoped(
        Bind<&LocalizedText::HandleLocaleChange>(this));
}

void LocalizedText::HandleLocaleChange(const Locale& /*locale*/) {
    Refresh();
}

void LocalizedText::Refresh() {
    if (TextLabel* label = gameObject().GetComponent<TextLabel>()) {
        label->SetText(LocalizationService::Current().GetLocalizedString(table, key));
    }
}

}  // namespace rollover::engine
