/*
 * Builds offscreen framebuffers and copies their colour from one to another. The constructor
 * settles the format, attaches colour and optional depth storage, and throws if the result is
 * incomplete. After that a target is bound for drawing and, when a pass needs its colour
 * elsewhere, resolved into another target. Construction and resolving both end with the default
 * framebuffer bound, so a target must be bound again before drawing into it.
 */
#include "Engine/Render/Device/RenderTarget.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace rollover::engine::gl {
namespace {

// Whether a framebuffer is complete depends on the formats of its attachments, not on their
// size, and asking waits for the driver to finish (on the web, for the GPU process): once a
// target of a kind was found complete, the others of that kind are not asked about.
struct TargetKind {
    // The count after clamping, so requests for 8 and 16 samples share one entry where the context
    // grants 8.
    int samples;
    bool depth;
    bool operator==(const TargetKind&) const = default;
};

std::vector<TargetKind>& CompleteKinds() {
    static std::vector<TargetKind> kinds;
    return kinds;
}

// Asks about whichever framebuffer is bound, so the target's own must be bound with its
// attachments in place. Only success is remembered; a kind that failed is asked about again.
GLenum FramebufferStatus(const TargetKind& kind) {
    std::vector<TargetKind>& complete = CompleteKinds();
    if (std::find(complete.begin(), complete.end(), kind) != complete.end()) {
        return GL_FRAMEBUFFER_COMPLETE;
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        complete.push_back(kind);
    }
    return status;
}

}  // namespace

int RenderTarget::MaxSamples() {
    GLint samples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    return std::max(samples, 1);
}

// The request is kept beside the adjusted format because Serves compares against it: with 16 asked
// and 8 granted, comparing the granted format would make owners recreate the target each time.
RenderTarget::RenderTarget(const Format& format) : requested_(format), format_(format) {
    format_.width = std::max(format.width, 1);
    format_.height = std::max(format.height, 1);
    // A request for 1 becomes 0, so both spellings of single-sampled give the same storage and the
    // same TargetKind.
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
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Clamping keeps linear filtering at the border from blending in texels of the opposite
        // edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               colorTexture_->id(), 0);
    }
    if (format_.depth) {
        depthBuffer_.emplace();
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_->id());
        // With 0 samples this call allocates ordinary single-sampled storage, so it serves both
        // cases. Colour and depth must have equal sample counts or the framebuffer is incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, format_.samples, GL_DEPTH_COMPONENT24,
                                         format_.width, format_.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  depthBuffer_->id());
    }
    const GLenum status = FramebufferStatus({format_.samples, format_.depth});
    // Unbound before the check, so that a throw does not leave the failed framebuffer bound; the
    // members already built delete their GL objects.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("render target " + std::to_string(format_.width) + "x" +
                                 std::to_string(format_.height) + " is incomplete (status " +
                                 std::to_string(status) + ")");
    }
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
    // Binding another framebuffer does not bring the old viewport back; whoever draws next
    // elsewhere sets its own.
    glViewport(0, 0, format_.width, format_.height);
}

void RenderTarget::ResolveInto(const RenderTarget& target) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer());
    // OpenGL ES resolves multisampled colour only between equal rectangles of matching formats;
    // the format matches because every target is RGBA8. Depth is not copied.
    glBlitFramebuffer(0, 0, format_.width, format_.height, 0, 0, target.width(), target.height(),
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace rollover::engine::gl
