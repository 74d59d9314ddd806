#ifdef __EMSCRIPTEN__

#include "Engine/Prefs/WebPreferenceStore.h"

#include <emscripten.h>

#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Prefs/PreferenceText.h"

// Local storage throws when the browser has it switched off; that reads as "nothing stored".
// The bodies are JavaScript, which the C++ formatter would mangle.
// clang-format off

// Length of the stored text in UTF-8 bytes, or -1 when nothing is stored.
EM_JS(int, rollover_local_storage_length, (const char* key), {
    try {
        const value = localStorage.getItem(UTF8ToString(key));
        return value === null ? -1 : lengthBytesUTF8(value);
    } catch (error) {
        return -1;
    }
});

// Copies the stored text with its terminating NUL into `buffer` of `size` bytes.
EM_JS(void, rollover_local_storage_copy, (const char* key, char* buffer, int size), {
    let value = null;
    try {
        value = localStorage.getItem(UTF8ToString(key));
    } catch (error) {
    }
    stringToUTF8(value === null ? "" : value, buffer, size);
});

// 1 when stored, 0 when the browser refused.
EM_JS(int, rollover_local_storage_set, (const char* key, const char* value), {
    try {
        localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (error) {
        return 0;
    }
});

EM_JS(void, rollover_local_storage_remove, (const char* key), {
    try {
        localStorage.removeItem(UTF8ToString(key));
    } catch (error) {
    }
});
// clang-format on

namespace rollover::engine {
namespace {

// Written and removed at start to learn whether local storage takes writes at all.
constexpr const char* kProbeKey = "rollover.probe";

std::optional<std::string> ReadItem(const std::string& key) {
    const int length = rollover_local_storage_length(key.c_str());
    if (length < 0) {
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    rollover_local_storage_copy(key.c_str(), text.data(), length + 1);
    text.resize(text.find('\0'));
    return text;
}

}  // namespace

WebPreferenceStore::WebPreferenceStore() {
    if (rollover_local_storage_set(kProbeKey, "") == 0) {
        FallBackToMemory("the browser's local storage is not available");
        return;
    }
    rollover_local_storage_remove(kProbeKey);
}

std::optional<PreferenceValue> WebPreferenceStore::Find(std::string_view key) const {
    if (const auto kept = memory_.find(key); kept != memory_.end()) {
        return kept->second;
    }
    const auto item = ReadItem(std::string(key));
    return item ? DecodePreference(*item) : std::nullopt;
}

void WebPreferenceStore::Put(std::string_view key, PreferenceValue value) {
    const std::string name(key);
    // Another tab of the game may have stored under the key since this one read it; read
    // again just before writing, so that its write is merged rather than overwritten.
    value = Merged(key, Find(key), std::move(value));
    if (!inMemory_ &&
        rollover_local_storage_set(name.c_str(), EncodePreference(value).c_str()) != 0) {
        return;
    }
    if (!inMemory_) {
        FallBackToMemory("the browser refused to store " + name);
    }
    memory_.insert_or_assign(name, std::move(value));
}

void WebPreferenceStore::Erase(std::string_view key) {
    if (inMemory_) {
        memory_.insert_or_assign(std::string(key), std::nullopt);
        return;
    }
    rollover_local_storage_remove(std::string(key).c_str());
}

void WebPreferenceStore::FallBackToMemory(const std::string& why) {
    inMemory_ = true;
    Log::Warning("Preferences are kept only until the page closes: " + why);
}

}  // namespace rollover::engine

#endif  // __EMSCRIPTEN__
