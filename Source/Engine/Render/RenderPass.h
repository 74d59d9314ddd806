#pragma once

#include <map>
#include <string>

#include "Engine/Render/Device/FullscreenTriangle.h"
#include "Engine/Render/Device/RenderTarget.h"
#include "Engine/Render/FrameStats.h"

namespace rollover::engine {

class Scene;

// Named single-sampled render targets that passes share across frames: the blur writes the
// blurred frame under its target name, and a raw image that names it shows it.
class RenderTargets {
public:
    // The target of that name in that format, made (or remade) when it differs.
    gl::RenderTarget& Acquire(const std::string& name, const gl::RenderTarget::Format& format);
    // The target of that name, or none.
    const gl::RenderTarget* Find(const std::string& name) const;

private:
    std::map<std::string, gl::RenderTarget, std::less<>> targets_;
};

// What a pass gets while it runs. `frame` holds the 3D scene as drawn (resolved, single
// sampled, its colour a texture) and is bound for drawing when the pass is called; a pass
// draws into it (blending on top, or replacing it after reading it through a copy). The
// renderer presents `frame` once every pass has run.
struct FrameContext {
    Scene& scene;
    int width;   // framebuffer pixels
    int height;  // framebuffer pixels
    gl::RenderTarget& frame;
    RenderTargets& targets;
    FrameStats& stats;
    const gl::FullscreenTriangle& fullscreen;

    // Counts one draw call into the frame's statistics; passes call it for every draw.
    void CountDraw(int instances = 1) {
        ++stats.drawCalls;
        stats.instances += instances;
    }
};

// A step the renderer runs after the 3D scene, in the order the passes were added: the game's
// own passes (the background blur) first, then the user-interface pass. Passes are made and
// run while the renderer's GL context is current. A pass leaves the GL state as the renderer
// documents it: blending, depth test and culling off, `frame` bound, the viewport the frame's.
class RenderPass {
public:
    virtual ~RenderPass() = default;
    virtual void Render(FrameContext& context) = 0;
};

}  // namespace rollover::engine
