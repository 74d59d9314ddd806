#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace rollover::engine {

// One stored entry. The kind is part of the value: an integer entry never reads as a float.
using PreferenceValue = std::variant<int, float, std::string>;

// Integers, floats and strings by string key, kept from one run of the game to the next.
// Each key holds one entry of one kind; writing another kind under a key replaces it.
class PreferenceStore {
public:
    PreferenceStore() = default;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    virtual ~PreferenceStore() = default;

    // Empty when the key is absent or holds an entry of another kind.
    std::optional<int> GetInt(std::string_view key) const { return Get<int>(key); }
    std::optional<float> GetFloat(std::string_view key) const { return Get<float>(key); }
    std::optional<std::string> GetString(std::string_view key) const {
        return Get<std::string>(key);
    }

    int GetInt(std::string_view key, int defaultValue) const {
        return GetInt(key).value_or(defaultValue);
    }
    float GetFloat(std::string_view key, float defaultValue) const {
        return GetFloat(key).value_or(defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue) const {
        auto value = GetString(key);
        return value ? std::move(*value) : std::string(defaultValue);
    }

    // True when the key holds an entry of any kind.
    bool HasKey(std::string_view key) const { return Find(key).has_value(); }

    void SetInt(std::string_view key, int value) { Put(key, value); }
    void SetFloat(std::string_view key, float value) { Put(key, value); }
    void SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

    // Removing an absent key does nothing.
    void DeleteKey(std::string_view key) { Erase(key); }

private:
    template <typename T>
    std::optional<T> Get(std::string_view key) const {
        auto entry = Find(key);
        if (!entry) {
            return std::nullopt;
        }
        if (auto* value = std::get_if<T>(&*entry)) {
            return std::move(*value);
        }
        return std::nullopt;
    }

    // What a concrete store provides: the typed accessors above are built on these three.
    virtual std::optional<PreferenceValue> Find(std::string_view key) const = 0;
    virtual void Put(std::string_view key, PreferenceValue value) = 0;
    virtual void Erase(std::string_view key) = 0;
};

}  // namespace rollover::engine
