/*
 * Fills the framebuffer with a stepped vertical gradient made only of scissored clears, so it
 * needs a current GL context but no shader, buffer or texture.
 */
#include "Platform/Desktop/InterimSky.h"

#include <GLES3/gl3.h>

#include "Engine/Math/Rgba.h"
#include "Flow/BackgroundColorChanger.h"

namespace rollover::desktop {

void DrawInterimSky(engine::Float2 framebufferSize) {
    const auto width = static_cast<GLsizei>(framebufferSize.x);
    const auto height = static_cast<GLsizei>(framebufferSize.y);
    glViewport(0, 0, width, height);
    engine::Rgba bottom{0.2f, 0.2f, 0.25f, 1.0f};
    engine::Rgba top = bottom;
    // With no changer or no skybox both ends keep the same dark grey, which gives a flat fill.
    if (const BackgroundColorChanger* sky = BackgroundColorChanger::TryGet(); sky && sky->skybox) {
        bottom = sky->skybox->GetColor("_Color1").value_or(bottom);
        top = sky->skybox->GetColor("_Color2").value_or(top);
    }
    constexpr int kBands = 48;
    glEnable(GL_SCISSOR_TEST);
    for (int band = 0; band < kBands; ++band) {
        const float v = (static_cast<float>(band) + 0.5f) / kBands;
        // Both edges come from the full height, so neighbouring bands meet without gaps: at height
        // 100, band 0 is rows 0 and 1, band 1 rows 2 and 3.
        const GLint y0 = height * band / kBands;
        const GLint y1 = height * (band + 1) / kBands;
        glScissor(0, y0, width, y1 - y0);
        glClearColor(bottom.r + (top.r - bottom.r) * v, bottom.g + (top.g - bottom.g) * v,
                     bottom.b + (top.b - bottom.b) * v, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Left on, the scissor would confine later clears and draws to the top band.
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace rollover::desktop
