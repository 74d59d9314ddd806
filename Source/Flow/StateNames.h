#pragma once

#include <string_view>

#include "Engine/Data/FieldCodec.h"
#include "Flow/GameState.h"
#include "Puzzle/CubeState.h"

namespace rollover {

// The state names as authored in scene files and printed by the front ends.
ROLLOVER_ENUM_NAMES(GameState, MENU, SELECT_CUBE, PREVIEW_CUBE, PLAYING, CUBE_TITLE, DIALOGUE_INTRO,
                    DIALOGUE_OUTRO, CREDITS, SETTINGS, SETTING_PLAYING, HELP, SELECT_LANGUAGE,
                    PRIVACY_POLICY)
ROLLOVER_ENUM_NAMES(CubeState, ABSENT, FADE_IN, PRESENT, FADE_OUT)

template <engine::NamedEnum E>
std::string_view NameOf(E value) {
    for (const auto& entry : RolloverEnumNames(value)) {
        if (entry.value == value) {
            return entry.name;
        }
    }
    return "?";
}

}  // namespace rollover
