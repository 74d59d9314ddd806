/*
 * Turns the argument list into a DesktopOptions or an exit status. Each option is first registered
 * on a command line object with the variable it fills and its help text, and a single Parse call
 * then fills those variables. The window size and the content path pass through locals, because
 * their types differ from the fields', and are copied over only when the run goes on.
 */
#include "Platform/Desktop/DesktopOptions.h"

#include <limits>

#include "CommandLine/CommandLine.h"

namespace rollover::desktop {
namespace {

constexpr const char* kUsage =
    "usage: rollover [--size WxH] [--fullscreen] [--dev] [--trace] [--content DIR] [--seed N]\n"
    "                [--cube FILE-OR-LINK] [--quit-after SECONDS]\n";

constexpr const char* kAbout =
    "Opens the game's window at its first-start screens, or at the menu once a language is\n"
    "chosen and the privacy policy accepted. Roll with the on-screen arrows, the arrow keys or\n"
    "W A S D (each rolls the way the arrow nearest that direction points); Z or Backspace\n"
    "undoes; drag to turn the camera. The preferences live in ROLLOVER_PREFS, else\n"
    "$XDG_DATA_HOME/rollover/prefs.json, else ~/.local/share/rollover/prefs.json. Without a\n"
    "display, use rollover-headless (it plays and captures without a window) or the browser\n"
    "build.";

}  // namespace

std::variant<DesktopOptions, int> ParseDesktopOptions(const std::vector<std::string>& args,
                                                      std::ostream& out, std::ostream& err) {
    DesktopOptions options;
    // Starts from the struct's own defaults, so without --size the copy back after parsing leaves
    // 1280 by 720.
    cli::PixelSize size{options.width, options.height};
    std::optional<std::string> content;
    cli::CommandLine line("rollover", kUsage, kAbout);
    line.Size("--size", size, "window size (default 1280x720)");
    line.Flag("--fullscreen", options.fullscreen, "fill the primary monitor");
    line.Flag("--dev", options.development,
              "developer keys: E unlocks every cube, W wins the cube (W then does not roll)");
    line.Flag("--trace", options.trace,
              "print events as JSON lines (the widgets and texts on screen, rolls, moves, states)");
    line.Text("--content", content,
              "the content folder (default: ROLLOVER_CONTENT, else next to the program, else the "
              "source tree's)");
    line.Seed("--seed", options.seed, "seed of the game's random draws");
    line.Text("--cube", options.cube,
              "play this cube in place of the stored one: a cube file, or a link (an address "
              "ending in #cube=...); its win stores nothing");
    // Any time above 0; a year is more than any run needs.
    line.Number("--quit-after", options.quitAfter, std::numeric_limits<double>::min(), 3.2e7,
                "a number of seconds above 0", "close the window after this many seconds");
    // Options must be registered before this call, and the locals hold their final values only
    // after it. A result here ends the program, and the options filled so far are dropped.
    if (const std::optional<int> exit = line.Parse(args, out, err)) {
        return *exit;
    }
    options.width = size.width;
    options.height = size.height;
    // Without --content the field stays empty, which leaves the folder search to the other places
    // named in the help text.
    if (content) {
        options.content = std::filesystem::path(*content);
    }
    return options;
}

}  // namespace rollover::desktop
