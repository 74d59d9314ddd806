#pragma once

namespace rollover {

// Registers Transparency so that scenes can hold it and clones copy it. The colour-bearing
// components it works with register through engine::RegisterRenderComponents. Calling it again
// changes nothing.
void RegisterMotionComponents();

}  // namespace rollover
