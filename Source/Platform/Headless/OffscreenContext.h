#pragma once

#include <memory>
#include <optional>
#include <string>

namespace rollover::headless {

// An OpenGL ES 3 context with no window and no display: EGL on Mesa's surfaceless platform
// (llvmpipe when there is no GPU). It is current from creation on, with no default
// framebuffer: draw into framebuffer objects. One per thread at a time.
class OffscreenContext {
public:
    // The context, or none with the reason in `problem` (no EGL, no surfaceless platform,
    // no ES 3 config).
    static std::unique_ptr<OffscreenContext> Create(std::string& problem);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // "OpenGL ES 3.2 Mesa ..." and the renderer's name.
    std::string Description() const;

private:
    OffscreenContext() = default;
    struct Handles;
    std::unique_ptr<Handles> handles_;
};

}  // namespace rollover::headless
