/*
 * Maps a screen to the state its Back leads to, with nullopt for each state the switch does not
 * list.
 */
#include "Flow/ReturnState.h"

namespace rollover {

std::optional<GameState> ReturnStateOf(GameState screen) {
    switch (screen) {
        case GameState::SETTINGS:
        case GameState::CREDITS:
            return GameState::MENU;
        case GameState::SETTING_PLAYING:
            return GameState::PLAYING;
        default:
            return std::nullopt;
    }
}

}  // namespace rollover
