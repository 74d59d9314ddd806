#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>

namespace rollover::headless {

struct ScreenPlayerOptions {
    // The game's content folder.
    std::filesystem::path content;
    long long actions = 3000;
    std::uint32_t seed = 1;
    float frameTime = 1.0f / 60.0f;
    int screenWidth = 1080;
    int screenHeight = 1920;
    // Where every action goes, one a line, as the fault reports show them; none: nowhere.
    std::optional<std::filesystem::path> logFile;
};

struct ScreenPlayerSummary {
    long long actions = 0;
    long long faults = 0;  // every rule broken, each time
    long long wins = 0;
    double seconds = 0.0;  // of the machine's time
};

// A person in a hurry with the whole game: from a first start, seeded random presses of
// whatever the screens offer (through the pointer where the layout puts it), taps anywhere,
// keys, drags, the hint's moves and waits of up to two seconds, so that presses land in fades,
// titles and dialogues. After every action the rules of ScreenChecks are looked at; the first
// time each is broken, `out` gets the fault with the seed, the action's number, the actions
// before it and the command that plays the run again up to it. The last line says how many
// actions ran and how many faults were found.
ScreenPlayerSummary RunScreenPlayer(const ScreenPlayerOptions& options, std::ostream& out);

}  // namespace rollover::headless
