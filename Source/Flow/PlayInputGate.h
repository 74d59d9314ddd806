#pragma once

#include "Flow/GameState.h"
#include "Puzzle/CubeState.h"

namespace rollover {

// The one place that says whether the player's commands may act on the cube: rolls (arrows, keys,
// swipes), drags, undo, redo, restart, rewind, hint, and the HUD's and Escape's way from play to
// the menu. They may only while the game is in play with no title, story, help or settings
// screen over it, and the active cube is fully shown and not won. While a cube fades in or out,
// every such control is dimmed or hidden and a press on it does nothing; a control may refuse
// more (an undo with nothing to undo), never less.
class PlayInputGate {
public:
    struct Situation {
        GameState game = GameState::MENU;
        CubeState cube = CubeState::ABSENT;
        bool cubeActive = false;  // a cube is in the scene
        bool cubeWon = false;     // the active cube was won; its end is under way
    };

    static bool IsLive(const Situation& now);
    // The situation of the running game; none of it holds without the game and cube managers.
    static Situation Now();
    static bool IsLive() { return IsLive(Now()); }
};

}  // namespace rollover
