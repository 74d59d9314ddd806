#pragma once

namespace rollover::engine {

// Registers AudioSource so that scenes can hold it and clones copy it. Calling it again
// changes nothing.
void RegisterAudioComponents();

}  // namespace rollover::engine
