#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "Engine/Render/Renderer.h"
#include "Platform/Headless/Capture.h"
#include "Platform/Headless/OffscreenContext.h"

namespace rollover::headless {

// Everything a headless run needs to turn frames into PNGs: the offscreen context, the
// renderer with the content's meshes, and a capture target of the asked size.
class FrameCapturer {
public:
    // None, with the reason in `problem`, when no offscreen context can be made or the
    // content's mesh file is broken.
    static std::unique_ptr<FrameCapturer> Create(const std::filesystem::path& content, int width,
                                                 int height, std::string& problem, int samples = 4);

    Picture Render(engine::Scene& scene) { return capture_.Render(*renderer_, scene); }
    engine::Renderer& renderer() { return *renderer_; }

    // The content's mesh file.
    static std::filesystem::path MeshFile(const std::filesystem::path& content) {
        return content / "Meshes.json";
    }

private:
    FrameCapturer(std::unique_ptr<OffscreenContext> context, engine::MeshCatalogue meshes,
                  int width, int height, int samples);

    std::unique_ptr<OffscreenContext> context_;
    std::unique_ptr<engine::Renderer> renderer_;
    Capture capture_;
};

}  // namespace rollover::headless
