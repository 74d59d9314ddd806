// The browser front end: makes the WebGL 2 context on the page's canvas and runs the game in
// the browser's frame loop, reporting on the console, where the browser tests read it.

#include <emscripten/console.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Core/ContentError.h"
#include "Engine/Core/Log.h"
#include "Platform/Web/BrowserPage.h"
#include "Platform/Web/WebGame.h"
#include "Puzzle/Layout/CubeLink.h"

namespace {

using rollover::engine::Log;
using rollover::engine::LogLevel;
using rollover::web::WebGame;

// Where the packed data file puts the content.
constexpr const char* kContent = "/Content";

// The line the browser tests wait for; printed once, when the game runs.
constexpr const char* kReadyLine = "rollover: ready";

std::unique_ptr<WebGame> game;

// Engine errors become console errors, so that the browser tests fail on them.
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

void RunFrame() {
    // The engine contains failures of hooks and callbacks; anything reaching here is a fault
    // of the front end itself, reported instead of tearing down the page's runtime.
    try {
        game->Frame();
    } catch (const std::exception& error) {
        Log::Error(std::string("frame failed: ") + error.what());
    }
}

EM_BOOL OnContextLost(int, const void*, void*) {
    game->ContextLost();
    return EM_TRUE;  // keeps the default away, which would never give the context back
}

EM_BOOL OnContextRestored(int, const void*, void*) {
    game->ContextRestored();
    return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    game->VisibilityChanged(event->hidden != 0);
    return EM_FALSE;
}

EMSCRIPTEN_WEBGL_CONTEXT_HANDLE MakeContext() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // The renderer draws into targets of its own, multisampled where the device is worth it,
    // and copies the frame out: the canvas itself needs no samples.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    return emscripten_webgl_create_context("#canvas", &attributes);
}

}  // namespace

// For the browser tests: see WebGame::Describe. The text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rollover_describe(const char* names) {
    static std::string text;
    text = game ? game->Describe(names) : "{}";
    return text.c_str();
}

// The page wrote a sound file it fetched after the start.
extern "C" EMSCRIPTEN_KEEPALIVE void rollover_sound_arrived(const char* file) {
    if (game) {
        game->SoundArrived(file);
    }
}

int main() {
    Log::SetSink(LogToConsole);
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = MakeContext();
    if (context <= 0) {
        rollover::web::page::ShowMessage(
            "This browser cannot show the game: it needs WebGL 2, which is switched off or "
            "missing here.");
        emscripten_console_warn("rollover: no WebGL 2");
        return 0;
    }
    // A page opened from a shared link plays its cube; a bad link says what is wrong in place
    // of the game, before anything is stored.
    std::shared_ptr<const rollover::CubeLayout> visitor;
    const std::string fragment = rollover::web::page::AddressFragment();
    if (rollover::LooksLikeCubeLink(fragment)) {
        rollover::CubeParseResult cube = rollover::ReadCubeLink(fragment, "link");
        if (!cube.Ok()) {
            rollover::web::page::ShowMessage(
                "This link does not hold a cube the game can play (" + cube.errors.front().message +
                "). Ask for the link again, or open the page without it to play.");
            emscripten_console_warn(
                ("rollover: bad cube link: " + cube.errors.front().ToString()).c_str());
            return 0;
        }
        visitor = std::make_shared<const rollover::CubeLayout>(std::move(*cube.layout));
    }
    try {
        game = std::make_unique<WebGame>(kContent, context, visitor);
    } catch (const rollover::engine::ContentError& failure) {
        WebGame::ShowContentFailure(failure.what());
        return 0;
    } catch (const std::exception& failure) {
        rollover::web::page::ShowMessage("The game could not start.");
        Log::Error(std::string("the game could not start: ") + failure.what());
        return 0;
    }
    emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_FALSE, OnContextLost);
    emscripten_set_webglcontextrestored_callback("#canvas", nullptr, EM_FALSE, OnContextRestored);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    emscripten_console_log(kReadyLine);
    // 0 frames per second: follow the browser's display refresh (requestAnimationFrame).
    emscripten_set_main_loop(RunFrame, 0, false);
    return 0;
}
