// The browser front end: runs the game's frames in the browser's frame loop and reports on the
// console, where the browser smoke test reads it.

#include <emscripten/console.h>
#include <emscripten/emscripten.h>

#include <exception>
#include <string>
#include <string_view>

#include "Engine/Core/Log.h"
#include "Engine/Runtime/FrameLoop.h"
#include "Engine/Scene/Scene.h"
#include "Flow/GameState.h"
#include "Flow/StateProvider.h"
#include "Presentation/Tweener.h"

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

// The start-up scene: a tweener and a chain of two tweens whose end writes the game state of a
// first start (choosing the language); entering it prints kReadyLine. Proves that the module loads,
// the frame loop drives the scene's hooks, and tween ends and state events are delivered in the
// browser.
class StartupScene {
public:
    StartupScene() {
        scene_.MakeCurrent();
        scene_.CreateObject(std::string(rollover::Tweener::kServiceName))
            .AddComponent<rollover::Tweener>();
        state_.OnStateEnter.Subscribe([](rollover::GameState entered) {
            if (entered == rollover::GameState::SELECT_LANGUAGE) {
                emscripten_console_log(kReadyLine);
            }
        });
        rollover::Tweener::Get().Tween().SetDuration(kStepSeconds).SetOnEnd([this] {
            rollover::Tweener::Get().Tween().SetDuration(kStepSeconds).SetOnEnd([this] {
                state_.SetState(rollover::GameState::SELECT_LANGUAGE);
            });
        });
    }

    void Frame(float elapsedSeconds) { scene_.RunFrame(elapsedSeconds); }

private:
    static constexpr float kStepSeconds = 0.1f;

    rollover::engine::Scene scene_;
    rollover::StateProvider<rollover::GameState> state_{rollover::GameState::MENU};
};

struct WebApp {
    StartupScene scene;
    double lastFrameMs = emscripten_get_now();
};

void RunFrame(void* app) {
    auto& web = *static_cast<WebApp*>(app);
    const double nowMs = emscripten_get_now();
    // A tab shown again after minutes away goes on where it was.
    const float elapsedSeconds = rollover::engine::FrameLoop::ClampFrameTime(
        static_cast<float>((nowMs - web.lastFrameMs) / 1000.0));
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
