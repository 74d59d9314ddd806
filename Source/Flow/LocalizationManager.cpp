/*
 * Applies the stored language once the localization service reports that it is initialised. Start
 * registers the wait, HandleInitialized checks the stored code and passes a known one to
 * SetLocale, and OnDestroy withdraws a wait still held. An unknown code only logs a warning at
 * startup, but makes SetLocale throw.
 */
#include "Flow/LocalizationManager.h"

#include <stdexcept>

#include "Engine/Core/Log.h"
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
    initializedWait_.reset();
    // "en" is the fallback and goes through the same lookup as a stored code.
    const std::string stored =
        PlayerDataProvider::Get().Get<std::string>(PlayerPrefKey::LANGUAGE, "en");
    if (!FindLocale(stored)) {
        // A language this build has no texts for (a save from another build, or edited by
        // hand) is no reason to fail every start: the texts stay in the service's locale.
        const std::string& kept = engine::LocalizationService::Current().SelectedLocale().code;
        engine::Log::Warning("The stored language \"" + stored +
                             "\" is not one of the game's; the texts stay in \"" + kept + "\"");
        return;
    }
    // This repeats the lookup, but the check above keeps its throw from being reached.
    SetLocale(stored);
}

const engine::Locale* LocalizationManager::FindLocale(const std::string& code) {
    for (const engine::Locale& locale : engine::LocalizationService::Current().AvailableLocales()) {
        // Codes must match in full, case included: "en" does not find "en-US".
        if (locale.code == code) {
            return &locale;
        }
    }
    return nullptr;
}

void LocalizationManager::SetLocale(const std::string& code) {
    const engine::Locale* locale = FindLocale(code);
    if (!locale) {
        throw std::invalid_argument("Invalid locale name: " + code);
    }
    engine::LocalizationService::Current().SetSelectedLocale(*locale);
}

}  // namespace rollover
