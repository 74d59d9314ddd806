#pragma once

#include <map>
#include <string>

#include "Engine/Prefs/PreferenceStore.h"

namespace rollover::engine {

// The browser store (web build only): the page's local storage. Local storage holds only
// text, so each value carries its kind in front ("i:3", "f:0.5", "s:en") and reads back as
// that kind alone. Text with a NUL character is cut at it.
//
// Local storage is shared by the page's tabs: each write reads the key again and merges into
// what another tab stored (see SetMerge).
//
// Storage the browser switched off (private modes, blocked cookies) or a write it refuses (a
// full quota) must not stop the game: from then on the run keeps its writes in memory, read
// before what local storage holds, and says so in one warning.
class WebPreferenceStore final : public PreferenceStore {
public:
    // Probes local storage with a write of its own; unusable storage means memory at once.
    WebPreferenceStore();

    // Whether writes stay in memory for the rest of the run.
    bool inMemory() const { return inMemory_; }
    bool SaveFailing() const override { return inMemory_; }

private:
    std::optional<PreferenceValue> Find(std::string_view key) const override;
    void Put(std::string_view key, PreferenceValue value) override;
    void Erase(std::string_view key) override;

    void FallBackToMemory(const std::string& why);

    bool inMemory_ = false;
    // Writes made after falling back; an absent value marks a key deleted in memory.
    std::map<std::string, std::optional<PreferenceValue>, std::less<>> memory_;
};

}  // namespace rollover::engine
