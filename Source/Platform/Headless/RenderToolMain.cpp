// rollover-render: pictures and timings of the renderer without a display.
//
//   rollover-render gallery [--content DIR] [--out DIR]
//       writes the gallery's shots, play on every world's first cube and every screen in every
//       language at 1080x1920, 2340x1080 and 1920x1080 as PNGs into DIR (default build/gallery)
//   rollover-render screens [--content DIR] [--out DIR] [--locale CODE] [--size WxH]
//       only the screens: each game state's screens as a new player sees them, named
//       STATE-LOCALE-WxH.png, in every language (or the one given) at the gallery's sizes (or
//       the one given), each with the faults the layout check finds
//   rollover-render worlds [--content DIR] [--out DIR] [--size WxH]
//       the third cube of every world under its world's sky, one PNG a world
//   rollover-render bench [--content DIR] [--frames N] [--size WxH] [--cube CODE]
//                             [--samples N]
//       plays the largest cube with the camera orbiting and prints the mean time per frame
//       of the game logic and of rendering, and the draw calls per frame

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "CommandLine/CommandLine.h"
#include "Engine/Core/NumberText.h"
#include "Engine/Math/Float3.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Device/Gl.h"
#include "Engine/Render/MaterialsFile.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/LayoutCheck.h"
#include "Flow/CubeManager.h"
#include "Flow/WorldsFile.h"
#include "Platform/Headless/CubeView.h"
#include "Platform/Headless/FrameCapturer.h"
#include "Platform/Headless/PlayingGame.h"
#include "Platform/Headless/ScreenTour.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/CubeFileReader.h"
#include "Puzzle/InputEvents.h"
#include "Puzzle/Player.h"
#include "Simulation/CubeSimulation.h"
#include "UI/WidgetNames.h"

namespace fs = std::filesystem;
using namespace rollover;
using engine::Float3;
using engine::Int3;

namespace {

struct Options {
    std::string command;
    fs::path content = ROLLOVER_CONTENT_DIR;
    fs::path out = "build/gallery";
    int frames = 300;
    int width = 1080;
    int height = 1920;
    std::string cube = "9-5";
    int samples = 4;
    std::vector<std::string> locales{"en", "de", "fr", "es"};
    // A phone in portrait and in landscape, and a desktop.
    std::vector<std::pair<int, int>> sizes{{1080, 1920}, {2340, 1080}, {1920, 1080}};
};

// Samples a pixel may have; GLES 3 drivers offer at most a few more than 4.
constexpr int kMaxSamples = 16;

const char* kUsage =
    "usage: rollover-render gallery [--content DIR] [--out DIR]\n"
    "       rollover-render screens [--content DIR] [--out DIR] [--locale CODE] [--size WxH]\n"
    "       rollover-render worlds [--content DIR] [--out DIR] [--size WxH]\n"
    "       rollover-render bench [--content DIR] [--frames N] [--size WxH] [--cube CODE]\n"
    "                             [--samples N]\n";

// A whole number of the command line, read whole ("1e3" and "12x" are refused).
int WholeNumber(std::string_view text, const std::string& what) {
    const auto number = engine::ParseWholeNumber<int>(text);
    if (!number) {
        throw std::invalid_argument(what + " needs whole numbers, not '" + std::string(text) + "'");
    }
    return *number;
}

// World and cube numbers of a code such as "9-5".
std::pair<int, int> ParseCode(const std::string& code) {
    const auto dash = code.find('-');
    if (dash == std::string::npos) {
        throw std::invalid_argument("a cube code is WORLD-CUBE, such as 9-5");
    }
    const std::string_view text(code);
    return {WholeNumber(text.substr(0, dash), "a cube code"),
            WholeNumber(text.substr(dash + 1), "a cube code")};
}

// A cube of the content, played headless, seen as the game sees it, under its world's sky.
class Stage {
public:
    Stage(const fs::path& content, const std::string& code, int width, int height)
        : simulation_(Layout(content, code), {.materials = engine::MaterialsFile::Read(
                                                  content / engine::MaterialsFile::kContentPath)}) {
        engine::Platform::Current().SetScreenSize(width, height);
        const auto [world, cube] = ParseCode(code);
        const std::vector<World> worlds = WorldsFile::Read(content / WorldsFile::kContentPath);
        const World& colours = worlds.at(static_cast<std::size_t>(world - 1));
        sky_ = headless::PaintSky(colours.colorBottom, colours.colorTop);
        headless::ViewCubeAsTheGameDoes(camera(), width, height);
    }

    CubeSimulation& simulation() { return simulation_; }
    engine::Camera& camera() { return *engine::Camera::Main(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            simulation_.RunFrame();
        }
    }

private:
    static CubeLayout Layout(const fs::path& content, const std::string& code) {
        CubeParseResult parsed = LoadCubeFile(content / "Cubes" / (code + ".cube"));
        if (!parsed.Ok()) {
            throw std::runtime_error(parsed.errors.front().ToString());
        }
        return std::move(*parsed.layout);
    }

    CubeSimulation simulation_;
    std::shared_ptr<engine::Material> sky_;
};

struct Shot {
    const char* name;
    const char* cube;
    // Brings the stage to the moment of the picture.
    std::function<void(Stage&)> pose;
};

const std::vector<Shot>& Shots() {
    static const std::vector<Shot> shots{
        {"small-cube", "1-1", [](Stage&) {}},
        {"largest-cube", "9-5", [](Stage&) {}},
        // Into the edge cell and half way down onto the back face.
        {"roll-over-edge", "1-1",
         [](Stage& stage) {
             stage.simulation().input().RollMove(Int3{0, 0, 1});
             stage.Frames(9);
         }},
        // The movable tile held up, the fields it may go to lit.
        {"drag", "9-5",
         [](Stage& stage) {
             const Int3 movable{-3, 0, 2};
             stage.simulation().LookAtFaceOf(movable);
             stage.simulation().PointAt(movable);
             stage.simulation().Press();
             stage.Frames(20);
             headless::ViewCubeFrom(stage.camera(), Float3{-1.0f, 0.55f, 0.6f});
         }},
        // The fragment taken, the player beside the finish: beams and sparks.
        {"finish-active", "1-1",
         [](Stage& stage) {
             stage.simulation().Roll(Int3{0, 0, 1});
             stage.simulation().Roll(Int3{0, 1, 0});
             stage.Frames(80);
             headless::ViewCubeAsTheGameDoes(
                 stage.camera(), engine::Platform::Current().screenWidth(),
                 engine::Platform::Current().screenHeight(), -40.0f, -160.0f);
         }},
        // Won: the pieces rising and fading, the nearest first.
        {"fade", "9-5",
         [](Stage& stage) {
             stage.simulation().cubeManager().Win();
             stage.Frames(24);
         }},
    };
    return shots;
}

std::string SizeName(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

bool WritePicture(headless::FrameCapturer& capturer, engine::Scene& scene, const fs::path& file,
                  const std::string& note = "") {
    std::string problem;
    if (!capturer.Render(scene).WritePng(file, problem)) {
        std::cerr << "rollover-render: " << problem << "\n";
        return false;
    }
    std::cout << file.string() << "  " << capturer.renderer().stats().drawCalls << " draw calls"
              << note << "\n";
    return true;
}

// Every screen a game state shows, in each language, at one size.
bool Screens(const Options& options, headless::FrameCapturer& capturer, int width, int height) {
    bool written = true;
    for (const std::string& locale : options.locales) {
        headless::ScreenTour tour(options.content, locale);
        const std::array sizes{headless::ScreenTour::Size{width, height}};
        tour.Run(sizes, [&](const headless::ScreenTour::Stop& stop, headless::ScreenTour::Size size,
                            engine::Scene& scene) {
            const engine::LayoutReport layout =
                engine::CheckLayout(scene, width, height, headless::ScreenTour::Rules(size));
            if (!written || layout.texts + layout.widgets == 0) {
                return;  // no screen in this state
            }
            const std::string name = headless::ScreenTour::FileName(stop) + "-" + locale + "-" +
                                     SizeName(width, height) + ".png";
            const std::string faults =
                layout.faults.empty()
                    ? ""
                    : ", " + std::to_string(layout.faults.size()) + " layout faults";
            written = WritePicture(capturer, scene, options.out / name, faults);
        });
    }
    return written;
}

// Renders at every size of the options, each with a capturer of its own; 1 when a capturer
// cannot be made or `render` fails.
int AtEverySize(const Options& options,
                const std::function<bool(headless::FrameCapturer&, int, int)>& render) {
    fs::create_directories(options.out);
    for (const auto& [width, height] : options.sizes) {
        std::string problem;
        auto capturer = headless::FrameCapturer::Create(options.content, width, height, problem);
        if (!capturer) {
            std::cerr << "rollover-render: cannot render: " << problem << "\n";
            return 1;
        }
        if (!render(*capturer, width, height)) {
            return 1;
        }
    }
    return 0;
}

int ScreensOnly(const Options& options) {
    return AtEverySize(options, [&](headless::FrameCapturer& capturer, int width, int height) {
        return Screens(options, capturer, width, height);
    });
}

int Gallery(const Options& options) {
    return AtEverySize(options, [&](headless::FrameCapturer& capturer, int width, int height) {
        const auto write = [&](const std::string& name, engine::Scene& scene) {
            return WritePicture(capturer, scene,
                                options.out / (name + "-" + SizeName(width, height) + ".png"));
        };
        for (const Shot& shot : Shots()) {
            Stage stage(options.content, shot.cube, width, height);
            shot.pose(stage);
            if (!write(shot.name, stage.simulation().scene())) {
                return false;
            }
        }
        // The menu screens of the real main scene, for a player who has reached 2-3: the menu,
        // the book (later cubes dimmed) and the preview of 1-4, each over the spinning cube.
        {  // gone before the next game, whose services its own would shadow
            headless::PlayingGame menu(options.content, width, height, "2-3",
                                       headless::PlayingGame::From::MENU_STAYS);
            menu.RunFrames(120);
            const auto press = [&menu](const char* name) {
                engine::GameObject* object = menu.scene().Find(name);
                engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
                if (!button || !button->Click()) {
                    throw std::runtime_error(std::string("cannot press ") + name);
                }
            };
            if (!write("menu", menu.scene())) {
                return false;
            }
            press(widgets::kBookButton);
            menu.RunFrames(40);
            if (!write("book", menu.scene())) {
                return false;
            }
            press("Cube 1-4");
            menu.RunFrames(120);
            if (!write("preview", menu.scene())) {
                return false;
            }
        }
        {
            // The real main scene in play, with its HUD.
            headless::PlayingGame game(options.content, width, height);
            game.RunUntilArrowsShown();
            if (!write("play-hud", game.scene())) {
                return false;
            }
            // The win: its celebration, then the result card over the leaving cube.
            CubeManager::Get().Win();
            game.RunFrames(30);
            if (!write("win", game.scene())) {
                return false;
            }
            game.RunFrames(110);
            if (!write("result-card", game.scene())) {
                return false;
            }
        }
        // Play on the first cube of every world, under its sky: the title, the HUD and the
        // pieces have to read on each.
        const std::size_t worlds =
            WorldsFile::Read(options.content / WorldsFile::kContentPath).size();
        for (std::size_t world = 1; world <= worlds; ++world) {
            headless::PlayingGame game(options.content, width, height,
                                       std::to_string(world) + "-1");
            game.RunUntilArrowsShown();
            if (!write("play-world-" + std::to_string(world), game.scene())) {
                return false;
            }
        }
        return Screens(options, capturer, width, height);
    });
}

// The first cube of every world under its sky, to check that the pieces read on each.
int Worlds(const Options& options) {
    fs::create_directories(options.out);
    std::string problem;
    auto capturer =
        headless::FrameCapturer::Create(options.content, options.width, options.height, problem);
    if (!capturer) {
        std::cerr << "rollover-render: cannot render: " << problem << "\n";
        return 1;
    }
    const std::size_t worlds = WorldsFile::Read(options.content / WorldsFile::kContentPath).size();
    for (std::size_t world = 1; world <= worlds; ++world) {
        Stage stage(options.content, std::to_string(world) + "-3", options.width, options.height);
        const fs::path file = options.out / ("world-" + std::to_string(world) + ".png");
        if (!capturer->Render(stage.simulation().scene()).WritePng(file, problem)) {
            std::cerr << "rollover-render: " << problem << "\n";
            return 1;
        }
        std::cout << file.string() << "\n";
    }
    return 0;
}

int Bench(const Options& options) {
    std::string problem;
    auto capturer = headless::FrameCapturer::Create(options.content, options.width, options.height,
                                                    problem, options.samples);
    if (!capturer) {
        std::cerr << "rollover-render: cannot render: " << problem << "\n";
        return 1;
    }
    Stage stage(options.content, options.cube, options.width, options.height);
    using Clock = std::chrono::steady_clock;
    Clock::duration logic{}, rendering{};
    long drawCalls = 0;
    capturer->Render(stage.simulation().scene());  // builds the meshes
    for (int frame = 0; frame < options.frames; ++frame) {
        const auto start = Clock::now();
        stage.simulation().RunFrame();
        // The menu's spin: 20 degrees of yaw a second.
        const float yaw = headless::kRestingYaw +
                          20.0f * static_cast<float>(frame) * stage.simulation().FrameTime();
        headless::ViewCubeAsTheGameDoes(stage.camera(), options.width, options.height,
                                        headless::kRestingPitch, yaw);
        const auto middle = Clock::now();
        capturer->renderer().Render(stage.simulation().scene(), options.width, options.height, 0);
        glFinish();
        const auto end = Clock::now();
        logic += middle - start;
        rendering += end - middle;
        drawCalls += capturer->renderer().stats().drawCalls;
    }
    const auto perFrame = [&](Clock::duration total) {
        return std::chrono::duration<double, std::milli>(total).count() / options.frames;
    };
    std::printf("cube %s at %dx%d, %d frames, %d samples\n", options.cube.c_str(), options.width,
                options.height, options.frames, capturer->renderer().samples());
    std::printf("game logic  %.2f ms/frame\nrendering   %.2f ms/frame\ndraw calls  %.1f/frame\n",
                perFrame(logic), perFrame(rendering),
                static_cast<double>(drawCalls) / options.frames);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::vector<std::string> command;
    std::string content = options.content.string();
    std::string out = options.out.string();
    cli::PixelSize size{options.width, options.height};
    cli::CommandLine line("rollover-render", kUsage);
    line.Words("COMMAND", command, "gallery, screens, worlds or bench");
    line.Text("--content", content, "the content folder");
    line.Text("--out", out, "the folder the pictures go to (default build/gallery)");
    line.WholeNumber<int>("--frames", options.frames, 1, std::numeric_limits<int>::max(),
                          "a whole number above 0", "frames the bench plays (default 300)");
    line.WholeNumber<int>("--samples", options.samples, 0, kMaxSamples,
                          "a whole number from 0 to " + std::to_string(kMaxSamples),
                          "samples a pixel of the bench (default 4)");
    line.Text("--cube", options.cube, "the cube the bench plays (default 9-5)");
    line.Value(
        "--locale", [&options](const std::string& text) { options.locales = {text}; },
        "the one language of the screens");
    line.Size("--size", size, "the one size of the pictures");
    if (const std::optional<int> exit =
            line.Parse(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr)) {
        return *exit;
    }
    options.content = content;
    options.out = out;
    options.width = size.width;
    options.height = size.height;
    if (line.app().count("--size") > 0) {
        options.sizes = {{size.width, size.height}};
    }
    if (command.size() != 1) {
        return line.Refuse(command.empty() ? "missing command" : "one command only", std::cerr);
    }
    options.command = command.front();
    try {
        if (options.command == "gallery") {
            return Gallery(options);
        }
        if (options.command == "screens") {
            return ScreensOnly(options);
        }
        if (options.command == "worlds") {
            return Worlds(options);
        }
        if (options.command == "bench") {
            return Bench(options);
        }
        return line.Refuse("unknown command '" + options.command + "'", std::cerr);
    } catch (const std::exception& failure) {
        std::cerr << "rollover-render: " << failure.what() << "\n";
        return 1;
    }
}
