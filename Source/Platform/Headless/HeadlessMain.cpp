// The headless front end: runs a scene file for a number of frames at a fixed frame time, with
// input scripted from a file, or plays the whole game by itself (--autoplay), and prints what
// happens as JSON lines. Tests, tools and the play command use it until a window exists.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/ContentError.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/NumberText.h"
#include "Engine/Data/DataLoader.h"
#include "Engine/Data/TextFile.h"
#include "Engine/Localization/LocalizationService.h"
#include "Engine/Runtime/FrameLoop.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Runtime/SceneLoader.h"
#include "Engine/Scene/Scene.h"
#include "Flow/GameComponents.h"
#include "Flow/GameManager.h"
#include "Flow/LocalizationManager.h"
#include "Flow/SceneNames.h"
#include "Flow/StateNames.h"
#include "Platform/Headless/Autoplay.h"
#include "Platform/Headless/FrameCapturer.h"
#include "Platform/Headless/InputScript.h"
#include "Platform/Headless/ScreenPlayer.h"
#include "Platform/Headless/StateTrace.h"

namespace fs = std::filesystem;
using namespace rollover;

namespace {

struct Options {
    fs::path content = ROLLOVER_CONTENT_DIR;
    fs::path scene;
    fs::path input;
    long frames = 600;
    float frameTime = 1.0f / 60.0f;
    std::uint32_t seed = 0;
    bool autoplay = false;
    std::optional<long long> screens;  // the random player's actions
    std::optional<fs::path> worlds;
    bool noDialogues = false;
    bool development = false;
    std::optional<fs::path> render;  // a PNG of one frame
    int width = 1080;
    int height = 1920;
    std::optional<long> renderAt;  // the frame to capture; default: after the last
    // Written after the first frame, to see a screen without clicking through to it.
    std::optional<GameState> state;
    std::optional<std::string> locale;  // selected after the first frame
};

// Frame times a command line may ask for. Longer frames than the game's maximum run as that
// maximum, as a long frame of a windowed front end does.
constexpr double kMinFrameTime = 0.0001;
constexpr double kMaxFrameTimeAsked = 1.0;

// Input scripts are a few kilobytes; the cap keeps a device from being read forever.
constexpr std::size_t kMaxInputScriptBytes = std::size_t{1} << 20;

// The developer keys live in their own scene, added to the main scene with --dev.
constexpr const char* kDevelopmentScene = "Scenes/Development.json";

const char* kUsage =
    "usage: rollover-headless [SCENE] [--content DIR] [--frames N] [--frame-time SECONDS]\n"
    "                         [--input SCRIPT] [--seed N] [--dev]\n"
    "                         [--render OUT.png [--size WxH] [--render-at FRAME]]\n"
    "                         [--state GAME_STATE] [--locale CODE]\n"
    "       rollover-headless --autoplay [--worlds FILE] [--no-dialogues] [--content DIR] [--dev]\n"
    "                         [--frame-time SECONDS] [--seed N]\n"
    "                         [--render OUT.png [--size WxH] --render-at FRAME]\n"
    "       rollover-headless --screens ACTIONS [--seed N] [--content DIR] [--size WxH]\n"
    "Runs SCENE (default: Scenes/Main.json in the content folder) headless and prints each\n"
    "game-state and cube-state entry as a JSON line. With --autoplay it plays the whole game\n"
    "from the loading scene, solving every cube, and prints what happens as JSON lines; it\n"
    "exits 0 at the end of the game and 1 when the game cannot be played to its end. The\n"
    "preferences are fresh in memory, or the file ROLLOVER_PREFS names. --dev adds the\n"
    "developer keys. --render draws the scene offscreen (EGL, no display needed) after frame\n"
    "FRAME (default: the last) at WxH pixels (default 1080x1920) and writes it as a PNG; with\n"
    "--autoplay the game ends after that frame (the loading scene's frames count).\n"
    "With --screens a seeded random player presses whatever the screens offer, from a first\n"
    "start, for ACTIONS actions, checking the game's rules after each; it exits 0 when none\n"
    "was broken and 1 when one was, and its last line counts the actions and the faults.\n"
    "The frame time is from 0.0001 to 1 second (default 1/60); frames longer than 0.1 s run as\n"
    "0.1 s, as in the game. The seed is from 0 to 4294967295.\n";

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                std::cerr << "rollover-headless: " << arg << " needs a value\n";
                return std::nullopt;
            }
            return args[++i];
        };
        try {
            if (arg == "--help" || arg == "-h") {
                std::cout << kUsage;
                std::exit(0);
            } else if (arg == "--content") {
                auto v = value();
                if (!v)
                    return std::nullopt;
                options.content = *v;
            } else if (arg == "--frames") {
                auto v = value();
                if (!v)
                    return std::nullopt;
                const auto frames = engine::ParseWholeNumber<long>(*v);
                if (!frames || *frames < 0) {
                    std::cerr << "rollover-headless: --frames needs a whole number of 0 or more, "
                                 "not '"
                              << *v << "'\n";
                    return std::nullopt;
                }
                options.frames = *frames;
            } else if (arg == "--frame-time") {
                auto v = value();
                if (!v)
                    return std::nullopt;
                const auto seconds =
                    engine::ParseFiniteNumber(*v, kMinFrameTime, kMaxFrameTimeAsked);
                if (!seconds) {
                    std::cerr << "rollover-headless: --frame-time needs seconds from "
                              << kMinFrameTime << " to " << kMaxFrameTimeAsked << ", not '" << *v
                              << "'\n";
                    return std::nullopt;
                }
                options.frameTime = static_cast<float>(*seconds);
            } else if (arg == "--input") {
                auto v = value();
                if (!v)
                    return std::nullopt;
                options.input = *v;
            } else if (arg == "--autoplay") {
                options.autoplay = true;
            } else if (arg == "--screens") {
                auto v = value();
                if (!v)
                    return std::nullopt;
                const auto actions = engine::ParseWholeNumber<long long>(*v);
                if (!actions || *actions < 1) {
                    std::cerr << "rollover-headless: --screens needs a whole number of actions "
                                 "above 0, not '"
                              << *v << "'\n";
                    return std::nullopt;
                }
                options.screens = *actions;
            } else if (arg == "--worlds") {
                auto v = value();
                if (!v)
                    return std::nullopt;
                options.worlds = fs::path(*v);
            } else if (arg == "--no-dialogues") {
                options.noDialogues = true;
            } else if (arg == "--render") {
                auto v = value();
                if (!v)
                    return std::nullopt;
                options.render = fs::path(*v);
            } else if (arg == "--render-at") {
                auto v = value();
                if (!v)
                    return std::nullopt;
                const auto frame = engine::ParseWholeNumber<long>(*v);
                if (!frame || *frame < 0) {
                    std::cerr
                        << "rollover-headless: --render-at needs a frame number of 0 or more, "
                           "not '"
                        << *v << "'\n";
                    return std::nullopt;
                }
                options.renderAt = *frame;
            } else if (arg == "--size") {
                auto v = value();
                if (!v)
                    return std::nullopt;
                const auto by = v->find('x');
                const auto width =
                    engine::ParseWholeNumber<int>(std::string_view(*v).substr(0, by));
                const auto height =
                    by == std::string::npos
                        ? std::nullopt
                        : engine::ParseWholeNumber<int>(std::string_view(*v).substr(by + 1));
                if (!width || !height) {
                    std::cerr << "rollover-headless: --size needs WIDTHxHEIGHT in whole pixels\n";
                    return std::nullopt;
                }
                options.width = *width;
                options.height = *height;
            } else if (arg == "--state") {
                auto v = value();
                if (!v)
                    return std::nullopt;
                for (const auto& entry : RolloverEnumNames(GameState{})) {
                    if (entry.name == *v) {
                        options.state = entry.value;
                    }
                }
                if (!options.state) {
                    std::cerr << "rollover-headless: --state needs a game state's name, not '" << *v
                              << "'\n";
                    return std::nullopt;
                }
            } else if (arg == "--locale") {
                auto v = value();
                if (!v)
                    return std::nullopt;
                options.locale = *v;
            } else if (arg == "--dev") {
                options.development = true;
            } else if (arg == "--seed") {
                auto v = value();
                if (!v)
                    return std::nullopt;
                const auto seed = engine::ParseWholeNumber<std::uint32_t>(*v);
                if (!seed) {
                    std::cerr << "rollover-headless: --seed needs a whole number from 0 to "
                                 "4294967295, not '"
                              << *v << "'\n";
                    return std::nullopt;
                }
                options.seed = *seed;
            } else if (!arg.empty() && arg[0] == '-') {
                std::cerr << "rollover-headless: unknown option " << arg << "\n" << kUsage;
                return std::nullopt;
            } else if (options.scene.empty()) {
                options.scene = arg;
            } else {
                std::cerr << "rollover-headless: one scene only\n" << kUsage;
                return std::nullopt;
            }
        } catch (const std::exception& failure) {
            std::cerr << "rollover-headless: " << arg << ": " << failure.what() << "\n";
            return std::nullopt;
        }
    }
    if (!options.autoplay && (options.worlds || options.noDialogues)) {
        std::cerr << "rollover-headless: --worlds and --no-dialogues go with --autoplay\n";
        return std::nullopt;
    }
    if (options.screens && (options.autoplay || !options.scene.empty() || options.render)) {
        std::cerr << "rollover-headless: --screens plays the content's scenes by itself\n";
        return std::nullopt;
    }
    if (options.autoplay && !options.scene.empty()) {
        std::cerr << "rollover-headless: --autoplay plays the content's scenes, not a scene file\n";
        return std::nullopt;
    }
    if (options.renderAt && !options.render) {
        std::cerr << "rollover-headless: --render-at goes with --render OUT.png\n";
        return std::nullopt;
    }
    if (options.renderAt && !options.autoplay && *options.renderAt > options.frames) {
        std::cerr << "rollover-headless: --render-at " << *options.renderAt
                  << " is past the last frame (--frames " << options.frames << ")\n";
        return std::nullopt;
    }
    if (options.render && options.autoplay && !options.renderAt) {
        std::cerr << "rollover-headless: --render with --autoplay needs --render-at FRAME\n";
        return std::nullopt;
    }
    if (options.width < 1 || options.height < 1 || options.width > 8192 || options.height > 8192) {
        std::cerr << "rollover-headless: --size must be between 1x1 and 8192x8192\n";
        return std::nullopt;
    }
    if (options.scene.empty()) {
        options.scene = options.content / engine::SceneLoader::SceneFile(kMainScene);
    }
    return options;
}

int PlayTheScreens(const Options& options) {
    headless::ScreenPlayerOptions player;
    player.content = options.content;
    player.actions = *options.screens;
    player.seed = options.seed;
    player.frameTime = engine::FrameLoop::ClampFrameTime(options.frameTime);
    player.screenWidth = options.width;
    player.screenHeight = options.height;
    if (const char* log = std::getenv("ROLLOVER_SCREENS_LOG"); log && *log) {
        player.logFile = fs::path(log);
    }
    return headless::RunScreenPlayer(player, std::cout).faults == 0 ? 0 : 1;
}

// Content that did not load ends the run: what would play on without it is not the game. The
// located error was logged where it happened.
bool ContentFailed(const engine::ContentFailures& failures) {
    if (!failures.first()) {
        return false;
    }
    std::cerr << "rollover-headless: the content did not load: " << *failures.first() << "\n";
    return true;
}

int Autoplay(const Options& options) {
    headless::AutoplayOptions autoplay;
    autoplay.content = options.content;
    autoplay.worlds = options.worlds;
    autoplay.noDialogues = options.noDialogues;
    autoplay.development = options.development;
    autoplay.frameTime = engine::FrameLoop::ClampFrameTime(options.frameTime);
    autoplay.seed = options.seed;
    if (const char* prefs = std::getenv("ROLLOVER_PREFS"); prefs && *prefs) {
        autoplay.preferencesFile = fs::path(prefs);
    }
    std::unique_ptr<headless::FrameCapturer> capturer;
    bool captured = false;
    if (options.render) {
        std::string problem;
        capturer = headless::FrameCapturer::Create(options.content, options.width, options.height,
                                                   problem);
        if (!capturer) {
            std::cerr << "rollover-headless: cannot render: " << problem << "\n";
            return 1;
        }
        autoplay.screenWidth = options.width;
        autoplay.screenHeight = options.height;
        autoplay.afterFrame = [&](engine::Scene& scene, std::uint64_t frames) {
            if (frames < static_cast<std::uint64_t>(*options.renderAt)) {
                return true;
            }
            std::string problem;
            if (!capturer->Render(scene).WritePng(*options.render, problem)) {
                throw std::runtime_error(problem);
            }
            captured = true;
            return false;
        };
    }
    const auto result = static_cast<int>(headless::RunAutoplay(autoplay, std::cout, std::cerr));
    if (capturer && !captured && result == 0) {
        std::cerr << "rollover-headless: the game ended before frame " << *options.renderAt << "\n";
        return 1;
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        return 2;
    }
    if (options->autoplay) {
        return Autoplay(*options);
    }
    if (options->screens) {
        return PlayTheScreens(*options);
    }
    RegisterGameComponents();
    engine::ScopedPlatform platform(nullptr, options->seed);
    engine::LocalizationService localization(options->content / "Localization");
    engine::ScopedLocalizationService localizationScope(localization);
    engine::ContentFailures contentFailures;
    engine::ScopedContentFailures contentFailuresScope(contentFailures);
    if (options->locale && !LocalizationManager::FindLocale(*options->locale)) {
        std::string codes;
        for (const engine::Locale& locale : localization.AvailableLocales()) {
            codes += (codes.empty() ? "" : ", ") + locale.code;
        }
        std::cerr << "rollover-headless: --locale needs one of the content's languages (" << codes
                  << "), not '" << *options->locale << "'\n";
        return 2;
    }

    headless::InputScript script;
    if (!options->input.empty()) {
        engine::TextFile text = engine::ReadTextFile(options->input, kMaxInputScriptBytes);
        if (!text.text) {
            std::cerr << "rollover-headless: " << options->input.string() << ": " << text.problem
                      << "\n";
            return 2;
        }
        std::istringstream in(std::move(*text.text));
        std::string error;
        if (!script.Parse(in, options->input.string(), error)) {
            std::cerr << error << "\n";
            return 2;
        }
    }

    std::unique_ptr<headless::FrameCapturer> capturer;
    if (options->render) {
        platform.platform().SetScreenSize(options->width, options->height);
        std::string problem;
        capturer = headless::FrameCapturer::Create(options->content, options->width,
                                                   options->height, problem);
        if (!capturer) {
            std::cerr << "rollover-headless: cannot render: " << problem << "\n";
            return 1;
        }
    }
    const long renderAt = options->renderAt.value_or(options->frames);

    engine::Scene scene(kMainScene);
    engine::FrameLoop loop(scene);
    headless::StateTrace trace(loop, std::cout);
    try {
        engine::DataLoader loader({options->content, nullptr});
        loader.LoadScene(scene, options->scene);
        if (options->development) {
            loader.LoadScene(scene, options->content / kDevelopmentScene);
        }
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << "\n";
        return 1;
    }
    if (ContentFailed(contentFailures)) {
        return 1;
    }
    trace.Attach();
    for (long frame = 0; frame < options->frames; ++frame) {
        if (capturer && frame == renderAt) {
            break;
        }
        script.Feed(loop.time(), platform.platform().input());
        loop.Step(engine::FrameLoop::ClampFrameTime(options->frameTime));
        if (ContentFailed(contentFailures)) {
            return 1;
        }
        if (frame == 0 && options->locale) {
            LocalizationManager::Get().SetLocale(*options->locale);
        }
        if (frame == 0 && options->state) {
            GameManager::Get().StateProvider().SetState(*options->state);
        }
    }
    if (capturer) {
        std::string problem;
        if (!capturer->Render(scene).WritePng(*options->render, problem)) {
            std::cerr << "rollover-headless: " << problem << "\n";
            return 1;
        }
    }
    return 0;
}
