#pragma once

#include <algorithm>
#include <limits>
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
// visible panel or raw image of a canvas shows the target, and blurs only the part of the
// target that those show (the rest of it holds what it held). Runs after the 3D scene, before
// the user-interface pass.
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

    // A rectangle of the frame in pixels, from (x0, y0) to (x1, y1).
    struct Area {
        float x0 = std::numeric_limits<float>::max();
        float y0 = std::numeric_limits<float>::max();
        float x1 = std::numeric_limits<float>::lowest();
        float y1 = std::numeric_limits<float>::lowest();
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
        Area Union(const Area& other) const {
            return {std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1),
                    std::max(y1, other.y1)};
        }
        Area Intersection(const Area& other) const {
            return {std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1),
                    std::min(y1, other.y1)};
        }
    };

private:
    // What of the frame the panels showing the target cover: the whole frame with
    // `copyToFrame`; empty when nothing shows it.
    Area ShownArea(engine::Scene& scene, int width, int height) const;
    // The name of the ping-pong partner of the named target, made once per target name.
    const std::string& SpareName();

    Settings settings_;
    std::string spareFor_;
    std::string spareName_;
    engine::gl::ShaderProgram kawase_;
};

}  // namespace rollover
