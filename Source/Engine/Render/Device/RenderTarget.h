#pragma once

#include <optional>

#include "Engine/Render/Device/GlObject.h"

namespace rollover::engine::gl {

// An offscreen framebuffer of a fixed size: an RGBA8 colour buffer and, if asked for, a depth
// buffer. Single-sampled targets keep their colour in a texture that later passes can sample;
// multisampled ones keep it in a renderbuffer and are resolved into a single-sampled target.
class RenderTarget {
public:
    struct Format {
        int width = 1;
        int height = 1;
        int samples = 0;  // 0 or 1: single-sampled; clamped to what the context offers
        bool depth = true;
        friend bool operator==(const Format&, const Format&) = default;
    };

    explicit RenderTarget(const Format& format);

    // The largest sample count the current context offers for colour buffers.
    static int MaxSamples();

    // The format asked for, with the sample count the context granted.
    const Format& format() const { return format_; }
    int width() const { return format_.width; }
    int height() const { return format_.height; }
    bool multisampled() const { return format_.samples > 1; }
    // Whether this target was made for the given request (sizes, depth, samples before
    // clamping), so that owners recreate it only when the request changes.
    bool Serves(const Format& request) const { return request == requested_; }

    GLuint framebuffer() const { return framebuffer_.id(); }
    // The colour texture of a single-sampled target; 0 for a multisampled one.
    GLuint colorTexture() const { return colorTexture_ ? colorTexture_->id() : 0; }

    // Binds the framebuffer for drawing and reading and sets the viewport to the whole target.
    void Bind() const;
    // Copies (and, from a multisampled target, resolves) the colour into `target`, which must
    // have the same size.
    void ResolveInto(const RenderTarget& target) const;

private:
    Format requested_;
    Format format_;
    Framebuffer framebuffer_;
    std::optional<Texture> colorTexture_;
    std::optional<Renderbuffer> colorBuffer_;
    std::optional<Renderbuffer> depthBuffer_;
};

}  // namespace rollover::engine::gl
