#pragma once

namespace rollover {

// Describes every component type of the engine and the game to the component registry, so
// that scene and template files can name them and clones copy them. Safe to call again.
void RegisterGameComponents();

}  // namespace rollover
