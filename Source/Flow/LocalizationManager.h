#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Engine/Core/Event.h"
#include "Engine/Localization/Locale.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Service.h"

namespace rollover {

// Decides which of the localization service's locales is selected: the stored language once
// the service is ready, and whatever SetLocale is given afterwards. Storing the choice is up
// to the buttons that offer languages.
class LocalizationManager : public engine::Component, public engine::Service<LocalizationManager> {
public:
    static constexpr std::string_view kServiceName = "Localization Manager";

    // Selects the available locale whose code is exactly `code`; throws "Invalid locale name: "
    // and the code when there is none, leaving the selection as it was.
    void SetLocale(const std::string& code);

    // The available locale whose code is exactly `code`, or nullptr.
    static const engine::Locale* FindLocale(const std::string& code);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void HandleInitialized();

    // The pending wait for the service's initialisation, cancelled if the manager goes first.
    std::optional<engine::HandlerKey> initializedWait_;
};

}  // namespace rollover
