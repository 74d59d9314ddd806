// The browser front end: runs the game's frames in the browser's frame loop and reports on the
// console, where the browser smoke test reads it.

#include <emscripten/console.h>
#include <emscripten/emscripten.h>

#include <exception>
#include <string>
#include <string_view>

#include "Engine/Core/Log.h"

namespace {

using rollover::engine::Log;
using rollover::engine::LogLevel;

// The line the browser smoke test waits for; printed once, when the start-up scene is ready.
constexpr const char* kReadyLine = "rollover: ready";

// Engine errors become console errors, so that the smoke test fails on them.
void LogToConsole(LogLevel level, std::string_view message) {
    const std::string line(message);
    switch (level) {
        case LogLevel::Error:
            emscripten_console_error(line.c_str());
            break;
        case LogLevel::Warning:
            emscripten_console_warn(line.c_str());
            break;
        case LogLevel::Debug:
            emscripten_console_log(line.c_str());
            break;
    }
}

// TODO(web): replace this placeholder with the real start-up scene once the scene, the tweener
// and the state provider exist: a Scene with an object named "Tweener" holding a Tweener, a
// StateProvider<GameState>, a tween whose end starts a second tween whose end writes the state,
// and an OnStateEnter subscriber that prints kReadyLine. Until then the line comes after a few
// frames, which still proves that the module loads and the frame loop runs.
class StartupScene {
public:
    void Frame(double /*elapsedSeconds*/) {
        if (ready_) {
            return;
        }
        if (++frames_ >= kFramesBeforeReady) {
            ready_ = true;
            emscripten_console_log(kReadyLine);
        }
    }

private:
    static constexpr int kFramesBeforeReady = 3;
    int frames_ = 0;
    bool ready_ = false;
};

struct WebApp {
    StartupScene scene;
    double lastFrameMs = emscripten_get_now();
};

void RunFrame(void* app) {
    auto& web = *static_cast<WebApp*>(app);
    const double nowMs = emscripten_get_now();
    const double elapsedSeconds = (nowMs - web.lastFrameMs) / 1000.0;
    web.lastFrameMs = nowMs;
    // The engine contains failures of hooks and callbacks; anything reaching here is a fault
    // of the front end itself, reported instead of tearing down the page's runtime.
    try {
        web.scene.Frame(elapsedSeconds);
    } catch (const std::exception& error) {
        Log::Error(std::string("frame failed: ") + error.what());
    }
}

}  // namespace

int main() {
    Log::SetSink(LogToConsole);
    // Lives as long as the page: the browser keeps calling RunFrame after main returns.
    static WebApp app;
    // 0 frames per second: follow the browser's display refresh (requestAnimationFrame).
    emscripten_set_main_loop_arg(RunFrame, &app, 0, false);
    return 0;
}
