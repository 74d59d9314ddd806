#include "Rendering/BackgroundBlurPass.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Engine/Input/Screen.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"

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

// How an object shows the target: a panel shows the part behind it, a raw image all of it.
enum class Showing { NONE, BEHIND, WHOLE };

Showing ShowingOf(const engine::GameObject& object, const std::string& target) {
    if (const engine::Image* image = object.GetComponent<engine::Image>();
        image && image->enabled() && image->backdrop == target && image->color().a > 0.0f) {
        return Showing::BEHIND;
    }
    const engine::RawImage* raw = object.GetComponent<engine::RawImage>();
    return raw && raw->enabled() && raw->texture() == target && raw->color().a > 0.0f
               ? Showing::WHOLE
               : Showing::NONE;
}

// Whether a visible panel or raw image at or below `object` shows the target.
bool ShowsTarget(const engine::GameObject& object, const std::string& target) {
    if (!object.activeSelf()) {
        return false;
    }
    if (ShowingOf(object, target) != Showing::NONE) {
        return true;
    }
    for (const engine::Transform* child : object.transform().children()) {
        if (ShowsTarget(child->gameObject(), target)) {
            return true;
        }
    }
    return false;
}

// Grows `area` over what the objects at or below `object` show of the target: the frame
// behind a panel as the user-interface pass places it, all of it for a raw image.
void AddShownArea(const engine::GameObject& object, const std::string& target,
                  const BackgroundBlurPass::Area& whole, BackgroundBlurPass::Area& area) {
    if (!object.activeSelf()) {
        return;
    }
    const Showing showing = ShowingOf(object, target);
    const engine::RectTransform* rectTransform = object.GetComponent<engine::RectTransform>();
    if (showing == Showing::WHOLE) {
        area = area.Union(whole);
    } else if (showing == Showing::BEHIND && rectTransform) {
        const engine::Rect rect = rectTransform->rect();
        const engine::Transform& transform = object.transform();
        for (const engine::Float2 corner :
             {engine::Float2{rect.x, rect.y}, engine::Float2{rect.xMax(), rect.yMax()},
              engine::Float2{rect.x, rect.yMax()}, engine::Float2{rect.xMax(), rect.y}}) {
            const engine::Float3 onScreen = transform.TransformPoint({corner.x, corner.y, 0.0f});
            area = area.Union({onScreen.x, onScreen.y, onScreen.x, onScreen.y});
        }
    }
    for (const engine::Transform* child : object.transform().children()) {
        AddShownArea(child->gameObject(), target, whole, area);
    }
}

}  // namespace

BackgroundBlurPass::BackgroundBlurPass(Settings settings)
    : settings_(std::move(settings)),
      kawase_("kawase blur", engine::gl::FullscreenTriangle::kVertexSource, kKawaseFragment) {}

BackgroundBlurPass::Area BackgroundBlurPass::ShownArea(engine::Scene& scene, int width,
                                                       int height) const {
    const Area whole{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    if (settings_.copyToFrame) {
        return whole;
    }
    Area area;
    const engine::ScreenInsets insets = engine::Screen::SafeAreaOf(width, height);
    scene.ForEachRoot([&](engine::GameObject& root) {
        engine::CanvasScaler* scaler = root.GetComponent<engine::CanvasScaler>();
        if (scaler && root.activeInHierarchy() && ShowsTarget(root, settings_.targetName)) {
            // Placed as the user-interface pass will place it, for this frame's size.
            scaler->LayOut(width, height, insets);
            AddShownArea(root, settings_.targetName, whole, area);
        }
    });
    return area.Intersection(whole);
}

const std::string& BackgroundBlurPass::SpareName() {
    if (spareFor_ != settings_.targetName || spareName_.empty()) {
        spareFor_ = settings_.targetName;
        spareName_ = spareFor_ + " (blur spare)";
    }
    return spareName_;
}

void BackgroundBlurPass::Render(engine::FrameContext& context) {
    const Area shown = ShownArea(context.scene, context.width, context.height);
    if (shown.Empty()) {
        return;
    }
    const int downsample = std::max(settings_.downsample, 1);
    const int passes = std::max(settings_.passes, 0);
    const engine::gl::RenderTarget::Format format{std::max(context.width / downsample, 1),
                                                  std::max(context.height / downsample, 1), 0,
                                                  false};
    // Only the texels the panels show are blurred, with the margin the passes reach out over:
    // each pass reads its source half a texel further out than the last, plus the bilinear
    // texel, and the downsampling reads a little past its block.
    int reach = 2;
    for (int pass = 0; pass < passes; ++pass) {
        reach += pass + 2;
    }
    const float scale = 1.0f / static_cast<float>(downsample);
    const int x0 = std::max(static_cast<int>(std::floor(shown.x0 * scale)) - reach, 0);
    const int y0 = std::max(static_cast<int>(std::floor(shown.y0 * scale)) - reach, 0);
    const int x1 = std::min(static_cast<int>(std::ceil(shown.x1 * scale)) + reach, format.width);
    const int y1 = std::min(static_cast<int>(std::ceil(shown.y1 * scale)) + reach, format.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, x1 - x0, y1 - y0);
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

    glDisable(GL_SCISSOR_TEST);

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
