#pragma once

namespace rollover {

// Registers Transparency and the two event hubs so that scenes can hold them and clones copy
// them. The colour-bearing components they work with register through
// engine::RegisterRenderComponents. Calling it again changes nothing.
void RegisterPresentationComponents();

}  // namespace rollover
