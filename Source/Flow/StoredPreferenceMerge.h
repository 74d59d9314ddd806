#pragma once

#include <string_view>

#include "Engine/Prefs/PreferenceStore.h"

namespace rollover {

// How a write merges into what another copy of the game stored meanwhile (two windows on one
// save, two tabs on one page): the further of the two progresses, the better best result of
// each cube, and for everything else, the settings, the latest write. Progress is never
// lowered, and no best result made worse. A stored value of another kind, or one that does not
// read, gives way to the write.
engine::PreferenceValue MergeStoredPreference(std::string_view key,
                                              const engine::PreferenceValue& stored,
                                              engine::PreferenceValue written);

// Has the store merge every write by that rule.
void UseStoredPreferenceMerge(engine::PreferenceStore& store);

}  // namespace rollover
