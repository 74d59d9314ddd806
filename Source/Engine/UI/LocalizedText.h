#pragma once

#include <string>

#include "Engine/Core/Subscription.h"
#include "Engine/Localization/Locale.h"
#include "Engine/Scene/Component.h"

namespace rollover::engine {

// Shows one text of the string tables in the TextLabel on the same object, and shows it again
// whenever the locale changes, so that a screen's fixed texts need no code of their own.
class LocalizedText : public Component {
public:
    // Authored.
    std::string table{"Screens"};
    std::string key;

    // Writes the text of `key` in the selected locale into the label now.
    void Refresh();
    void HandleLocaleChange(const Locale& locale);

protected:
    void Awake() override;
    void Start() override;

private:
    Subscription localeChanged_;
};

}  // namespace rollover::engine
