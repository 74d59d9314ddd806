/*
 * Hands the renderer a blur pass and then an interface pass, giving up ownership of both.
 */
#include "Rendering/GamePasses.h"

#include <memory>

#include "Engine/Render/UIPass.h"

namespace rollover {

void AddGamePasses(engine::Renderer& renderer, const BackgroundBlurPass::Settings& blur) {
    renderer.AddPass(std::make_unique<BackgroundBlurPass>(blur));
    renderer.AddPass(std::make_unique<engine::UIPass>());
}

}  // namespace rollover
