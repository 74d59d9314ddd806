/*
 * Backs the base class's typed getters and setters with an ordered map, whose transparent
 * comparator lets Find and Erase search by string_view; only Put builds a key string, since the
 * map owns its keys.
 */
#include "Engine/Prefs/MemoryPreferenceStore.h"

namespace rollover::engine {

std::optional<PreferenceValue> MemoryPreferenceStore::Find(std::string_view key) const {
    if (const auto found = entries_.find(key); found != entries_.end()) {
        return found->second;
    }
    return std::nullopt;
}

void MemoryPreferenceStore::Put(std::string_view key, PreferenceValue value) {
    entries_.insert_or_assign(std::string(key), std::move(value));
}

void MemoryPreferenceStore::Erase(std::string_view key) {
    if (const auto found = entries_.find(key); found != entries_.end()) {
        entries_.erase(found);
    }
}

}  // namespace rollover::engine
