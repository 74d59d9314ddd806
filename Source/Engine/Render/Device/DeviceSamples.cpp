/*
 * Chooses a multisample count for the current device. A valid request in the environment wins;
 * otherwise the renderer's name is searched for known software rasterisers, which get no
 * multisampling, while any other name gets the GPU count. In a browser the name comes from the
 * debug extension first and from GL_RENDERER when that fails.
 */
#include "Engine/Render/Device/DeviceSamples.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>

#include "Engine/Render/Device/Gl.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The JavaScript below would be mangled by the C++ formatter.
// clang-format off

// The unmasked renderer of the current WebGL context, copied into `buffer` of `size` bytes with
// its terminating NUL; its length, or -1 when the browser does not tell it.
EM_JS(int, rollover_unmasked_renderer, (char* buffer, int size), {
    const gl = typeof GLctx !== 'undefined' ? GLctx : null;
    const info = gl ? gl.getExtension('WEBGL_debug_renderer_info') : null;
    const name = info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : null;
    if (typeof name !== 'string') {
        return -1;
    }
    stringToUTF8(name, buffer, size);
    return lengthBytesUTF8(name);
});
// clang-format on
#endif

namespace rollover::engine::gl {
namespace {

constexpr int kGpuSamples = 4;
constexpr int kSoftwareSamples = 0;
// Limits only what the environment may ask for.
constexpr int kMostSamples = 16;

// Tries each start position in turn and leaves the inner loop at the first differing character. An
// empty part matches any text.
bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    if (part.size() > text.size()) {
        return false;
    }
    for (std::size_t at = 0; at + part.size() <= text.size(); ++at) {
        bool same = true;
        for (std::size_t i = 0; i < part.size() && same; ++i) {
            // The casts matter: std::tolower is undefined for negative values other than EOF,
            // which a plain char above 127 can be.
            same = std::tolower(static_cast<unsigned char>(text[at + i])) ==
                   std::tolower(static_cast<unsigned char>(part[i]));
        }
        if (same) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool IsSoftwareRenderer(std::string_view renderer) {
    constexpr std::array<std::string_view, 6> kSoftware = {
        "llvmpipe", "softpipe", "swiftshader", "swrast", "software", "microsoft basic render"};
    for (const std::string_view name : kSoftware) {
        if (ContainsIgnoringCase(renderer, name)) {
            return true;
        }
    }
    return false;
}

int SamplesForRenderer(std::string_view renderer) {
    return IsSoftwareRenderer(renderer) ? kSoftwareSamples : kGpuSamples;
}

std::optional<int> SamplesFromEnvironment() {
    const char* asked = std::getenv("ROLLOVER_SAMPLES");
    if (asked == nullptr) {
        return std::nullopt;
    }
    const std::string_view text(asked);
    int samples = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), samples);
    // The whole text must be the number: "4x" parses as 4 but stops before the x, and "17" is
    // above the limit, so both count as no request.
    if (error != std::errc() || end != text.data() + text.size() || samples < 0 ||
        samples > kMostSamples) {
        return std::nullopt;
    }
    return samples;
}

std::string CurrentRendererName() {
#ifdef __EMSCRIPTEN__
    std::array<char, 256> unmasked{};
    // A name too long for the buffer still returns its full length and is used cut short, with its
    // NUL in place.
    if (rollover_unmasked_renderer(unmasked.data(), static_cast<int>(unmasked.size())) >= 0) {
        return unmasked.data();
    }
#endif
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // GL may return null, from which a std::string must not be built.
    return name ? name : "";
}

int SamplesForCurrentDevice() {
    // The argument of value_or is evaluated first, so the renderer is queried even when the
    // environment decides.
    return SamplesFromEnvironment().value_or(SamplesForRenderer(CurrentRendererName()));
}

}  // namespace rollover::engine::gl
