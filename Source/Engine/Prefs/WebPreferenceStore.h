#pragma once

#include "Engine/Prefs/PreferenceStore.h"

namespace rollover::engine {

// The browser store (web build only): the page's local storage. Local storage holds only
// text, so each value carries its kind in front ("i:3", "f:0.5", "s:en") and reads back as
// that kind alone. Text with a NUL character is cut at it. A write the browser refuses (full
// or disabled storage) is reported in the log.
class WebPreferenceStore final : public PreferenceStore {
private:
    std::optional<PreferenceValue> Find(std::string_view key) const override;
    void Put(std::string_view key, PreferenceValue value) override;
    void Erase(std::string_view key) override;
};

}  // namespace rollover::engine
