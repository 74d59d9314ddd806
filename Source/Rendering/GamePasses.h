#pragma once

#include "Engine/Render/Renderer.h"
#include "Rendering/BackgroundBlurPass.h"

namespace rollover {

// The passes every front end runs after the 3D scene, in their order: the background blur
// (whose target panels show as their backdrop), then the user interface. Call with the
// renderer's GL context current.
void AddGamePasses(engine::Renderer& renderer, const BackgroundBlurPass::Settings& blur = {});

}  // namespace rollover
