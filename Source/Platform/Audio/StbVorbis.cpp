// The Ogg Vorbis decoder's implementation, compiled once and without our warnings (it is a
// third-party single-file library; see CMakeLists.txt).
#include "stb_vorbis.h"
