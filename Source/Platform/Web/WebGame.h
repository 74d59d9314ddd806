#pragma once

#include <emscripten/html5_webgl.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Input/Screen.h"
#include "Platform/Audio/OpenALAudioBackend.h"
#include "Platform/Shared/GameSession.h"
#include "Platform/Web/BrowserInput.h"
#include "Puzzle/Layout/CubeLayout.h"
#include "Rendering/GameRenderer.h"

namespace rollover::web {

// One run of the game on the page's canvas: the loading scene, then "Main", drawn with WebGL 2,
// heard through the browser's OpenAL, stored in local storage. The browser drives it: Frame()
// from its frame loop, the context and visibility events from the page.
class WebGame {
public:
    // `visitor`: a cube to play in place of the stored one (from the page's link), or none.
    WebGame(std::filesystem::path content, EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context,
            std::shared_ptr<const CubeLayout> visitor = nullptr);
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;
    ~WebGame();

    void Frame();

    // The page lost its WebGL context: every GL object went with it, so the renderer goes too
    // and nothing draws until the context is back.
    void ContextLost();
    // The context is back, empty: a new renderer makes every buffer, texture and target again.
    void ContextRestored();
    // Hidden pages neither play sound nor run frames; shown again, both go on where they were.
    void VisibilityChanged(bool hidden);

    // A sound file fetched after the start is there: a track that waited for it plays.
    void SoundArrived(const std::filesystem::path& file);

    // Content did not load: the page says so in place of the game, the located error goes to
    // the console as an error.
    static void ShowContentFailure(const std::string& problem);

    // For the browser tests: the game state, the cube, where the named objects are (in CSS
    // pixels from the canvas's top left), the hint on show, the keyboard's focus and the music
    // heard (the clip the music player's voice plays, empty when none), as one line of JSON.
    std::string Describe(const std::string& names) const;

private:
    void OpenAudio();
    std::unique_ptr<GameRenderer> MakeRenderer() const;
    void EnteredMainScene();
    // The first frame, at once: the starting scene before it runs.
    void ShowFirstFrame();
    void Draw(engine::Scene& scene);
    engine::Float2 ToCss(engine::Float2 pixels) const;

    std::filesystem::path content_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_;
    std::shared_ptr<const CubeLayout> visitor_;
    std::unique_ptr<GameRenderer> renderer_;
    std::unique_ptr<audio::OpenALAudioBackend> audio_;
    engine::NullAudioBackend silence_;
    std::optional<engine::ScopedAudioBackend> installedAudio_;
    // After the sound it plays through: its scene's sources stop before that goes.
    frontend::GameSession session_;
    bool failed_ = false;
    BrowserInput input_;
    engine::Float2 css_{1.0f, 1.0f};
    engine::Float2 pixels_{1.0f, 1.0f};
    engine::ScreenInsets safeAreaCss_;  // the page's, in CSS pixels
    double lastFrameMs_ = 0.0;
    bool drewFirstFrame_ = false;
    bool drewMainFrame_ = false;
    bool openedAudio_ = false;
    // What the frames cost the page's thread so far (logic and issuing the draws).
    double workMs_ = 0.0;
    std::uint64_t frames_ = 0;
};

}  // namespace rollover::web
