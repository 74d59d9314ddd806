/*
 * Checks the fonts first, then builds the renderer through the same path that rebuilds it after a
 * lost context, so both get the same settings and passes.
 */
#include "Rendering/GameRenderer.h"

#include "Engine/Data/DataError.h"
#include "Engine/Render/MeshCatalogue.h"
#include "Rendering/GamePasses.h"

namespace rollover {

GameRenderer::GameRenderer(const std::filesystem::path& content, engine::RendererSettings settings,
                           const BackgroundBlurPass::Settings& blur)
    : content_(content),
      settings_(settings),
      blur_(blur),
      fonts_(engine::FontLibrary::FromFolder(FontFolder(content))) {
    // Every screen has text: without a font its buttons would be blank.
    if (!fonts_.Find(engine::FontLibrary::kDefaultFont)) {
        throw engine::DataError(
            {engine::Diagnostic{FontFolder(content).string(), 0, 0,
                                "no fonts: the folder holds no .ttf or .otf file"}});
    }
    RemakeDevice();
}

void GameRenderer::RemakeDevice() {
    // The old renderer goes before the new one is made, so the two never overlap, and a failed
    // mesh load leaves hasDevice() false.
    renderer_.reset();
    renderer_ = std::make_unique<engine::Renderer>(engine::MeshCatalogue::Load(MeshFile(content_)),
                                                   settings_);
    AddGamePasses(*renderer_, blur_);
}

}  // namespace rollover
