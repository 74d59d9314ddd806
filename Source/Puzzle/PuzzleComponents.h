#pragma once

namespace rollover {

// Registers the cube's components (cube, fields, planes, player, tiles, items, sparks) so that
// templates can hold them and clones copy them, with references inside a cloned cube pointing
// into the clone. Calling it again changes nothing.
void RegisterPuzzleComponents();

}  // namespace rollover
