#pragma once

namespace rollover {

// Leaves the menu for the active cube, as the menu's play button does: for the intro of cube
// 1-1 while it is still to be shown, else for the help video when the active cube has one,
// else for play. The play button and the headless autoplay both start play through this.
void StartPlay();

// Play proper: the help video first when the active cube has one, else play at once. Also how
// a dialogue ends in the middle of the game.
void StartHelpOrPlay();

}  // namespace rollover
