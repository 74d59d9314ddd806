#pragma once

namespace rollover::engine {

// Registers the colour-bearing components (TextLabel, MeshRenderer, Image, RawImage) so that
// scenes can hold them and clones copy them. Calling it again changes nothing.
void RegisterRenderComponents();

}  // namespace rollover::engine
