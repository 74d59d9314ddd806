/*
 * Draws the user interface over the frame as textured quads in a single vertex format, with a mode
 * per quad telling the shader how to fill it. Render lays out each active root that has a
 * CanvasScaler, then walks its objects parent first; the Collect methods turn images, raw images
 * and labels into quads, and Emit appends these to a shared vertex list and groups neighbours with
 * the same texture into batches. Placing glyphs can change a font's atlas on the CPU, so the
 * atlases are uploaded after collecting and before Draw. Quads keep the order they were emitted
 * in, which is what puts later objects on top.
 */
#include "Engine/Render/UIPass.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "Engine/Input/Screen.h"
#include "Engine/Render/UIShaders.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Text/FontLibrary.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/Icon.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/TextLabel.h"

namespace rollover::engine {

// One corner of a quad. The meaning of `params` and `extra` depends on `mode`: boxes carry half
// sizes, radius and softness, icons carry table row, segment count and half stroke width, and
// glyphs use only `extra`. The constructor describes this layout to GL field by field, so a change
// here needs the matching attribute there.
struct UIPass::Vertex {
    float position[2];
    float uv[2];
    float local[2];
    float params[4];
    float extra[2];
    std::uint8_t color[4];
    float mode;
};

namespace {

// The value travels to the shader in Vertex::mode as a float, so these numbers are shared with the
// shader source and can't be renumbered here alone.
enum Mode : int { kRoundedBox = 0, kGlyph = 1, kIcon = 2, kTexture = 3, kBackdrop = 4 };

// A glyph's field takes about a millisecond to render: a few a frame keep frames smooth and
// have the usual characters ready within a second or two of the start.
constexpr int kGlyphsPreparedPerFrame = 4;

// How one UI object's own frame lands on the screen.
struct Placement {
    // Held by reference, so a Placement must not outlive the object it was made from.
    const Transform& transform;
    float pixelsPerUnit;

    // Measures how long one local unit along x becomes once transformed, so rotation doesn't
    // matter. Scale along y is not looked at. The floor of 1e-6 keeps the divisions by this value
    // finite for an object scaled to zero.
    explicit Placement(const Transform& t)
        : transform(t),
          pixelsPerUnit(std::max(
              (t.TransformPoint({1, 0, 0}) - t.TransformPoint({0, 0, 0})).Length(), 1e-6f)) {}
    // World x and y are taken directly as frame pixels; depth is dropped, since order alone
    // decides what covers what.
    Float2 OnScreen(Float2 local) const {
        const Float3 world = transform.TransformPoint({local.x, local.y, 0.0f});
        return {world.x, world.y};
    }
};

void SetColor(UIPass::Vertex& vertex, const Color32& color) {
    vertex.color[0] = color.r;
    vertex.color[1] = color.g;
    vertex.color[2] = color.b;
    vertex.color[3] = color.a;
}

// The four corners (lower left, upper left, upper right, lower right) of an axis-aligned area
// of the object's frame, with `local` measured from `origin`.
void Corners(UIPass::Vertex (&corners)[4], const Placement& placement, const Rect& area,
             Float2 origin, Mode mode, const Color32& color) {
    // Draw's index pattern (0, 1, 2, 0, 2, 3) relies on this going round the quad; swapping two
    // corners would fold it.
    const Float2 points[4] = {
        {area.x, area.y}, {area.x, area.yMax()}, {area.xMax(), area.yMax()}, {area.xMax(), area.y}};
    for (int i = 0; i < 4; ++i) {
        UIPass::Vertex& vertex = corners[i];
        // Callers reuse one array for several quads, so this wipes the uv, params and extra left
        // by the previous one.
        vertex = {};
        const Float2 screen = placement.OnScreen(points[i]);
        vertex.position[0] = screen.x;
        vertex.position[1] = screen.y;
        // Stays in the object's own units and is not clamped to the shape, so a grown area gives
        // distances beyond its edge.
        vertex.local[0] = points[i].x - origin.x;
        vertex.local[1] = points[i].y - origin.y;
        vertex.extra[0] = placement.pixelsPerUnit;
        vertex.mode = static_cast<float>(mode);
        SetColor(vertex, color);
    }
}

// All four corners get the same values, so interpolation across the quad leaves them constant.
void SetParams(UIPass::Vertex (&corners)[4], float a, float b, float c, float d) {
    for (UIPass::Vertex& vertex : corners) {
        vertex.params[0] = a;
        vertex.params[1] = b;
        vertex.params[2] = c;
        vertex.params[3] = d;
    }
}

// Moves every side outwards, so a 100 by 40 rectangle grown by 3 becomes 106 by 46 around the same
// centre.
Rect Grown(const Rect& rect, float by) {
    return {rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by};
}

}  // namespace

UIPass::UIPass() : program_("ui", shaders::kUIVertex, shaders::kUIFragment) {
    // The vertex array records the attribute layout together with the vertex buffer bound while it
    // is set, so Draw only has to bind the array again.
    glBindVertexArray(vertexArray_.id());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.id());
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    const auto attribute = [](GLuint index, GLint size, GLenum type, bool normalized,
                              std::size_t offset) {
        glEnableVertexAttribArray(index);
        // With a buffer bound, GL reads the pointer argument as a byte offset into that buffer.
        glVertexAttribPointer(index, size, type, normalized ? GL_TRUE : GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, GL_FLOAT, false, offsetof(Vertex, position));
    attribute(1, 2, GL_FLOAT, false, offsetof(Vertex, uv));
    attribute(2, 2, GL_FLOAT, false, offsetof(Vertex, local));
    attribute(3, 4, GL_FLOAT, false, offsetof(Vertex, params));
    attribute(4, 2, GL_FLOAT, false, offsetof(Vertex, extra));
    // Normalized: bytes 0 to 255 reach the shader as 0 to 1.
    attribute(5, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, color));
    attribute(6, 1, GL_FLOAT, false, offsetof(Vertex, mode));
    // The index buffer binding is part of the vertex array's state, so it must be made while the
    // array is still bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.id());
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    MakeIconSegments();
}

// The segment table: one row per icon, one texel (ax, ay, bx, by) per segment of its strokes.
void UIPass::MakeIconSegments() {
    constexpr std::size_t kRows = kIconCount;
    std::vector<std::vector<float>> rows(kRows);
    // Starts at one so that the texture has a valid width even if no icon has a segment.
    std::size_t widest = 1;
    for (std::size_t row = 0; row < kRows; ++row) {
        for (const IconStroke& stroke : IconStrokes(static_cast<Icon>(row))) {
            // A stroke of n points gives n - 1 segments; written as i + 1 < size so that an empty
            // stroke doesn't wrap below zero. Strokes of 3 and 2 points give 2 + 1 = 3 texels.
            for (std::size_t i = 0; i + 1 < stroke.points.size(); ++i) {
                rows[row].insert(rows[row].end(), {stroke.points[i].x, stroke.points[i].y,
                                                   stroke.points[i + 1].x, stroke.points[i + 1].y});
            }
        }
        iconSegmentCounts_[row] = static_cast<int>(rows[row].size() / 4);
        widest = std::max(widest, rows[row].size() / 4);
    }
    // Rows shorter than the widest are padded with zeros, which is why CollectImage sends the
    // segment count along with the row.
    std::vector<float> texels(widest * kRows * 4, 0.0f);
    for (std::size_t row = 0; row < kRows; ++row) {
        std::copy(rows[row].begin(), rows[row].end(),
                  texels.begin() + static_cast<std::ptrdiff_t>(row * widest * 4));
    }
    glBindTexture(GL_TEXTURE_2D, iconSegments_.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, static_cast<GLsizei>(widest),
                 static_cast<GLsizei>(kRows), 0, GL_RGBA, GL_FLOAT, texels.data());
    // Texels are coordinates, so blending neighbours would invent segments. The default minifying
    // filter also expects mipmaps, which this texture lacks.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
}

UIPass::~UIPass() = default;

// Joins a quad to the last batch only when the texture matches. Earlier batches are not searched,
// because adding to one would draw the quad beneath things emitted before it.
void UIPass::Emit(GLuint texture, const Vertex (&corners)[4]) {
    if (batches_.empty() || batches_.back().texture != texture) {
        // The first index is worked out before the vertices are added: 8 vertices already stored
        // are 2 quads, so the batch starts at index 12.
        batches_.push_back({texture, static_cast<int>(vertices_.size() / 4 * 6), 0});
    }
    vertices_.insert(vertices_.end(), std::begin(corners), std::end(corners));
    batches_.back().count += 6;
}

// Finds or makes the GL texture for a font. A new one gets only its sampling state here; being
// listed in atlases_ is what makes UploadAtlases fill it before the frame is drawn.
GLuint UIPass::AtlasTexture(const std::shared_ptr<const Font>& font) {
    if (const auto found = atlases_.find(font); found != atlases_.end()) {
        return found->second.texture.id();
    }
    UploadedAtlas& made = atlases_[font];
    glBindTexture(GL_TEXTURE_2D, made.texture.id());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return made.texture.id();
}

// Only the rows new glyphs took, unless the atlas grew.
void UIPass::UploadAtlases() {
    FontLibrary* library = FontLibrary::Current();
    if (library == nullptr) {
        return;
    }
    // Atlas rows are one byte per pixel with no padding. The default alignment of 4 would skew the
    // picture whenever the width isn't a multiple of 4; it is restored at the end for other
    // uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (auto& [font, uploaded] : atlases_) {
        const SdfAtlas& atlas = library->AtlasOf(*font);
        if (uploaded.height == atlas.height() && uploaded.uploaded == atlas.placedCount()) {
            continue;
        }
        glBindTexture(GL_TEXTURE_2D, uploaded.texture.id());
        // A texture image can't be resized in place, so a changed height means new storage and all
        // pixels again.
        if (uploaded.height != atlas.height()) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), atlas.height(), 0, GL_RED,
                         GL_UNSIGNED_BYTE, atlas.pixels());
        } else if (const AtlasRows rows = atlas.RowsPlacedSince(uploaded.uploaded); !rows.empty()) {
            // `bottom` is exclusive: with a width of 1024, rows 32 to 64 upload 32 rows starting
            // at byte 32768.
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.top, atlas.width(), rows.bottom - rows.top,
                            GL_RED, GL_UNSIGNED_BYTE,
                            atlas.pixels() + static_cast<std::ptrdiff_t>(rows.top) * atlas.width());
        }
        uploaded.height = atlas.height();
        uploaded.uploaded = atlas.placedCount();
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

// Emits from back to front: shadow, ring, then either the icon or the face. An image whose own
// colour is fully transparent emits none of them.
void UIPass::CollectImage(const GameObject& object, FrameContext& context) {
    const Image* image = object.GetComponent<Image>();
    const RectTransform* rectTransform = object.GetComponent<RectTransform>();
    if (image == nullptr || !image->enabled() || rectTransform == nullptr) {
        return;
    }
    const Rgba color = image->color();
    if (color.a <= 0.0f) {
        return;
    }
    const Placement placement(object.transform());
    const Rect rect = rectTransform->rect();
    const Float2 center = rect.center();
    const float halfW = rect.width * 0.5f;
    const float halfH = rect.height * 0.5f;
    // Limited to half the shorter side: a 100 by 40 image asking for 30 gets 20, which makes its
    // ends half circles.
    const float radius = std::clamp(image->cornerRadius, 0.0f, std::min(halfW, halfH));
    // One screen pixel in the object's units, such as 0.5 at 2 pixels per unit; the quad grows by
    // it to leave room for a smoothed edge.
    const float margin = 1.0f / placement.pixelsPerUnit;
    Vertex corners[4];

    // A rounded box around the rectangle, `spread` past it on every side, blurred by `softness`.
    const auto box = [&](Float2 boxCenter, float spread, float softness, const Rgba& boxColor) {
        const Rect area{boxCenter.x - halfW - spread, boxCenter.y - halfH - spread,
                        rect.width + 2.0f * spread, rect.height + 2.0f * spread};
        // The quad reaches past the box by twice the softness so the blur isn't cut off. The box's
        // alpha is multiplied by the image's, so a shadow of 0.4 on an image faded to 0.5 is drawn
        // at 0.2.
        Corners(corners, placement, Grown(area, 2.0f * softness), boxCenter, kRoundedBox,
                ToColor32(boxColor.WithAlpha(boxColor.a * color.a)));
        // These describe the box itself, not the grown quad. Adding the spread to the radius keeps
        // the corners concentric: radius 10 with a ring of 3 gives 13.
        SetParams(corners, halfW + spread, halfH + spread, radius + spread, softness);
        Emit(0, corners);
    };
    if (image->shadowSoftness > 0.0f) {
        box(center + image->shadowOffset, 0.0f, image->shadowSoftness, image->shadowColor);
    }
    if (image->HasRing() && image->ringWidth > 0.0f) {
        // The ring is a whole larger box; the face emitted later covers its middle.
        box(center, image->ringWidth, 1.0f / placement.pixelsPerUnit, image->ringColor);
    }

    if (image->icon != Icon::NONE) {
        // One quad over the icon's square, in icon units; the shader takes the nearest stroke.
        const float side = std::max(std::min(rect.width, rect.height), 1e-6f);
        const float halfWidth = image->strokeWidth * 0.5f;
        const Rect square{center.x - side * 0.5f, center.y - side * 0.5f, side, side};
        // The stroke's half width is in icon units, hence the factor `side`: a stroke of 0.1 on a
        // side of 50 grows the square by (0.05 + 0.02) * 50 = 3.5 units, plus a pixel.
        Corners(corners, placement, Grown(square, (halfWidth + 0.02f) * side + margin), center,
                kIcon, ToColor32(color));
        const auto row = static_cast<float>(image->icon);
        const auto count =
            static_cast<float>(iconSegmentCounts_[static_cast<std::size_t>(image->icon)]);
        SetParams(corners, row, count, halfWidth, 0.0f);
        // Converts to icon units, where the square spans -0.5 to 0.5. The pixel scale is converted
        // to match: a side of 40 at 2 pixels per unit is 80 pixels per icon unit.
        for (Vertex& vertex : corners) {
            vertex.local[0] /= side;
            vertex.local[1] /= side;
            vertex.extra[0] = placement.pixelsPerUnit * side;
        }
        // Segments are read from their own texture unit, so icons need no batch texture and can
        // share a batch with plain boxes.
        Emit(0, corners);
        return;
    }

    GLuint backdrop = 0;
    if (!image->backdrop.empty()) {
        // If no target has this name, `backdrop` stays 0 and the image falls back to a plain
        // rounded box.
        if (const gl::RenderTarget* target = context.targets.Find(image->backdrop)) {
            backdrop = target->colorTexture();
        }
    }
    Corners(corners, placement, Grown(rect, margin), center, backdrop ? kBackdrop : kRoundedBox,
            ToColor32(color));
    SetParams(corners, halfW, halfH, radius, 0.0f);
    if (backdrop) {
        for (Vertex& vertex : corners)
            vertex.extra[1] = image->backdropTint;
    }
    Emit(backdrop, corners);
}

void UIPass::CollectRawImage(const GameObject& object, FrameContext& context) {
    const RawImage* raw = object.GetComponent<RawImage>();
    const RectTransform* rectTransform = object.GetComponent<RectTransform>();
    if (raw == nullptr || !raw->enabled() || rectTransform == nullptr || raw->color().a <= 0.0f) {
        return;
    }
    const gl::RenderTarget* target = context.targets.Find(raw->texture());
    if (target == nullptr) {
        return;
    }
    const Placement placement(object.transform());
    const Rect rect = rectTransform->rect();
    Vertex corners[4];
    // Not grown by a margin, unlike the boxes: the uvs run from 0 to 1 exactly over the rectangle.
    Corners(corners, placement, rect, rect.center(), kTexture, ToColor32(raw->color()));
    const float uvs[4][2] = {
        {0, 0}, {0, 1}, {1, 1}, {1, 0}};  // render targets: row 0 at the bottom
    for (int i = 0; i < 4; ++i) {
        corners[i].uv[0] = uvs[i][0];
        corners[i].uv[1] = uvs[i][1];
    }
    Emit(target->colorTexture(), corners);
}

void UIPass::CollectLabel(const GameObject& object) {
    TextLabel* label = object.GetComponent<TextLabel>();
    if (label == nullptr || !label->enabled()) {
        return;
    }
    // Comes first because the font, size, characters and colours read below belong to the layout.
    label->UpdateLayoutIfChanged();
    const std::shared_ptr<const Font>& font = label->layoutFont();
    FontLibrary* library = FontLibrary::Current();
    if (!font || library == nullptr) {
        return;
    }
    const GLuint texture = AtlasTexture(font);
    SdfAtlas& atlas = library->AtlasOf(*font);
    const int placedBefore = atlas.placedCount();
    const SdfAtlasSettings& settings = atlas.settings();
    const Placement placement(object.transform());
    const float size = label->layoutFontSize();
    // The bracket is the em's size on screen over its size in the atlas, so the scale follows both
    // font size and canvas scale. At size 32, 2 pixels per unit and 64 pixels per em it is 1,
    // leaving 255 / distanceScale.
    const float fieldScale =
        255.0f / settings.distanceScale * (size * placement.pixelsPerUnit / settings.pixelsPerEm);
    // Brings the byte threshold to the 0 to 1 range in which an R8 texture is sampled.
    const float edge = static_cast<float>(settings.onEdge) / 255.0f;
    const std::vector<Color32>& colors = label->displayedColors();
    Vertex corners[4];
    for (const TextCharacterInfo& each : label->characters()) {
        const auto first = static_cast<std::size_t>(each.vertexIndex);
        // A negative index wraps to a huge value in `first`, so the sign is tested before the
        // range. The range test keeps the four colour reads inside the array.
        if (!each.visible || each.vertexIndex < 0 || first + 4 > colors.size()) {
            continue;
        }
        // A character nobody sees yet (a screen faded out, a letter not typed yet) needs no
        // glyph: the start renders only the glyphs on its screen.
        const auto clear = [](const Color32& color) { return color.a == 0; };
        if (std::all_of(colors.begin() + static_cast<std::ptrdiff_t>(first),
                        colors.begin() + static_cast<std::ptrdiff_t>(first + 4), clear)) {
            continue;
        }
        const AtlasGlyph* glyph = atlas.Place(each.glyph);
        if (glyph == nullptr) {
            continue;
        }
        // The glyph's box is in ems: an x0 of 0.05 at size 40 starts 2 units right of the
        // character's origin.
        const Rect area{each.origin.x + glyph->box.x0 * size, each.origin.y + glyph->box.y0 * size,
                        (glyph->box.x1 - glyph->box.x0) * size,
                        (glyph->box.y1 - glyph->box.y0) * size};
        Corners(corners, placement, area, {}, kGlyph, {});
        // Texture positions stay in atlas pixels rather than fractions, because the atlas may
        // still grow while later labels place glyphs.
        const auto u0 = static_cast<float>(glyph->x);
        const auto u1 = static_cast<float>(glyph->x + glyph->width);
        const auto vTop = static_cast<float>(glyph->y);
        const auto vBottom = static_cast<float>(glyph->y + glyph->height);
        // The atlas stores a glyph's top row first, so the lower corners take vBottom.
        const float uvs[4][2] = {{u0, vBottom}, {u0, vTop}, {u1, vTop}, {u1, vBottom}};
        for (int i = 0; i < 4; ++i) {
            corners[i].uv[0] = uvs[i][0];
            corners[i].uv[1] = uvs[i][1];
            // Replaces the pixel scale that Corners stored in `extra`.
            corners[i].extra[0] = fieldScale;
            corners[i].extra[1] = edge;
            // Each corner has its own colour, so a gradient across a character survives.
            SetColor(corners[i], colors[static_cast<std::size_t>(each.vertexIndex + i)]);
        }
        Emit(texture, corners);
    }
    // Added up over all labels; Render reads the total to decide whether this frame has room for
    // preparing more.
    glyphsPlacedThisFrame_ += atlas.placedCount() - placedBefore;
}

// Emits an object before its children, so children appear on top. An inactive object ends the walk
// for its whole subtree, and Render has checked the root, so activeSelf is enough here.
void UIPass::Collect(const GameObject& object, FrameContext& context) {
    if (!object.activeSelf()) {
        return;
    }
    CollectImage(object, context);
    CollectRawImage(object, context);
    CollectLabel(object);
    for (const Transform* child : object.transform().children()) {
        Collect(child->gameObject(), context);
    }
}

void UIPass::Render(FrameContext& context) {
    vertices_.clear();
    batches_.clear();
    glyphsPlacedThisFrame_ = 0;
    // The screen's safe area, when the frame is the screen's (a picture of another size has none).
    const Screen& screen = Screen::Current();
    const ScreenInsets insets = screen.width == context.width && screen.height == context.height
                                    ? screen.safeArea
                                    : ScreenInsets{};
    context.scene.ForEachRoot([this, &context, &insets](GameObject& root) {
        CanvasScaler* scaler = root.GetComponent<CanvasScaler>();
        if (scaler == nullptr || !root.activeInHierarchy()) {
            return;
        }
        // Must precede Collect, which reads the rectangles and transforms this layout settles.
        scaler->LayOut(context.width, context.height, insets);
        Collect(root, context);
    });
    // Runs once all roots are collected, so every glyph placed this frame is in its texture before
    // the draw. It also picks up glyphs prepared at the end of earlier frames.
    UploadAtlases();
    if (!vertices_.empty()) {
        Draw(context);
    }
    // A frame that rendered glyphs has done its share; the next ones prepare a few.
    if (glyphsPlacedThisFrame_ == 0) {
        if (FontLibrary* library = FontLibrary::Current()) {
            library->PrepareGlyphs(kGlyphsPreparedPerFrame);
        }
    }
}

void UIPass::Draw(FrameContext& context) {
    const int quads = static_cast<int>(vertices_.size() / 4);
    // Bound before the index upload, since the index buffer binding belongs to whichever vertex
    // array is bound.
    glBindVertexArray(vertexArray_.id());
    // Indices are the same for any set of quads, so they are rebuilt only when there are more
    // quads than ever before. Doubling keeps that rare: a capacity of 100 becomes 200 for 120
    // quads, but 500 for 500.
    if (quads > indexCapacity_) {
        indexCapacity_ = std::max(quads, indexCapacity_ * 2);
        std::vector<std::uint32_t> indices;
        indices.reserve(static_cast<std::size_t>(indexCapacity_) * 6);
        for (std::uint32_t q = 0; q < static_cast<std::uint32_t>(indexCapacity_); ++q) {
            // Quad 2 starts at vertex 8 and gets the triangles 8, 9, 10 and 8, 10, 11.
            const std::uint32_t v = q * 4;
            indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
        }
        gl::Upload(indexBuffer_, GL_ELEMENT_ARRAY_BUFFER, indices.data(),
                   static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)));
    }
    gl::Upload(vertexBuffer_, GL_ARRAY_BUFFER, vertices_.data(),
               static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), GL_STREAM_DRAW);

    program_.Use();
    program_.Set("uScreen", static_cast<float>(context.width), static_cast<float>(context.height));
    program_.Set("uTexture", 0);
    program_.Set("uSegments", 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, iconSegments_.id());
    glEnable(GL_BLEND);
    // Alpha uses a source factor of one so that coverage adds up properly: 0.5 over an opaque
    // pixel gives 0.5 + 0.5 = 1, where the colour's factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Back to unit 0, so that the binds in the loop don't replace the segment table on unit 1.
    glActiveTexture(GL_TEXTURE0);
    for (const Batch& batch : batches_) {
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        // The offset is in bytes: a batch starting at index 12 begins at byte 48.
        glDrawElements(GL_TRIANGLES, batch.count, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(batch.first) *
                                                     sizeof(std::uint32_t)));
        context.CountDraw();
    }
    // Unbinds both units and leaves unit 0 active, so later passes don't inherit these textures or
    // the blending.
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisable(GL_BLEND);
}

}  // namespace rollover::engine
