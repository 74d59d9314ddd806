#pragma once

// The one graphics API the renderer speaks: OpenGL ES 3.0, which is also WebGL 2 in the
// browser (Emscripten ships the same header). Shaders are written once, as "#version 300 es".
#include <GLES3/gl3.h>
