#pragma once

#include <functional>
#include <map>
#include <string>

#include "Engine/Prefs/PreferenceStore.h"

namespace rollover::engine {

// Entries by key, ordered so that anything written out of them comes out in a stable order.
using PreferenceEntries = std::map<std::string, PreferenceValue, std::less<>>;

// A store that forgets everything when it goes away: for tests and tools.
class MemoryPreferenceStore final : public PreferenceStore {
public:
    MemoryPreferenceStore() = default;
    explicit MemoryPreferenceStore(PreferenceEntries entries) : entries_(std::move(entries)) {}

    const PreferenceEntries& Entries() const { return entries_; }

private:
    std::optional<PreferenceValue> Find(std::string_view key) const override;
    void Put(std::string_view key, PreferenceValue value) override;
    void Erase(std::string_view key) override;

    PreferenceEntries entries_;
};

}  // namespace rollover::engine
