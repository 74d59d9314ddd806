#include "Platform/Headless/FrameCapturer.h"

#include <exception>
#include <utility>

namespace rollover::headless {

std::unique_ptr<FrameCapturer> FrameCapturer::Create(const std::filesystem::path& content,
                                                     int width, int height, std::string& problem,
                                                     int samples) {
    engine::MeshCatalogue meshes;
    try {
        meshes = engine::MeshCatalogue::Load(MeshFile(content));
    } catch (const std::exception& failure) {
        problem = failure.what();
        return nullptr;
    }
    std::unique_ptr<OffscreenContext> context = OffscreenContext::Create(problem);
    if (!context) {
        return nullptr;
    }
    return std::unique_ptr<FrameCapturer>(
        new FrameCapturer(std::move(context), std::move(meshes), width, height, samples));
}

FrameCapturer::FrameCapturer(std::unique_ptr<OffscreenContext> context,
                             engine::MeshCatalogue meshes, int width, int height, int samples)
    : context_(std::move(context)),
      renderer_(
          std::make_unique<engine::Renderer>(std::move(meshes), engine::RendererSettings{samples})),
      capture_(width, height) {}

}  // namespace rollover::headless
