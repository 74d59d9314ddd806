#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>

namespace rollover::engine {
class Scene;
}

namespace rollover::headless {

struct AutoplayOptions {
    // The game's content folder: scenes, worlds, cubes, dialogues, string tables, sounds.
    std::filesystem::path content;
    // Plays this worlds file instead of the content's (its cubes and sounds beside it).
    std::optional<std::filesystem::path> worlds;
    // Stores DIALOGUES false before the game starts.
    bool noDialogues = false;
    // Adds the developer scene (the developer keys) to the main scene.
    bool development = false;
    // The preferences file to play with; none: a fresh store in memory.
    std::optional<std::filesystem::path> preferencesFile;
    float frameTime = 1.0f / 60.0f;
    // Of the game's random draws (the hit sounds).
    std::uint32_t seed = 0;
    // The screen the game lays itself out for, in pixels.
    int screenWidth = 1080;
    int screenHeight = 1920;
    // Called after every frame with the scene shown and the number of frames run so far (the
    // loading scene's included); returning false ends the game there, as finished.
    std::function<bool(engine::Scene& scene, std::uint64_t frames)> afterFrame;
};

// How a game played headless ended.
enum class AutoplayResult : int {
    // Back in the menu after the last cube, or wrapped to the first cube after the last
    // authored one; or ended by the afterFrame hook.
    Finished = 0,
    // A cube that could not be solved, a game that stopped moving, content that did not load
    // or a failure the game logged; the reason went to the error stream.
    Failed = 1,
};

// Plays the whole game from the loading scene as a user would, without a window: it presses the
// screens' buttons through the pointer where the layout puts them (the first-start screens, play,
// the arrow of each roll the solver wants, the undo button, the dialogues' options, the help
// screen's way back) and drags tiles through the pointer, so that every press goes through the
// widgets' own checks. The trace (GameTrace) goes to `out`, failures and the game's log to
// `err`.
AutoplayResult RunAutoplay(const AutoplayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace rollover::headless
