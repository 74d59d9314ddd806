#include "Rendering/GameRenderer.h"

#include "Engine/Render/MeshCatalogue.h"
#include "Rendering/GamePasses.h"

namespace rollover {

GameRenderer::GameRenderer(const std::filesystem::path& content, engine::RendererSettings settings,
                           const BackgroundBlurPass::Settings& blur)
    : fonts_(engine::FontLibrary::FromFolder(FontFolder(content))),
      renderer_(engine::MeshCatalogue::Load(MeshFile(content)), settings) {
    AddGamePasses(renderer_, blur);
}

}  // namespace rollover
