#pragma once

namespace rollover {

// Describes the sound, sky, locale, loading and developer-key components to the component
// registry, so that scene files can hold them. Safe to call again.
void RegisterFlowSoundAndSkyComponents();

}  // namespace rollover
