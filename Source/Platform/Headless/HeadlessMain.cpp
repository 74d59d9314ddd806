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
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "CommandLine/CommandLine.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/TextFile.h"
#include "Engine/Localization/LocalizationService.h"
#include "Engine/Runtime/FrameLoop.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Runtime/SceneLoader.h"
#include "Engine/Scene/Scene.h"
#include "Flow/GameManager.h"
#include "Flow/LocalizationManager.h"
#include "Flow/SceneNames.h"
#include "Flow/StateNames.h"
#include "Game/GameComponents.h"
#include "Platform/Headless/Autoplay.h"
#include "Platform/Headless/FrameCapturer.h"
#include "Platform/Headless/InputScript.h"
#include "Platform/Headless/ScreenPlayer.h"
#include "Platform/Headless/StateTrace.h"
#include "Platform/Shared/ContentFolder.h"
#include "Platform/Shared/GameSession.h"

namespace fs = std::filesystem;
using namespace rollover;

namespace {

// A command line as ParseOptions hands it on. At most one of autoplay and screens is set, and with
// neither main runs the scene file. content and scene are filled in even when the user named
// neither.
struct Options {
    fs::path content;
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

const char* kUsage =
    "usage: rollover-headless [SCENE] [--content DIR] [--frames N] [--frame-time SECONDS]\n"
    "                         [--input SCRIPT] [--seed N] [--dev]\n"
    "                         [--render OUT.png [--size WxH] [--render-at FRAME]]\n"
    "                         [--state GAME_STATE] [--locale CODE]\n"
    "       rollover-headless --autoplay [--worlds FILE] [--no-dialogues] [--content DIR] [--dev]\n"
    "                         [--frame-time SECONDS] [--seed N]\n"
    "                         [--render OUT.png [--size WxH] --render-at FRAME]\n"
    "       rollover-headless --screens ACTIONS [--seed N] [--content DIR] [--size WxH]\n";

const char* kAbout =
    "Runs SCENE (default: Scenes/Main.json in the content folder) headless and prints each\n"
    "game-state and cube-state entry as a JSON line. With --autoplay it plays the whole game\n"
    "from the loading scene, solving every cube, and prints what happens as JSON lines; it\n"
    "exits 0 at the end of the game and 1 when the game cannot be played to its end. The\n"
    "preferences are fresh in memory, or the file ROLLOVER_PREFS names. The content folder is\n"
    "--content DIR, else ROLLOVER_CONTENT, else the window's: Content next to the program, an\n"
    "installed game's share/rollover/Content, the source tree's. --dev adds the\n"
    "developer keys. --render draws the scene offscreen (EGL, no display needed) after frame\n"
    "FRAME (default: the last) at WxH pixels (default 1080x1920) and writes it as a PNG; with\n"
    "--autoplay the game ends after that frame (the loading scene's frames count).\n"
    "With --screens a seeded random player presses whatever the screens offer, from a first\n"
    "start, for ACTIONS actions, checking the game's rules after each; it exits 0 when none\n"
    "was broken and 1 when one was, and its last line counts the actions and the faults.\n"
    "The frame time is from 0.0001 to 1 second (default 1/60); frames longer than 0.1 s run as\n"
    "0.1 s, as in the game.";

// The options, or the exit status when the command line ends the run.
std::variant<Options, int> ParseOptions(int argc, char** argv) {
    // The parser writes through references into these locals and into options, so they all have to
    // live until Parse has returned. The optional ones tell an option left out from one that was
    // given.
    Options options;
    std::optional<std::string> content;
    std::string input;
    std::optional<std::string> worlds;
    std::optional<std::string> render;
    std::vector<std::string> scenes;
    // Starts from the defaults in Options, so a line without --size keeps 1080x1920.
    cli::PixelSize size{options.width, options.height};
    cli::CommandLine line("rollover-headless", kUsage, kAbout);
    line.Words("SCENE", scenes, "the scene file to run");
    line.Text("--content", content, "the content folder");
    line.WholeNumber<long>("--frames", options.frames, 0, std::numeric_limits<long>::max(),
                           "a whole number of 0 or more", "frames to run (default 600)");
    line.Number("--frame-time", options.frameTime, kMinFrameTime, kMaxFrameTimeAsked,
                "seconds from 0.0001 to 1", "seconds a frame lasts (default 1/60)");
    line.Text("--input", input, "a script of input events");
    line.Flag("--autoplay", options.autoplay, "play the whole game by itself");
    line.WholeNumber<long long>(
        "--screens", options.screens, 1, std::numeric_limits<long long>::max(),
        "a whole number of actions above 0", "a random player's actions on the screens");
    line.Text("--worlds", worlds, "the worlds file the autoplay plays");
    line.Flag("--no-dialogues", options.noDialogues, "the autoplay skips the dialogues");
    line.Text("--render", render, "write a frame as this PNG");
    line.WholeNumber<long>("--render-at", options.renderAt, 0, std::numeric_limits<long>::max(),
                           "a frame number of 0 or more", "the frame to render");
    line.Size("--size", size, "the size of the screen in pixels (default 1080x1920)");
    line.Value(
        "--state",
        [&options](const std::string& text) {
            // The name must match an entry exactly, case included.
            for (const auto& entry : RolloverEnumNames(GameState{})) {
                if (entry.name == text) {
                    options.state = entry.value;
                    return;
                }
            }
            // The callback returns nothing, so a name that matches no entry leaves it as a
            // Refusal.
            throw cli::CommandLine::Refusal("--state needs a game state's name, not '" + text +
                                            "'");
        },
        "the game state to set after the first frame");
    line.Text("--locale", options.locale, "the language to select after the first frame");
    line.Flag("--dev", options.development, "add the developer keys");
    line.Seed("--seed", options.seed, "seed of the game's random draws");
    // A value here means the line itself ends the run, and it becomes the exit status; an empty
    // optional means carry on. The program's own name, argv[0], is not passed.
    if (const std::optional<int> exit =
            line.Parse(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr)) {
        return *exit;
    }
    // Given by name, the folder is used as it is: what does not load in it is told with its
    // place. Else the content is found as the window finds it, an installed copy included.
    if (content) {
        options.content = *content;
    } else {
        const auto getenv = [](const char* name) -> const char* { return std::getenv(name); };
        // argc can be 0, and then there is no program name to search from, so a null goes in its
        // place.
        const auto found = frontend::FindContentFolder(
            std::nullopt, frontend::ProgramFile(argc > 0 ? argv[0] : nullptr), ROLLOVER_CONTENT_DIR,
            getenv);
        if (!found) {
            std::cerr << "rollover-headless: no content folder (one holding "
                      << "Scenes/Loading.json): give one with --content DIR or ROLLOVER_CONTENT\n";
            return 1;
        }
        options.content = *found;
    }
    options.input = input;
    if (worlds) {
        options.worlds = fs::path(*worlds);
    }
    if (render) {
        options.render = fs::path(*render);
    }
    options.width = size.width;
    options.height = size.height;
    // The checks from here on are about options that do not go together, which the parsing of a
    // single option cannot see. They run after the search for the content folder, so a folder that
    // is not found ends the run with 1 before a wrong combination is reported.
    const auto refuse = [&line](const std::string& problem) {
        return line.Refuse(problem, std::cerr);
    };
    if (scenes.size() > 1) {
        return refuse("one scene only");
    }
    if (!scenes.empty()) {
        options.scene = scenes.front();
    }
    if (!options.autoplay && (options.worlds || options.noDialogues)) {
        return refuse("--worlds and --no-dialogues go with --autoplay");
    }
    // Has to come before the default scene is filled in below, since a scene that is not empty
    // still means that the user named one. The same holds for the autoplay check.
    if (options.screens && (options.autoplay || !options.scene.empty() || options.render)) {
        return refuse("--screens plays the content's scenes by itself");
    }
    if (options.autoplay && !options.scene.empty()) {
        return refuse("--autoplay plays the content's scenes, not a scene file");
    }
    if (options.renderAt && !options.render) {
        return refuse("--render-at goes with --render OUT.png");
    }
    // The frame number counts frames already run, so it may equal --frames: with 600 frames, 600
    // is the picture after the last one and 601 is refused. Autoplay has no frame count to compare
    // with, so Autoplay checks after the game instead.
    if (options.renderAt && !options.autoplay && *options.renderAt > options.frames) {
        return refuse("--render-at " + std::to_string(*options.renderAt) +
                      " is past the last frame (--frames " + std::to_string(options.frames) + ")");
    }
    // How many frames a whole game takes is not known beforehand, so there is no last frame to
    // fall back on. The hook in Autoplay also reads renderAt without checking that it is set.
    if (options.render && options.autoplay && !options.renderAt) {
        return refuse("--render with --autoplay needs --render-at FRAME");
    }
    // Filled in for the other modes too, which do not read it.
    if (options.scene.empty()) {
        options.scene = options.content / engine::SceneLoader::SceneFile(kMainScene);
    }
    return options;
}

// Runs the random player and turns its count of faults into the exit status: 0 for none, 1 for one
// or more. Reads options.screens unchecked, so call it only when that is set, as main does.
int PlayTheScreens(const Options& options) {
    headless::ScreenPlayerOptions player;
    player.content = options.content;
    player.actions = *options.screens;
    player.seed = options.seed;
    // The parser accepts up to 1 second, so the time is clamped here before the player gets it:
    // 0.5 plays as 0.1.
    player.frameTime = engine::FrameLoop::ClampFrameTime(options.frameTime);
    player.screenWidth = options.width;
    player.screenHeight = options.height;
    // A variable that is set but empty counts as not set.
    if (const char* log = std::getenv("ROLLOVER_SCREENS_LOG"); log && *log) {
        player.logFile = fs::path(log);
    }
    return headless::RunScreenPlayer(player, std::cout).faults == 0 ? 0 : 1;
}

// Content that did not load ends the run: what would play on without it is not the game. The
// located error was logged where it happened.
bool ContentFailed(const frontend::GameSession& session) {
    // Asked after the scene has started and again after each frame, because a failure can also
    // turn up while the game is running.
    if (!session.ContentFailure()) {
        return false;
    }
    std::cerr << "rollover-headless: the content did not load: " << *session.ContentFailure()
              << "\n";
    return true;
}

// Hands the options to RunAutoplay and, with --render, hangs a hook on it that draws one frame and
// then stops the game. The hook holds references to this function's locals, which is fine as long
// as it is called only while RunAutoplay runs. Without --render the screen keeps the size
// AutoplayOptions starts with, whatever --size says.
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
        // Made before the game starts, so that a machine that cannot render is told at once and
        // not after minutes of play.
        capturer = headless::FrameCapturer::Create(options.content, options.width, options.height,
                                                   problem);
        if (!capturer) {
            std::cerr << "rollover-headless: cannot render: " << problem << "\n";
            return 1;
        }
        // The layout has to use the size of the capture target, or the picture would not show the
        // screen as the game laid it out.
        autoplay.screenWidth = options.width;
        autoplay.screenHeight = options.height;
        autoplay.afterFrame = [&](engine::Scene& scene, std::uint64_t frames) {
            // Frames before the asked one pass untouched: with --render-at 120 the game plays on
            // until the count reaches 120.
            if (frames < static_cast<std::uint64_t>(*options.renderAt)) {
                return true;
            }
            std::string problem;
            if (!capturer->Render(scene).WritePng(*options.render, problem)) {
                // Returning false would count as a finished game, so a picture that cannot be
                // written leaves the hook as an exception.
                throw std::runtime_error(problem);
            }
            captured = true;
            // Ends the game as finished, which gives the result 0; captured tells this end apart
            // from the game's own.
            return false;
        };
    }
    const auto result = static_cast<int>(headless::RunAutoplay(autoplay, std::cout, std::cerr));
    // A game that finished before the asked frame wrote no picture, so its 0 becomes 1. A game
    // that failed keeps its own status, its reason being on the error stream already.
    if (capturer && !captured && result == 0) {
        std::cerr << "rollover-headless: the game ended before frame " << *options.renderAt << "\n";
        return 1;
    }
    return result;
}

}  // namespace

// Picks one of three ways to run: autoplay, the random player, or a scene file for a number of
// frames, which is the rest of this function. There, 2 is returned for an unknown language or an
// input script that cannot be read or parsed, and 1 for a run that fails.
int main(int argc, char** argv) {
    const std::variant<Options, int> parsed = ParseOptions(argc, argv);
    if (const int* exit = std::get_if<int>(&parsed)) {
        return *exit;
    }
    const Options* const options = &std::get<Options>(parsed);
    if (options->autoplay) {
        return Autoplay(*options);
    }
    if (options->screens) {
        return PlayTheScreens(*options);
    }
    frontend::GameSession session(
        {.content = options->content, .seed = options->seed, .development = options->development});
    engine::Platform& platform = session.platform();
    // The languages come from the session's string tables, so this cannot be checked while parsing
    // the command line. It is done before the scene starts, so a mistyped code ends the run before
    // any frame.
    if (options->locale && !LocalizationManager::FindLocale(*options->locale)) {
        std::string codes;
        for (const engine::Locale& locale : session.localization().AvailableLocales()) {
            codes += (codes.empty() ? "" : ", ") + locale.code;
        }
        std::cerr << "rollover-headless: --locale needs one of the content's languages (" << codes
                  << "), not '" << *options->locale << "'\n";
        return 2;
    }

    headless::InputScript script;
    if (!options->input.empty()) {
        // text.text is empty when the file could not be read, and problem then says why.
        engine::TextFile text = engine::ReadTextFile(options->input, kMaxInputScriptBytes);
        if (!text.text) {
            std::cerr << "rollover-headless: " << options->input.string() << ": " << text.problem
                      << "\n";
            return 2;
        }
        std::istringstream in(std::move(*text.text));
        std::string error;
        if (!script.Parse(in, options->input.string(), error)) {
            // The message already begins with the script's name and line number.
            std::cerr << error << "\n";
            return 2;
        }
    }

    std::unique_ptr<headless::FrameCapturer> capturer;
    if (options->render) {
        // Set before the scene starts, so that its first layout is already for the size of the
        // picture. Without --render, --size changes nothing in this mode.
        platform.SetScreenSize(options->width, options->height);
        std::string problem;
        capturer = headless::FrameCapturer::Create(options->content, options->width,
                                                   options->height, problem);
        if (!capturer) {
            std::cerr << "rollover-headless: cannot render: " << problem << "\n";
            return 1;
        }
    }
    // The default equals the frame count, a number the loop never reaches, so the picture is then
    // taken after the last frame.
    const long renderAt = options->renderAt.value_or(options->frames);

    try {
        // A failed start shows in two ways, as an exception or as a content failure kept by the
        // session, so both are checked.
        session.StartWithSceneFile(options->scene);
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << "\n";
        return 1;
    }
    if (ContentFailed(session)) {
        return 1;
    }
    headless::StateTrace trace(session.loop(), std::cout);
    // Attached before the loop, so that entries made in the first frame are printed too.
    trace.Attach();
    for (long frame = 0; frame < options->frames; ++frame) {
        // Tested before the frame runs, so exactly renderAt frames have run when the picture is
        // taken: --render-at 10 runs frames 0 to 9. Later frames are not run at all.
        if (capturer && frame == renderAt) {
            break;
        }
        // Input goes in ahead of the frame, so that the frame already sees the events due at its
        // start.
        script.Feed(session.loop().time(), platform.input());
        // When Frame returns false the run ends with 1 straight away, and ContentFailed is not
        // asked.
        if (!session.Frame(engine::FrameLoop::ClampFrameTime(options->frameTime)) ||
            ContentFailed(session)) {
            return 1;
        }
        // The language goes before the state, so that the state is entered with the chosen
        // language already set. When no frame runs, as with --frames 0 or --render-at 0, neither
        // is applied.
        if (frame == 0 && options->locale) {
            LocalizationManager::Get().SetLocale(*options->locale);
        }
        if (frame == 0 && options->state) {
            GameManager::Get().StateProvider().SetState(*options->state);
        }
    }
    // Drawn outside the loop, so both ways out of it, the break and the end of the count, lead
    // here.
    if (capturer) {
        std::string problem;
        if (!capturer->Render(session.scene()).WritePng(*options->render, problem)) {
            std::cerr << "rollover-headless: " << problem << "\n";
            return 1;
        }
    }
    return 0;
}
