#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "Engine/Scene/Scene.h"
#include "Engine/UI/LayoutCheck.h"
#include "Flow/GameState.h"
#include "Platform/Shared/GameSession.h"

namespace rollover::headless {

// The game's screens one after another, as the real main scene shows them to a new player who
// chose a language: every game state in turn is written as the game writes it, and once its
// screens have settled the visitor sees the scene at each size asked for. A dialogue is read
// on as a player reads it: while its panel offers a lone option (continue), that option is
// pressed and the next page is visited too.
class ScreenTour {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    struct Size {
        int width = 0;
        int height = 0;
    };
    struct Stop {
        GameState state = GameState::MENU;
        int page = 0;  // the page of a dialogue; 0 elsewhere
    };
    using Visitor = std::function<void(const Stop& stop, Size size, engine::Scene& scene)>;

    // `textScale` is the larger-text setting as stored ("100", "125" or "150").
    ScreenTour(const std::filesystem::path& content, const std::string& locale,
               const std::string& textScale = "100");
    ScreenTour(const ScreenTour&) = delete;
    ScreenTour& operator=(const ScreenTour&) = delete;

    // Throws when the main scene or its cube does not come within a minute of game time.
    void Run(std::span<const Size> sizes, const Visitor& visit);

    // The states in the order they are written: the language screen goes for good at the
    // first menu, the title ends in play, a dialogue starts only when its panel comes up
    // anew, leaving the outro moves on to the next cube, and the help screen shows the first
    // cube with a help clip (previewed as the book does).
    static std::span<const GameState> Stops();
    // What every screen is held to at a size: a widget takes a thumb, 48 CSS pixels on a
    // phone 390 CSS pixels wide (132 px at the 1080 wide reference), scaled as the canvas is.
    static constexpr float kThumb = 132.0f;
    // Ink keeps 24 px at the reference in from the safe area's edges, scaled as the canvas is.
    static constexpr float kInkMargin = 24.0f;
    static engine::LayoutRules Rules(Size size, const engine::ScreenInsets& safeArea = {});

    // Paints the sky of world `index` (zero-based) at once, as the game does on its first
    // cube, and lets one frame pass so that what follows the sky catches up. The active
    // cube's own world is the sky again when `index` is none.
    void ShowSky(std::optional<int> index);

    // "menu", "dialogue-intro-2": a stop's name for files.
    static std::string FileName(const Stop& stop);

    engine::Scene& scene() { return session_.scene(); }

private:
    void RunFrame();
    void RunFrames(float seconds);
    // Runs frames until `done` holds or `seconds` of game time have passed; whether it held.
    bool RunUntil(const std::function<bool()>& done, float seconds);
    void VisitSizes(const Stop& stop, std::span<const Size> sizes, const Visitor& visit);
    void VisitDialogue(GameState state, std::span<const Size> sizes, const Visitor& visit);
    // Makes the first cube with a help clip the active one, so that the help screen plays it.
    void PreviewCubeWithHelp();

    frontend::GameSession session_;
};

}  // namespace rollover::headless
