#pragma once

#include <filesystem>
#include <memory>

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
    // Throws engine::ContentError when the content's mesh file is broken or it has no fonts.
    explicit GameRenderer(const std::filesystem::path& content,
                          engine::RendererSettings settings = {},
                          const BackgroundBlurPass::Settings& blur = {});
    GameRenderer(const GameRenderer&) = delete;
    GameRenderer& operator=(const GameRenderer&) = delete;

    engine::Renderer& renderer() { return *renderer_; }

    // For a context that is lost and given back (the browser's WebGL): DropDevice lets go of
    // every GL object while the context is gone, RemakeDevice makes the renderer again, with
    // every buffer, texture and target, on the context given back. The fonts stay, as the
    // labels laid out with them hold on to them. renderer() is only for when there is a device.
    void DropDevice() { renderer_.reset(); }
    void RemakeDevice();
    bool hasDevice() const { return renderer_ != nullptr; }

    static std::filesystem::path MeshFile(const std::filesystem::path& content) {
        return content / "Meshes.json";
    }
    static std::filesystem::path FontFolder(const std::filesystem::path& content) {
        return content / "Fonts";
    }

private:
    std::filesystem::path content_;
    engine::RendererSettings settings_;
    BackgroundBlurPass::Settings blur_;
    engine::FontLibrary fonts_;
    engine::ScopedCurrent<engine::FontLibrary> installedFonts_{fonts_};
    std::unique_ptr<engine::Renderer> renderer_;
};

}  // namespace rollover
