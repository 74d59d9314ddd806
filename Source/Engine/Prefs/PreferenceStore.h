#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace rollover::engine {

// One stored entry. The kind is part of the value: an integer entry never reads as a float.
using PreferenceValue = std::variant<int, float, std::string>;

// What a write keeps when the store already holds `stored` under the key: another copy of the
// game may have written there since this one last looked. Stores that others share (a file,
// the browser's storage) ask it under their write; the rule itself is the game's.
using PreferenceMerge = std::function<PreferenceValue(
    std::string_view key, const PreferenceValue& stored, PreferenceValue written)>;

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

    // Without one, a write keeps the written value.
    void SetMerge(PreferenceMerge merge) { merge_ = std::move(merge); }

    // Whether writes are not reaching lasting storage now: the latest one failed, or the store
    // keeps this run's preferences in memory only. What was written stays readable for the run.
    virtual bool SaveFailing() const { return false; }

protected:
    PreferenceValue Merged(std::string_view key, const std::optional<PreferenceValue>& stored,
                           PreferenceValue written) const {
        return merge_ && stored ? merge_(key, *stored, std::move(written)) : written;
    }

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

    PreferenceMerge merge_;
};

}  // namespace rollover::engine
