// The implementations of the stb libraries the text code uses, compiled once.
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#define STB_TRUETYPE_IMPLEMENTATION
#include "Engine/Text/StbTrueType.h"
