/*
 * Keeps typed preferences in two layers: a map of values set during this run, and the platform's
 * preference store beneath it. Get looks in the map first and falls through to the store; Set
 * writes both and then raises OnSet. The value's C++ type picks the store call, so a key has to be
 * read with the same type it was written with.
 */
#pragma once

#include <any>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "Engine/Core/Event.h"
#include "Engine/Prefs/PreferenceStore.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Service.h"
#include "Flow/PlayerPrefKey.h"

namespace rollover {

// The one place that reads and writes the stored preferences. Values written during the run
// are served from the run cache from then on.
class PlayerDataProvider : public engine::Component, public engine::Service<PlayerDataProvider> {
public:
    static constexpr std::string_view kServiceName = "Player Data Provider";

    engine::Event<PlayerPrefKey> OnSet;
    // Each entry holds exactly the type given to Set: a value set as int 1 cannot be read back as
    // float.
    std::map<PlayerPrefKey, std::any> keyValuePairs;

    // The service lookup sits beside the preference reads of the same name.
    using engine::Service<PlayerDataProvider>::Get;

    template <class T>
    T Get(PlayerPrefKey key, T defaultValue) const {
        if (const auto cached = keyValuePairs.find(key); cached != keyValuePairs.end()) {
            return std::any_cast<T>(cached->second);  // as written; another kind is a cast failure
        }
        // What the store returns is not put in the map, so a default handed out here is not
        // remembered and the next caller may give another.
        return ReadStore<T>(key, std::move(defaultValue));
    }
    // Lets a plain literal default read as a string; the template would otherwise deduce const
    // char*, which the store branches do not handle.
    std::string Get(PlayerPrefKey key, const char* defaultValue) const {
        return Get<std::string>(key, defaultValue);
    }

    template <class T>
    void Set(PlayerPrefKey key, T value) {
        // The map and store are updated before the event, so a handler that reads the key gets the
        // new value.
        keyValuePairs[key] = value;
        WriteStore(key, value);
        OnSet.Raise(key);
    }
    // Text is converted to std::string first, so that the cached type matches what
    // Get<std::string> casts to.
    void Set(PlayerPrefKey key, const char* value) { Set(key, std::string(value)); }
    void Set(PlayerPrefKey key, std::string_view value) { Set(key, std::string(value)); }

private:
    static engine::PreferenceStore& Store() { return engine::Platform::Current().preferences(); }

    template <class T>
    static T ReadStore(PlayerPrefKey key, T defaultValue) {
        const std::string_view name = StorageKey(key);
        if constexpr (std::is_same_v<T, int>) {
            return Store().GetInt(name, defaultValue);
        } else if constexpr (std::is_same_v<T, float>) {
            return Store().GetFloat(name, defaultValue);
        } else if constexpr (std::is_same_v<T, bool>) {
            // Booleans are stored as the integers 1 and 0; only exactly 1 reads as true, so a
            // stored 2 gives false.
            return Store().GetInt(name, defaultValue ? 1 : 0) == 1;
        } else if constexpr (std::is_same_v<T, std::string>) {
            return Store().GetString(name, defaultValue);
        } else {
            // The check happens at run time: a call with an unsupported type, such as double,
            // compiles and throws when it gets here.
            throw std::runtime_error("Unsupported data type!");
        }
    }

    template <class T>
    static void WriteStore(PlayerPrefKey key, const T& value) {
        const std::string_view name = StorageKey(key);
        if constexpr (std::is_same_v<T, int>) {
            Store().SetInt(name, value);
        } else if constexpr (std::is_same_v<T, float>) {
            Store().SetFloat(name, value);
        } else if constexpr (std::is_same_v<T, bool>) {
            Store().SetInt(name, value ? 1 : 0);
        } else if constexpr (std::is_same_v<T, std::string>) {
            Store().SetString(name, value);
        } else {
            throw std::runtime_error("Cannot save! Unsupported type!");
        }
    }
};

}  // namespace rollover
