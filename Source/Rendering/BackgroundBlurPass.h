#pragma once

#include <memory>
#include <string>

#include "Engine/Render/Device/ShaderProgram.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/RenderPass.h"

namespace rollover {

// Blurs the rendered frame for the panels that sit over it: the frame is scaled down by
// `downsample`, then blurred by `passes` Kawase passes (each averages four bilinear samples on
// the diagonals, a little further out each pass, so the blur widens with every pass), and the
// result is kept in the render target `targetName`, tinted by the material's colour. A panel
// image naming that target as its backdrop shows it; with `copyToFrame` the blurred picture
// also replaces the frame. Without `copyToFrame` the pass costs nothing in frames where no
// visible panel or raw image of a canvas shows the target. Runs after the 3D scene, before the
// user-interface pass.
class BackgroundBlurPass : public engine::RenderPass {
public:
    struct Settings {
        std::shared_ptr<engine::Material> material;  // its colour tints the result; none: white
        int passes = 4;
        int downsample = 4;
        std::string targetName = "BlurredFrame";
        bool copyToFrame = false;
    };

    // Needs a current GL context.
    explicit BackgroundBlurPass(Settings settings);

    Settings& settings() { return settings_; }
    void Render(engine::FrameContext& context) override;

private:
    bool Wanted(const engine::Scene& scene) const;
    // The name of the ping-pong partner of the named target, made once per target name.
    const std::string& SpareName();

    Settings settings_;
    std::string spareFor_;
    std::string spareName_;
    engine::gl::ShaderProgram kawase_;
};

}  // namespace rollover
