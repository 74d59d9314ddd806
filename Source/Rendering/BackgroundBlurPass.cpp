#include "Rendering/BackgroundBlurPass.h"

#include <algorithm>
#include <utility>

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RawImage.h"

namespace rollover {
namespace {

// Four bilinear taps on the diagonals `uOffset` source texels out; the output is their mean,
// tinted.
constexpr const char* kKawaseFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform float uOffset;
uniform vec4 uTint;
out vec4 outColor;
void main() {
    vec2 d = uTexel * uOffset;
    vec4 sum = texture(uSource, vUv + vec2(-d.x, -d.y)) + texture(uSource, vUv + vec2(d.x, -d.y)) +
               texture(uSource, vUv + vec2(-d.x, d.y)) + texture(uSource, vUv + vec2(d.x, d.y));
    outColor = sum * 0.25 * uTint;
}
)";

// Whether a visible panel or raw image at or below `object` shows the target.
bool ShowsTarget(const engine::GameObject& object, const std::string& target) {
    if (!object.activeSelf()) {
        return false;
    }
    if (const engine::Image* image = object.GetComponent<engine::Image>();
        image && image->enabled() && image->backdrop == target && image->color().a > 0.0f) {
        return true;
    }
    if (const engine::RawImage* raw = object.GetComponent<engine::RawImage>();
        raw && raw->enabled() && raw->texture() == target && raw->color().a > 0.0f) {
        return true;
    }
    for (const engine::Transform* child : object.transform().children()) {
        if (ShowsTarget(child->gameObject(), target)) {
            return true;
        }
    }
    return false;
}

}  // namespace

BackgroundBlurPass::BackgroundBlurPass(Settings settings)
    : settings_(std::move(settings)),
      kawase_("kawase blur", engine::gl::FullscreenTriangle::kVertexSource, kKawaseFragment) {}

bool BackgroundBlurPass::Wanted(const engine::Scene& scene) const {
    if (settings_.copyToFrame) {
        return true;
    }
    bool wanted = false;
    scene.ForEachRoot([this, &wanted](const engine::GameObject& root) {
        wanted = wanted || (root.activeInHierarchy() && root.GetComponent<engine::CanvasScaler>() &&
                            ShowsTarget(root, settings_.targetName));
    });
    return wanted;
}

const std::string& BackgroundBlurPass::SpareName() {
    if (spareFor_ != settings_.targetName || spareName_.empty()) {
        spareFor_ = settings_.targetName;
        spareName_ = spareFor_ + " (blur spare)";
    }
    return spareName_;
}

void BackgroundBlurPass::Render(engine::FrameContext& context) {
    if (!Wanted(context.scene)) {
        return;
    }
    const int downsample = std::max(settings_.downsample, 1);
    const int passes = std::max(settings_.passes, 0);
    const engine::gl::RenderTarget::Format format{std::max(context.width / downsample, 1),
                                                  std::max(context.height / downsample, 1), 0,
                                                  false};
    // Ping-pong between the named target and a spare, starting where the last pass ends up in
    // the named one.
    engine::gl::RenderTarget& named = context.targets.Acquire(settings_.targetName, format);
    engine::gl::RenderTarget& spare = context.targets.Acquire(SpareName(), format);
    engine::gl::RenderTarget* write = passes % 2 == 0 ? &named : &spare;
    engine::gl::RenderTarget* other = passes % 2 == 0 ? &spare : &named;
    const engine::Rgba tint =
        settings_.material ? settings_.material->color : engine::Rgba::White();

    kawase_.Use();
    kawase_.Set("uSource", 0);
    glActiveTexture(GL_TEXTURE0);
    const auto draw = [&](GLuint source, int sourceWidth, int sourceHeight, float offset,
                          bool last) {
        write->Bind();
        glBindTexture(GL_TEXTURE_2D, source);
        kawase_.Set("uTexel", 1.0f / static_cast<float>(sourceWidth),
                    1.0f / static_cast<float>(sourceHeight));
        kawase_.Set("uOffset", offset);
        const engine::Rgba t = last ? tint : engine::Rgba::White();
        kawase_.Set("uTint", t.r, t.g, t.b, t.a);
        context.fullscreen.Draw();
        context.CountDraw();
    };
    // The downsampling taps each average a quarter of the block a texel of the target covers.
    draw(context.frame.colorTexture(), context.frame.width(), context.frame.height(),
         static_cast<float>(downsample) * 0.25f, passes == 0);
    for (int pass = 0; pass < passes; ++pass) {
        std::swap(write, other);
        draw(other->colorTexture(), format.width, format.height, static_cast<float>(pass) + 0.5f,
             pass + 1 == passes);
    }

    if (settings_.copyToFrame) {
        context.frame.Bind();
        kawase_.Use();
        glBindTexture(GL_TEXTURE_2D, named.colorTexture());
        // Four taps a quarter texel out on the upscale keep its bilinear look smooth.
        kawase_.Set("uTexel", 1.0f / static_cast<float>(format.width),
                    1.0f / static_cast<float>(format.height));
        kawase_.Set("uOffset", 0.25f);
        kawase_.Set("uTint", 1.0f, 1.0f, 1.0f, 1.0f);
        context.fullscreen.Draw();
        context.CountDraw();
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    context.frame.Bind();
}

}  // namespace rollover
