/*
 * Finds a key's storage name by scanning the enum's name table; unlisted keys give "".
 */
#include "Flow/PlayerPrefKey.h"

#include "Flow/PlayerPrefKeyNames.h"

namespace rollover {

std::string_view StorageKey(PlayerPrefKey key) {
    for (const auto& entry : RolloverEnumNames(key)) {
        if (entry.value == key) {
            return entry.name;
        }
    }
    return "";
}

}  // namespace rollover
