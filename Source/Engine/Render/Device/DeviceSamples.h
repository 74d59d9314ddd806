#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rollover::engine::gl {

// How much multisampling the device the game runs on is worth. A software rasteriser (Mesa's
// llvmpipe and softpipe, SwiftShader, Microsoft's WARP) is bound by the pixels it fills: 2x or
// 4x there costs about as much as the rest of the frame, so it gets none; a GPU gets 4x.

// Whether a renderer string (GL_RENDERER, or a browser's unmasked renderer) names one.
bool IsSoftwareRenderer(std::string_view renderer);
int SamplesForRenderer(std::string_view renderer);

// What ROLLOVER_SAMPLES in the environment asks for (0 to 16), for tests and measurements;
// none when it is unset or not such a number.
std::optional<int> SamplesFromEnvironment();

// The renderer string of the current context: in a browser, the unmasked one where the browser
// tells it, otherwise what it gives for GL_RENDERER.
std::string CurrentRendererName();

// The samples for the current context: the environment's, else the device's.
int SamplesForCurrentDevice();

}  // namespace rollover::engine::gl
