#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "Engine/Render/Renderer.h"
#include "Platform/Headless/Capture.h"
#include "Platform/Headless/OffscreenContext.h"
#include "Rendering/GameRenderer.h"

namespace rollover::headless {

// Everything a headless run needs to turn frames into PNGs: the offscreen context, the game's
// renderer (the content's meshes and fonts, the blur and UI passes), and a capture target of
// the asked size.
class FrameCapturer {
public:
    // None, with the reason in `problem`, when no offscreen context can be made or the
    // content's mesh file is broken.
    static std::unique_ptr<FrameCapturer> Create(const std::filesystem::path& content, int width,
                                                 int height, std::string& problem, int samples = 4);

    Picture Render(engine::Scene& scene) { return capture_.Render(renderer(), scene); }
    engine::Renderer& renderer() { return game_->renderer(); }

    // The content's mesh file.
    static std::filesystem::path MeshFile(const std::filesystem::path& content) {
        return GameRenderer::MeshFile(content);
    }

private:
    FrameCapturer(std::unique_ptr<OffscreenContext> context, std::unique_ptr<GameRenderer> game,
                  int width, int height);

    std::unique_ptr<OffscreenContext> context_;
    std::unique_ptr<GameRenderer> game_;
    Capture capture_;
};

}  // namespace rollover::headless
