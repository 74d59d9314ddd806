#pragma once

#include <memory>
#include <vector>

#include "Engine/Render/FrameStats.h"
#include "Engine/Render/MeshCatalogue.h"
#include "Engine/Render/RenderPass.h"

namespace rollover::engine {

class Scene;

struct RendererSettings {
    // What the device is worth (gl::SamplesForCurrentDevice: none on a software rasteriser,
    // 4x on a GPU, or what ROLLOVER_SAMPLES asks for), read once when the renderer is made.
    static constexpr int kByDevice = -1;
    // Multisampling asked for; less where the context offers less.
    int samples = kByDevice;
};

// Draws a scene with OpenGL ES 3.0 / WebGL 2. Make it, use it and destroy it while one GL
// context is current (the front end's window, or the headless OffscreenContext).
//
// A frame, Render(scene, width, height, output):
//   0. each playing VideoPlayer's stage, as steps 1 and 2 draw a scene, into the named target
//      of the player's size, where a raw image shows it;
//   1. into a multisampled scene target of the frame's size (remade on resize): the sky
//      material's vertical gradient ("_Color1" at the bottom, "_Color2" at the top), then for
//      each enabled camera in the order cameras woke, the first clearing nothing and later ones
//      clearing depth only: opaque mesh renderers batched by mesh into instanced draws, soft
//      contact shadows, then transparent ones (material alpha < 1), also batched by mesh:
//      their depth first, then their colour blended only where they are the nearest surface,
//      so a fading piece never shows what is behind it among the fading; additive light last;
//   2. resolved into the single-sampled `frame` target;
//   3. every added RenderPass, in order (the game's blur, then the UI);
//   4. `frame` drawn into the output framebuffer (0: the window's), viewport (0, 0, w, h).
// Sizes are framebuffer pixels (on high-DPI screens, not window points); front ends also set
// Platform's screen size to them so that cameras and the game agree.
class Renderer {
public:
    // Meshes come from the catalogue by the names the mesh renderers carry; a name the
    // catalogue does not know draws as a plain rounded block.
    explicit Renderer(MeshCatalogue catalogue = {}, RendererSettings settings = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Render(Scene& scene, int width, int height, unsigned outputFramebuffer = 0);

    // Passes run after the 3D scene, in the order added.
    void AddPass(std::unique_ptr<RenderPass> pass);

    // What the last frame cost.
    const FrameStats& stats() const { return stats_; }
    // Multisampling granted by the context (0 or 1: none).
    int samples() const;
    RenderTargets& targets() { return targets_; }

private:
    struct Device;
    std::unique_ptr<Device> device_;
    std::vector<std::unique_ptr<RenderPass>> passes_;
    RenderTargets targets_;
    FrameStats stats_;
};

}  // namespace rollover::engine
