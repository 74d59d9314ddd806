#pragma once

#include "Engine/Core/Random.h"

namespace rollover {

// The game's random source (the hit sounds draw from it). One for the process, so that a tool
// or test can seed it and replay every draw.
engine::Random& GameRandom();

}  // namespace rollover
