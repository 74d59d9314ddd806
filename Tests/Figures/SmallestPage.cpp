// The smallest WebGL 2 page: a context on the canvas and one cleared frame from the main loop,
// told on the console as the game tells its own. The web figures time the game's first frame
// against this one's, built with the same compiler and flags.
#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace {

void Frame() {
    glClearColor(0.2f, 0.3f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    emscripten_console_log("rollover: first frame");
    emscripten_cancel_main_loop();
}

}  // namespace

int main() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context("#canvas", &attributes);
    if (context <= 0 ||
        emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        emscripten_console_error("no WebGL 2");
        return 1;
    }
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
