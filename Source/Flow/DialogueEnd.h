#pragma once

namespace rollover {

// Ends the dialogue being shown, as its last option does: marks the active cube's intro as
// played (whichever part was shown; a dialogue without an intro has nothing to mark), then
// leaves the dialogue for the game's ending after the outro of its last cube, else for the help
// video when the cube has one, else for play. Leaving the outro moves on to the next cube
// within that same state change. The dialogue screen and the headless autoplay both end
// dialogues through this.
void EndDialogue();

}  // namespace rollover
