#pragma once

namespace rollover {

// Registers the cube's components (cube, fields, planes, player, tiles, items, sparks) and its
// two event hubs so that scenes and templates can hold them and clones copy them, with
// references inside a cloned cube pointing into the clone. Calling it again changes nothing.
void RegisterPuzzleComponents();

}  // namespace rollover
