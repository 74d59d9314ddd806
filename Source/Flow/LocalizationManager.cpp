/*
 * Selects the stored language once the localization service reports itself ready, falling back to
 * "en" when none is stored. The key kept in initializedWait_ links Start, the callback and
 * OnDestroy.
 */
#include "Flow/LocalizationManager.h"

#include <stdexcept>

#include "Engine/Localization/LocalizationService.h"
#include "Flow/PlayerDataProvider.h"

namespace rollover {

void LocalizationManager::Start() {
    initializedWait_ = engine::LocalizationService::Current().WhenInitialized(
        engine::Bind<&LocalizationManager::HandleInitialized>(this));
}

void LocalizationManager::OnDestroy() {
    if (initializedWait_) {
        engine::LocalizationService::Current().CancelWhenInitialized(*initializedWait_);
        initializedWait_.reset();
    }
}

void LocalizationManager::HandleInitialized() {
    // Dropped before SetLocale, which can throw, so OnDestroy does not cancel a wait that has
    // already fired.
    initializedWait_.reset();
    SetLocale(PlayerDataProvider::Get().Get<std::string>(PlayerPrefKey::LANGUAGE, "en"));
}

void LocalizationManager::SetLocale(const std::string& code) {
    engine::LocalizationService& service = engine::LocalizationService::Current();
    // The comparison is exact: "en" does not match "en-GB".
    for (const engine::Locale& locale : service.AvailableLocales()) {
        if (locale.code == code) {
            service.SetSelectedLocale(locale);
            return;
        }
    }
    throw std::invalid_argument("Invalid locale name: " + code);
}

}  // namespace rollover
