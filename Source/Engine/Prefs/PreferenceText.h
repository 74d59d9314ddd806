#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Engine/Prefs/PreferenceStore.h"

namespace rollover::engine {

// An entry as text, for stores that hold only text (the browser's local storage): the kind in
// front of the value ("i:3", "f:0.5", "s:en"), so that it reads back as that kind alone.
std::string EncodePreference(const PreferenceValue& value);

// The entry the text holds; nothing for text without a known kind or with a value that is not
// whole of its kind ("i:3.5", "f:", text some other code stored).
std::optional<PreferenceValue> DecodePreference(std::string_view text);

}  // namespace rollover::engine
