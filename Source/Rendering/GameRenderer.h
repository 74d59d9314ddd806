#pragma once

#include <filesystem>

#include "Engine/Core/CurrentInstance.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Text/FontLibrary.h"
#include "Rendering/BackgroundBlurPass.h"

namespace rollover {

// How every front end draws the game: a renderer with the content's meshes, the content's fonts
// made current for the labels, and the game's passes after the 3D scene (the background blur,
// then the user interface). Make it, use it and destroy it while one GL context is current;
// the fonts stay current for as long as it lives.
class GameRenderer {
public:
    // Throws when the content's mesh file is broken.
    explicit GameRenderer(const std::filesystem::path& content,
                          engine::RendererSettings settings = {},
                          const BackgroundBlurPass::Settings& blur = {});
    GameRenderer(const GameRenderer&) = delete;
    GameRenderer& operator=(const GameRenderer&) = delete;

    engine::Renderer& renderer() { return renderer_; }

    static std::filesystem::path MeshFile(const std::filesystem::path& content) {
        return content / "Meshes.json";
    }
    static std::filesystem::path FontFolder(const std::filesystem::path& content) {
        return content / "Fonts";
    }

private:
    engine::FontLibrary fonts_;
    engine::ScopedCurrent<engine::FontLibrary> installedFonts_{fonts_};
    engine::Renderer renderer_;
};

}  // namespace rollover
