#pragma once

// The one way the engine includes stb_truetype (Debian's libstb-dev); StbTrueType.cpp holds
// its implementation.
#include <stb/stb_truetype.h>
