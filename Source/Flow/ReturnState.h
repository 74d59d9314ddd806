#pragma once

#include <optional>

#include "Flow/GameState.h"

namespace rollover {

// Where the Back of a screen goes when more than one way leads to it: the settings go back to
// the menu, or, opened over play, to play as it was left; the credits go to the menu. None for
// the other states, whose ways back are their own buttons'.
std::optional<GameState> ReturnStateOf(GameState screen);

}  // namespace rollover
