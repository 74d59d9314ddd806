/*
 * Builds offscreen framebuffers with OpenGL, binds them and copies their colour. Construction
 * settles the format first, attaches colour and optional depth storage of that one size, then
 * checks the result before anyone can use the object. Bind leaves this framebuffer current, while
 * construction and ResolveInto end with framebuffer 0 bound, so a caller binds its target again
 * before it goes on drawing.
 */
#include "Engine/Render/Device/RenderTarget.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace rollover::engine::gl {

int RenderTarget::MaxSamples() {
    GLint samples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    return std::max(samples, 1);
}

RenderTarget::RenderTarget(const Format& format) : requested_(format), format_(format) {
    // A width of 0 or less becomes 1. With a limit of 4, a request for 8 samples becomes 4, and a
    // request for 1 becomes 0. requested_ keeps the values as they came, so Serves still matches
    // the same request.
    format_.width = std::max(format.width, 1);
    format_.height = std::max(format.height, 1);
    format_.samples = format.samples > 1 ? std::min(format.samples, MaxSamples()) : 0;

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
    if (multisampled()) {
        colorBuffer_.emplace();
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_->id());
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, format_.samples, GL_RGBA8, format_.width,
                                         format_.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  colorBuffer_->id());
    } else {
        colorTexture_.emplace();
        glBindTexture(GL_TEXTURE_2D, colorTexture_->id());
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, format_.width, format_.height);
        // The texture has one level, so the minifying filter must not ask for mipmaps.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               colorTexture_->id(), 0);
    }
    if (format_.depth) {
        depthBuffer_.emplace();
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_->id());
        // A sample count of 0 allocates ordinary storage, so this one call serves both kinds of
        // target.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, format_.samples, GL_DEPTH_COMPONENT24,
                                         format_.width, format_.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  depthBuffer_->id());
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // The status is taken while the framebuffer is still bound; unbinding before the throw keeps a
    // failed target from staying current.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("render target " + std::to_string(format_.width) + "x" +
                                 std::to_string(format_.height) + " is incomplete (status " +
                                 std::to_string(status) + ")");
    }
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
    glViewport(0, 0, format_.width, format_.height);
}

void RenderTarget::ResolveInto(const RenderTarget& target) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer());
    // Only colour is copied, not depth. GL demands equal rectangles when the source is
    // multisampled.
    glBlitFramebuffer(0, 0, format_.width, format_.height, 0, 0, target.width(), target.height(),
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace rollover::engine::gl
