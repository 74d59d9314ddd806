#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Render/Device/RenderTarget.h"

namespace rollover::engine {
class Renderer;
class Scene;
}  // namespace rollover::engine

namespace rollover::headless {

// A picture read back from the GPU: RGBA, 8 bits a channel, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // The pixel in column x, row y counted from the top; (r, g, b, a).
    const std::uint8_t* At(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)) *
                     4];
    }

    // Writes a PNG; false with the reason in `problem` when it cannot.
    bool WritePng(const std::filesystem::path& file, std::string& problem) const;
};

// Renders frames into an offscreen target of a fixed size and reads them back. Needs a current
// GL context (OffscreenContext).
class Capture {
public:
    Capture(int width, int height);

    int width() const { return target_.width(); }
    int height() const { return target_.height(); }

    Picture Render(engine::Renderer& renderer, engine::Scene& scene);

private:
    engine::gl::RenderTarget target_;
};

}  // namespace rollover::headless
