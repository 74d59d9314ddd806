/*
 * Describes the text, mesh, image, video and raw image components to the registry under fixed
 * names, with the fields that can be read from one component and written to another. A field is
 * given either as a getter with its setter, so that writing it runs the component's own logic, or
 * as a plain data member. The mesh renderer's material is the exception: its getter is a local
 * function that decides between sharing and duplicating.
 */
#include "Engine/Render/RenderComponents.h"

#include <memory>

#include "Engine/Data/Registration.h"
#include "Engine/Render/MaterialCodec.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/VideoPlayer.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/TextLabel.h"

namespace rollover::engine {

ROLLOVER_ENUM_NAMES(HorizontalAlignment, LEFT, CENTER, RIGHT)
ROLLOVER_ENUM_NAMES(VerticalAlignment, TOP, MIDDLE, BOTTOM)
ROLLOVER_ENUM_NAMES(Icon, NONE, PLAY, UNDO, REDO, RESTART, BOOK, GEAR, BACK, SPEAKER, ARROW, HINT,
                    CHECK, STAR, LOCK)

namespace {

// What a copy of the renderer starts from: the authored material, shared; but a renderer with
// its own instance hands the copy a private duplicate, so the two never change each other.
std::shared_ptr<Material> MaterialForCopy(const MeshRenderer& renderer) {
    const std::shared_ptr<Material>& material = renderer.sharedMaterial();
    // Both tests are needed: the flag says the instance is private, and the pointer must be set
    // before it is dereferenced for the copy.
    if (renderer.HasOwnMaterial() && material) {
        return std::make_shared<Material>(*material);
    }
    return material;
}

}  // namespace

void RegisterRenderComponents() {
    Register<TextLabel>("TextLabel")
        .Field("text", &TextLabel::text, &TextLabel::SetText)
        .Field("color", &TextLabel::color, &TextLabel::SetColor)
        .Field("font", &TextLabel::font)
        .Field("fontSize", &TextLabel::fontSize)
        .Field("minFontSize", &TextLabel::minFontSize)
        .Field("horizontalAlignment", &TextLabel::horizontalAlignment)
        .Field("verticalAlignment", &TextLabel::verticalAlignment)
        .Field("wrap", &TextLabel::wrap)
        .Field("lineSpacing", &TextLabel::lineSpacing)
        .Field("balanceLines", &TextLabel::balanceLines);
    // Writing goes through SetSharedMaterial, which drops any own instance, so the copy counts
    // even a private duplicate as its shared material, and its first material() call copies once
    // more.
    Register<MeshRenderer>("MeshRenderer")
        .Field("mesh", &MeshRenderer::mesh, &MeshRenderer::SetMesh)
        .Field("material", &MaterialForCopy, &MeshRenderer::SetSharedMaterial);
    Register<Image>("Image")
        .Field("color", &Image::color, &Image::SetColor)
        .Field("cornerRadius", &Image::cornerRadius)
        .Field("shadowSoftness", &Image::shadowSoftness)
        .Field("shadowOffset", &Image::shadowOffset)
        .Field("ringWidth", &Image::ringWidth)
        .Field("ringColor", &Image::ringColor)
        .Field("shadowColor", &Image::shadowColor)
        .Field("icon", &Image::icon)
        .Field("strokeWidth", &Image::strokeWidth)
        .Field("backdrop", &Image::backdrop)
        .Field("backdropTint", &Image::backdropTint);
    // The renderer uses targetTexture as the name of the target it draws the clip into, and width
    // and height as that target's size in pixels.
    Register<VideoPlayer>("VideoPlayer")
        .Field("targetTexture", &VideoPlayer::targetTexture)
        .Field("width", &VideoPlayer::width)
        .Field("height", &VideoPlayer::height)
        .Field("loopPause", &VideoPlayer::loopPause);
    Register<RawImage>("RawImage")
        .Field("color", &RawImage::color, &RawImage::SetColor)
        .Field("texture", &RawImage::texture, &RawImage::SetTexture);
}

}  // namespace rollover::engine
