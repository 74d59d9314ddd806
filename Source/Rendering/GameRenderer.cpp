/*
 * Builds the engine renderer from the content's mesh file and then adds the game's passes, both at
 * construction and again on a context given back.
 */
#include "Rendering/GameRenderer.h"

#include "Engine/Render/MeshCatalogue.h"
#include "Rendering/GamePasses.h"

namespace rollover {

GameRenderer::GameRenderer(const std::filesystem::path& content, engine::RendererSettings settings,
                           const BackgroundBlurPass::Settings& blur)
    : content_(content),
      settings_(settings),
      blur_(blur),
      fonts_(engine::FontLibrary::FromFolder(FontFolder(content))) {
    RemakeDevice();
}

void GameRenderer::RemakeDevice() {
    // Keeps two renderers from existing at once.
    renderer_.reset();
    renderer_ = std::make_unique<engine::Renderer>(engine::MeshCatalogue::Load(MeshFile(content_)),
                                                   settings_);
    AddGamePasses(*renderer_, blur_);
}

}  // namespace rollover
