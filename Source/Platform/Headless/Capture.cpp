/*
 * Draws a scene into an offscreen framebuffer, reads the pixels back into memory and can save them
 * as a PNG. Render turns the rows over on the way, so WritePng can hand the buffer on as it is.
 */
#include "Platform/Headless/Capture.h"

#include <stb/stb_image_write.h>

#include "Engine/Render/Renderer.h"

namespace rollover::headless {

bool Picture::WritePng(const std::filesystem::path& file, std::string& problem) const {
    if (width <= 0 || height <= 0) {
        problem = "an empty picture";
        return false;
    }
    // The last argument is the stride in bytes: rows follow each other without padding, four bytes
    // a pixel. A result of 0 means failure.
    if (stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        problem = "cannot write " + file.string();
        return false;
    }
    return true;
}

Capture::Capture(int width, int height) : target_({width, height, 0, false}) {}

Picture Capture::Render(engine::Renderer& renderer, engine::Scene& scene) {
    renderer.Render(scene, width(), height(), target_.framebuffer());
    Picture picture;
    picture.width = width();
    picture.height = height();
    const std::size_t rowBytes = static_cast<std::size_t>(width()) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height()));
    // Bound again so that the read does not depend on what the renderer left bound.
    glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer());
    // Rows must arrive unpadded to fit the buffer: at width 3 a row is 12 bytes, which an
    // alignment of 8 would stretch to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width(), height(), GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    picture.rgba.resize(bottomUp.size());
    for (int row = 0; row < height(); ++row) {
        // OpenGL returns the bottom row first. With a height of 4, row 0 is copied to row 3 and
        // row 3 to row 0.
        const auto from = bottomUp.begin() +
                          static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(row));
        std::copy(
            from, from + static_cast<std::ptrdiff_t>(rowBytes),
            picture.rgba.begin() + static_cast<std::ptrdiff_t>(
                                       rowBytes * static_cast<std::size_t>(height() - 1 - row)));
    }
    return picture;
}

}  // namespace rollover::headless
