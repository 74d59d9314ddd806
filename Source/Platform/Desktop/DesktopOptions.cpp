/*
 * Reads the command line from left to right into a DesktopOptions, stopping at the first mistake
 * or request for help. Either way the caller gets one ParsedOptions: filled options, or no options
 * with a text to print and an exit code. The small parsers write their results only on success, so
 * defaults survive a refused value.
 */
#include "Platform/Desktop/DesktopOptions.h"

#include <stdexcept>

#include "Engine/Core/NumberText.h"

namespace rollover::desktop {

const char* const kDesktopUsage =
    "usage: rollover [--size WxH] [--fullscreen] [--dev] [--trace] [--content DIR] [--seed N]\n"
    "                [--quit-after SECONDS]\n"
    "Opens the game's window at its first-start screens, or at the menu once a language is\n"
    "chosen and the privacy policy accepted. Roll with the on-screen arrows, the arrow keys or W A "
    "S D (each\n"
    "rolls the way the arrow nearest that direction points); Z or Backspace undoes; drag to\n"
    "turn the camera.\n"
    "  --size WxH        window size (default 1280x720)\n"
    "  --fullscreen      fill the primary monitor\n"
    "  --dev             developer keys: E unlocks every cube, W wins the cube (W then does not\n"
    "                    roll)\n"
    "  --trace           print events as JSON lines (the widgets and texts on screen, rolls,\n"
    "                    moves, states)\n"
    "  --content DIR     the content folder (default: ROLLOVER_CONTENT, else next to the\n"
    "                    program, else the source tree's)\n"
    "  --seed N          seed of the game's random draws\n"
    "  --quit-after S    close the window after S seconds\n"
    "The preferences live in ROLLOVER_PREFS, else $XDG_DATA_HOME/rollover/prefs.json, else\n"
    "~/.local/share/rollover/prefs.json. Without a display, use rollover-headless (it plays\n"
    "and captures without a window) or the browser build.\n";

namespace {

// Leaves out as it was when the text is not a number that T can take, so callers may pass a
// variable holding a default.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const auto number = engine::ParseWholeNumber<T>(text);
    if (number) {
        out = *number;
    }
    return number.has_value();
}

// Both numbers go into locals first, so a good width with a bad height changes neither output.
bool ParseSize(const std::string& text, int& width, int& height) {
    // For "1280x720" the separator is at 4: the width is read from "1280" and the height from what
    // follows position 4, "720". A capital X works too.
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) {
        return false;
    }
    int w = 0;
    int h = 0;
    if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h) || w < 64 ||
        h < 64 || w > 16384 || h > 16384) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

// The reason comes first and the whole usage text after it, with exit code 2 to tell it from help.
ParsedOptions Error(const std::string& message) {
    return {std::nullopt, "rollover: " + message + "\n" + kDesktopUsage, 2};
}

}  // namespace

// An option given twice keeps the later value: "--seed 1 --seed 2" runs with 2.
ParsedOptions ParseDesktopOptions(const std::vector<std::string>& args) {
    DesktopOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The next argument is taken as the value whatever it looks like, so "--content --dev"
        // names a folder called "--dev".
        const bool hasValue = i + 1 < args.size();
        const auto needsValue = [&] { return Error(arg + " needs a value"); };
        // Ends the parsing at once, so arguments after it are not looked at, while a mistake
        // before it has already been returned.
        if (arg == "--help" || arg == "-h") {
            return {std::nullopt, kDesktopUsage, 0};
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--dev") {
            options.development = true;
        } else if (arg == "--trace") {
            options.trace = true;
        } else if (arg == "--size") {
            if (!hasValue) {
                return needsValue();
            }
            // The increment steps over the value, so the loop does not read it as an option; the
            // message then finds the value at args[i].
            if (!ParseSize(args[++i], options.width, options.height)) {
                return Error("--size wants WIDTHxHEIGHT, each 64 to 16384, not '" + args[i] + "'");
            }
        } else if (arg == "--content") {
            if (!hasValue) {
                return needsValue();
            }
            options.content = std::filesystem::path(args[++i]);
        } else if (arg == "--seed") {
            if (!hasValue) {
                return needsValue();
            }
            if (!ParseNumber(args[++i], options.seed)) {
                return Error("--seed wants a whole number, not '" + args[i] + "'");
            }
        } else if (arg == "--quit-after") {
            if (!hasValue) {
                return needsValue();
            }
            const std::string& text = args[++i];
            // A finite number, read whole; a year is more than any run needs.
            const auto seconds = engine::ParseFiniteNumber(text, 0.0, 3.2e7);
            // The range given to the parser starts at 0, so 0 itself has to be refused here.
            if (!seconds || !(*seconds > 0.0)) {
                return Error("--quit-after wants a number of seconds above 0, not '" + text + "'");
            }
            options.quitAfter = *seconds;
        } else {
            return Error("unknown option " + arg);
        }
    }
    return {options, "", 0};
}

}  // namespace rollover::desktop
