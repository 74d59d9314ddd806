/*
 * Runs the game in a desktop window, from opening the window to the exit code. RunDesktopGame
 * opens the window and the preference store and gives both to a DesktopGame, whose Run sets up
 * renderer, sound and input before starting the session. Each pass of the loop then polls the
 * window, lets the session run a frame, which calls back into AfterStep and Draw, and waits for
 * the frame-rate target. Content that fails to load leads to a failure screen and exit code 1.
 * With tracing on, the same steps also write trace lines, timed by the window's clock.
 */
#include "Platform/Desktop/DesktopGame.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/ContentError.h"
#include "Engine/Core/Log.h"
#include "Engine/Input/KeyFeed.h"
#include "Engine/Prefs/FilePreferenceStore.h"
#include "Engine/Runtime/FrameLoop.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Flow/BackgroundColorChanger.h"
#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"
#include "Flow/MusicPlayer.h"
#include "Flow/PlayerDataProvider.h"
#include "Flow/SceneNames.h"
#include "Flow/StateNames.h"
#include "Flow/StoredPreferenceMerge.h"
#include "Game/GameComponents.h"
#include "Platform/Audio/OpenALAudioBackend.h"
#include "Platform/Desktop/DesktopTrace.h"
#include "Platform/Desktop/FailureScreen.h"
#include "Platform/Desktop/TracedAudioBackend.h"
#include "Platform/Desktop/Window.h"
#include "Platform/Shared/ClipFiles.h"
#include "Platform/Shared/GameSession.h"
#include "Platform/Shared/GameTrace.h"
#include "Platform/Shared/PointerMapping.h"
#include "Puzzle/InputEvents.h"
#include "Rendering/GameRenderer.h"

namespace rollover::desktop {
namespace {

using frontend::ClipFiles;
using frontend::PointerMapping;

// Starts with a semicolon because it is appended to the reason the window could not be opened.
const char* const kNoDisplayHint =
    "; without a display, play with rollover-headless --autoplay or in the browser build "
    "(cmake --preset web)";

// One run of the game in a window, with the services the game runs on.
class DesktopGame {
public:
    // Options, paths and the error stream are held by reference and must outlive the game. The
    // callbacks given to the session capture `this`, so the object has to stay where it was built.
    DesktopGame(const DesktopOptions& options, const DesktopPaths& paths, std::ostream& out,
                std::ostream& err, std::unique_ptr<Window> window,
                std::unique_ptr<engine::PreferenceStore> store)
        : options_(options),
          paths_(paths),
          err_(err),
          window_(std::move(window)),
          session_({.content = paths.content,
                    .store = std::move(store),
                    .seed = options.seed,
                    .development = options.development},
                   {.afterStep = [this](engine::Scene& scene) { AfterStep(scene); },
                    .mainSceneLoaded = [this](engine::Scene&) { EnteredMainScene(); },
                    .draw = [this](engine::Scene& scene) { Draw(scene); }}),
          trace_([this] { return window_->Time(); }, out),
          gameTrace_([this] { return window_->Time(); }, out) {}

    // Returns the process exit code: 0 after a normal close or when the --quit-after time is up, 1
    // when content failed. Exceptions other than ContentError pass on to RunDesktopGame.
    int Run() {
        // Taken before loading, so --quit-after and the mean frame time in the closing trace line
        // include the load.
        started_ = window_->Time();
        try {
            renderer_ = std::make_unique<GameRenderer>(paths_.content);
            // Sound and input are in place before the session starts, so the first scene already
            // has a back end to play through.
            OpenAudio();
            ListenToWindow();
            session_.Start();
        } catch (const engine::ContentError& failure) {
            return ShowFailure(failure.what());
        }
        // Read after loading, so the first timed frame is not charged for it.
        double last = window_->Time();
        frameTimesSince_ = last;
        lastFrameStart_ = last;
        const double started = started_;
        // A first frame of zero length puts the scene on screen without moving the game's time on.
        // A false result means the session has a content failure to show.
        if (!Frame(0.0f)) {
            return ShowFailure(*session_.ContentFailure());
        }
        if (options_.trace) {
            const engine::Float2 size = window_->WindowSize();
            const engine::Float2 pixels = window_->FramebufferSize();
            trace_.Line("window", {{"id", window_->NativeId()},
                                   {"size", {size.x, size.y}},
                                   {"framebuffer", {pixels.x, pixels.y}},
                                   {"samples", renderer_->renderer().samples()}});
            trace_.Line("audio", {{"device", audio_ != nullptr}});
        }
        while (!window_->ShouldClose()) {
            window_->PollEvents();
            const double now = window_->Time();
            // After a pause (a dragged window, a debugger) the game goes on where it was
            // instead of jumping every tween to its end.
            const float frameTime =
                engine::FrameLoop::ClampFrameTime(static_cast<float>(now - last));
            last = now;
            if (!Frame(frameTime)) {
                return ShowFailure(*session_.ContentFailure());
            }
            if (options_.trace) {
                TellFrameTimes(now);
            }
            // Checked once the frame is complete, against the time at which it began, so the run
            // can last slightly longer than asked.
            if (options_.quitAfter && now - started >= *options_.quitAfter) {
                break;
            }
            WaitForFrameRateTarget(now);
        }
        if (options_.trace) {
            const double seconds = window_->Time() - started;
            // For example, 120 frames in 2 seconds give a mean of 16.7 ms. Counting at least one
            // frame avoids a division by zero.
            trace_.Line("closed",
                        {{"frames", session_.loop().frames()},
                         {"mean_frame_ms", seconds * 1000.0 /
                                               static_cast<double>(std::max<std::uint64_t>(
                                                   1, session_.loop().frames()))}});
        }
        return 0;
    }

private:
    // Content did not load: the window says so in place of the game until it is closed (or the
    // --quit-after time is up), and the run fails. The game's scene stays, frozen and silent.
    int ShowFailure(const std::string& problem) {
        err_ << "rollover: the content did not load: " << problem << '\n';
        if (options_.trace) {
            trace_.Line("failure", {{"window", window_->NativeId()},
                                    {"message", FailureScreen::kMessage},
                                    {"problem", problem}});
        }
        // Outermost first: the installed back end refers to the traced one or the real one, and
        // the traced one refers to the real one.
        installedAudio_.reset();
        traced_.reset();
        audio_.reset();
        FailureScreen screen(problem);
        // The game's frame-rate target may never have been set.
        constexpr double kFailureFrameSeconds = 1.0 / 30.0;
        while (!window_->ShouldClose()) {
            window_->PollEvents();
            const engine::Float2 framebuffer = window_->FramebufferSize();
            // A window without area reports a size of 0; the screen is rendered at no less than 1
            // by 1.
            screen.Render(std::max(1, static_cast<int>(framebuffer.x)),
                          std::max(1, static_cast<int>(framebuffer.y)));
            window_->SwapBuffers();
            if (options_.quitAfter && window_->Time() - started_ >= *options_.quitAfter) {
                break;
            }
            // Sleeps on every pass, so a still picture does not keep a processor core busy.
            std::this_thread::sleep_for(std::chrono::duration<double>(kFailureFrameSeconds));
        }
        return 1;
    }

    // Builds the chain the sources play through: OpenAL, or the silent back end if no device
    // opens, wrapped in the tracing one when tracing is on. Failing to get sound is a warning and
    // does not end the run.
    void OpenAudio() {
        std::string why;
        audio_ = audio::OpenALAudioBackend::Open(ClipFiles(paths_.content), why);
        if (!audio_) {
            engine::Log::Warning("no sound: " + why + "; the game runs silently");
        }
        // The cast gives both branches the same base type, so the result is a reference to one of
        // the two members.
        engine::AudioBackend& playing =
            audio_ ? static_cast<engine::AudioBackend&>(*audio_) : silence_;
        if (options_.trace) {
            traced_.emplace(
                playing,
                [this](std::string_view kind, const engine::AudioSource& source,
                       const engine::AudioClip& clip) {
                    trace_.Line("sound", {{"kind", kind},
                                          {"clip", clip.name()},
                                          {"source", source.gameObject().name()},
                                          {"volume", source.volume()}});
                },
                [this](const engine::AudioSource& source) { VolumeChanged(source); });
            installedAudio_.emplace(*traced_);
        } else {
            installedAudio_.emplace(playing);
        }
    }

    // Once a second: how many frames it had, their mean time and the longest, so that a
    // reader can tell the frame time of any screen and the stall of a long frame.
    void TellFrameTimes(double now) {
        ++framesTold_;
        // Uses the time between frame starts before clamping, so a long stall shows at its real
        // length.
        longestFrame_ = std::max(longestFrame_, now - lastFrameStart_);
        lastFrameStart_ = now;
        if (now - frameTimesSince_ < 1.0) {
            return;
        }
        // Divides by the time that really passed, which may exceed a second. With 60 frames in 1.2
        // seconds the mean is 20 ms.
        trace_.Line("frames", {{"count", framesTold_},
                               {"mean_frame_ms", (now - frameTimesSince_) * 1000.0 / framesTold_},
                               {"longest_frame_ms", longestFrame_ * 1000.0}});
        frameTimesSince_ = now;
        framesTold_ = 0;
        longestFrame_ = 0.0;
    }

    // Told in hundredths, so that a fade is a few lines rather than one a frame.
    void VolumeChanged(const engine::AudioSource& source) {
        // A fade from 0.503 to 0.504 rounds to 50 both times and tells nothing new; 0.506 rounds
        // to 51 and gets a line. Values are remembered by object name, so sources on objects of
        // the same name share one entry.
        const long hundredths = std::lround(source.volume() * 100.0f);
        const std::string& name = source.gameObject().name();
        if (const auto told = toldVolumes_.find(name);
            told != toldVolumes_.end() && told->second == hundredths) {
            return;
        }
        toldVolumes_[name] = hundredths;
        trace_.Line("volume",
                    {{"source", name}, {"volume", static_cast<double>(hundredths) / 100.0}});
    }

    // Connects window events to the engine's input. The handlers run while the window polls its
    // events, before the frame that uses them.
    void ListenToWindow() {
        engine::Input& input = session_.platform().input();
        WindowListener listener;
        listener.cursorMoved = [this, &input](engine::Float2 cursor) {
            // Kept in window coordinates because a button event brings no position of its own.
            cursor_ = cursor;
            pointer_.CursorMoved(cursor, input);
        };
        listener.primaryButton = [this, &input](bool pressed) {
            // The input works in framebuffer pixels, while the trace line below reports the
            // position in window coordinates.
            const engine::Float2 at = pointer_.ToPixels(cursor_);
            pressed ? input.PointerDown(at) : input.PointerUp(at);
            if (options_.trace) {
                trace_.Line("mouse", {{"pressed", pressed},
                                      {"x", std::lround(cursor_.x)},
                                      {"y", std::lround(cursor_.y)}});
            }
        };
        listener.scrolled = [&input](float notches) { input.AddScroll(notches); };
        listener.keyPressed = [this, &input](engine::Key key) { keys_.Pressed(key, input); };
        listener.keyReleased = [this, &input](engine::Key key) { keys_.Released(key, input); };
        listener.focusChanged = [&input](bool focused) { input.SetFocused(focused); };
        window_->SetListener(std::move(listener));
    }

    // Returns whether the run goes on.
    bool Frame(float frameTime) {
        const engine::Float2 framebuffer = window_->FramebufferSize();
        const engine::Float2 windowSize = window_->WindowSize();
        // Sizes are read anew every frame, ahead of the pointer axes and the session, so a resized
        // window takes effect in the same frame.
        pointer_.SetSizes(windowSize, framebuffer);
        engine::Platform& platform = session_.platform();
        platform.SetScreenSize(std::max(1, static_cast<int>(framebuffer.x)),
                               std::max(1, static_cast<int>(framebuffer.y)));
        pointer_.FeedAxes(frameTime, platform.input());
        const bool goesOn = session_.Frame(frameTime);
        // Comes after the session's frame, so that the game has seen this frame's keys before the
        // feed closes it.
        keys_.FrameDone(platform.input());
        return goesOn;
    }

    // Tracing waits for the main scene, whose loading attaches both traces to the game's services.
    void AfterStep(engine::Scene& scene) {
        if (session_.InMainScene() && options_.trace) {
            trace_.Frame(scene, [this](engine::Float2 pixels) { return ToWindow(pixels); });
            gameTrace_.NoteNewCube();
        }
    }

    void Draw(engine::Scene& scene) {
        const engine::Float2 framebuffer = window_->FramebufferSize();
        renderer_->renderer().Render(scene, static_cast<int>(framebuffer.x),
                                     static_cast<int>(framebuffer.y));
        // The swap comes before the trace line, so "drawn" is written after the picture has been
        // handed over for display.
        window_->SwapBuffers();
        if (session_.InMainScene() && options_.trace) {
            TellFirstFrameOfState();
        }
    }

    // After the first frame drawn in a game state: what a player sees on entering it is on the
    // screen, however long that frame took to draw.
    void TellFirstFrameOfState() {
        const GameManager* game = GameManager::TryGet();
        if (!game) {
            return;
        }
        const GameState state = game->StateProvider().State();
        // `drawnState_` starts empty, so the first state is told as well. Going from one state to
        // another and back gives three lines, as just the latest is remembered.
        if (drawnState_ != state) {
            drawnState_ = state;
            trace_.Line("drawn", {{"game_state", NameOf(state)}});
        }
    }

    // Runs when the main scene has loaded, since the services fetched here belong to the running
    // game. The visitor is handed over before the traces attach.
    void EnteredMainScene() {
        if (paths_.visitor) {
            CubeManager::Get().Visit(paths_.visitor);
        }
        if (options_.trace) {
            trace_.Attach(InputEvents::Get());
            gameTrace_.Attach(GameManager::Get(), CubeManager::Get(), PlayerDataProvider::Get(),
                              MusicPlayer::Get(), BackgroundColorChanger::Get());
        }
    }

    // Scales framebuffer pixels to window units and flips y, which counts from the bottom in
    // pixels and from the top in the window. With a 1600x1200 framebuffer in an 800x600 window,
    // pixel (400, 300) becomes (200, 450). An empty framebuffer uses a scale of 1 instead of
    // dividing by zero.
    engine::Float2 ToWindow(engine::Float2 pixels) const {
        const engine::Float2 size = window_->WindowSize();
        const engine::Float2 framebuffer = window_->FramebufferSize();
        const float sx = framebuffer.x > 0 ? size.x / framebuffer.x : 1.0f;
        const float sy = framebuffer.y > 0 ? size.y / framebuffer.y : 1.0f;
        return {pixels.x * sx, size.y - pixels.y * sy};
    }

    // Vsync paces the frames where the display has it; elsewhere (a virtual display) this keeps
    // the game at its target instead of spinning.
    void WaitForFrameRateTarget(double frameStart) {
        const int target = session_.platform().targetFrameRate();
        // No positive target means no limit from here.
        if (target <= 0) {
            return;
        }
        // At a target of 60, a frame that took 10 ms leaves about 6.7 ms to sleep. A late frame
        // gives a negative rest and goes straight on; the lost time is not made up later.
        const double remaining = frameStart + 1.0 / target - window_->Time();
        if (remaining > 0.0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(remaining));
        }
    }

    // Members are destroyed in reverse order of declaration, so their order here is part of the
    // design and should not be rearranged.
    const DesktopOptions& options_;
    const DesktopPaths& paths_;
    std::ostream& err_;
    double started_ = 0.0;
    // Declared ahead of the renderer, so the window and its context outlast it.
    std::unique_ptr<Window> window_;
    // Made and destroyed while the window's context is current.
    std::unique_ptr<GameRenderer> renderer_;
    std::unique_ptr<audio::OpenALAudioBackend> audio_;
    // Stands in when no audio device opens; it is a plain member, so a reference to it holds for
    // the whole run.
    engine::NullAudioBackend silence_;
    std::optional<TracedAudioBackend> traced_;
    // Declared after the back ends it may refer to, so it is uninstalled before they are
    // destroyed.
    std::optional<engine::ScopedAudioBackend> installedAudio_;
    std::map<std::string, long> toldVolumes_;
    std::optional<GameState> drawnState_;
    double frameTimesSince_ = 0.0;
    int framesTold_ = 0;
    double lastFrameStart_ = 0.0;
    double longestFrame_ = 0.0;
    PointerMapping pointer_;
    engine::KeyFeed keys_;
    engine::Float2 cursor_{};
    // After the sound it plays through: its scene's sources stop before that goes.
    frontend::GameSession session_;
    // After the scene: they let go of its services before the scene goes.
    DesktopTrace trace_;
    // Uses its own clock callback but the same window time as `trace_`, so lines from both can be
    // compared.
    frontend::GameTrace gameTrace_;
};

}  // namespace

// Returns the exit code of the process. A window that cannot open is reported with a hint at ways
// to play without a display; any standard exception after that is reported on `err` and gives 1.
int RunDesktopGame(const DesktopOptions& options, const DesktopPaths& paths, std::ostream& out,
                   std::ostream& err) {
    Window::Config config;
    config.width = options.width;
    config.height = options.height;
    config.fullscreen = options.fullscreen;
    std::string why;
    std::unique_ptr<Window> window = Window::Open(config, why);
    if (!window) {
        err << "rollover: " << why << kNoDisplayHint << '\n';
        return 1;
    }
    try {
        auto store = std::make_unique<engine::FilePreferenceStore>(paths.preferences);
        // Set up on the concrete store before it is moved into the game.
        UseStoredPreferenceMerge(*store);
        // The game is a temporary that owns the window, so the window is already closed when a
        // failure thrown by Run is reported below.
        return DesktopGame(options, paths, out, err, std::move(window), std::move(store)).Run();
    } catch (const std::exception& failure) {
        err << "rollover: " << failure.what() << '\n';
        return 1;
    }
}

}  // namespace rollover::desktop
