#pragma once

#include <filesystem>
#include <string>

#include "Engine/Scene/Scene.h"
#include "Platform/Shared/GameSession.h"

namespace rollover {
class Transparency;
}

namespace rollover::headless {

// The content's game as a returning player finds it, on a screen of the given size: the
// first-start choices stored, dialogues off, the stored cube; from the loading scene through the
// menu into play as the play button goes (PlayShortcut). Nobody moves: it is the game
// at rest in play, HUD and all, for pictures and render tests.
class PlayingGame {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    // Where the game goes from the menu: into play as above, or nowhere (for the menu screens).
    enum class From { MENU_INTO_PLAY, MENU_STAYS };

    PlayingGame(const std::filesystem::path& content, int width, int height,
                const std::string& cube = "1-1", From from = From::MENU_INTO_PLAY);
    PlayingGame(const PlayingGame&) = delete;
    PlayingGame& operator=(const PlayingGame&) = delete;

    // Each throws when content did not load.
    // Runs frames until the arrow panel has fully faded in; throws when it has not after a
    // minute of game time.
    void RunUntilArrowsShown();
    void RunFrames(int count);
    // Frames in which nobody acts, not even to leave a dialogue or the help screen: for
    // pictures of those screens.
    void RunFramesUnattended(int count);

    engine::Scene& scene() { return session_.scene(); }
    engine::Platform& platform() { return session_.platform(); }
    // The arrow panel's Transparency; null before the main scene.
    Transparency* ArrowPanel() const;

private:
    void RunFrame(bool attended = true);

    From from_;
    bool attended_ = true;
    frontend::GameSession session_;
};

}  // namespace rollover::headless
