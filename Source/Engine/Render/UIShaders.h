#pragma once

// GLSL ES 3.00 sources of the user-interface program (the version line is added when
// compiling). Every UI element is a quad in screen pixels whose fragment shader draws its shape
// from a distance, so edges are smooth at any size:
//   mode 0: a rounded rectangle (params: half size, corner radius, shadow softness);
//   mode 1: a glyph of the SDF atlas (extra: screen pixels per field unit, the edge value);
//   mode 2: an icon: the union of its stroke segments with round caps, read from the segment
//           table (params: the icon's row and segment count, half the stroke width), so that
//           every pixel is covered once and a translucent icon has no darker joints;
//   mode 3: a texture as it is (a render target shown by a raw image);
//   mode 4: a rounded panel showing the texture behind it at its place on screen, tinted
//           (params as mode 0, extra.y: tint strength).
// `local` is the fragment's place in the element's own units and extra.x the screen pixels
// per such unit, so that anti-aliasing spans one screen pixel.
namespace rollover::engine::shaders {

inline constexpr const char* kUIVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aParams;
layout(location = 4) in vec2 aExtra;
layout(location = 5) in vec4 aColor;
layout(location = 6) in float aMode;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
out vec4 vParams;
out vec2 vExtra;
out vec4 vColor;
flat out int vMode;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vParams = aParams;
    vExtra = aExtra;
    vColor = aColor;
    vMode = int(aMode + 0.5);
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUIFragment = R"(
precision highp float;
in vec2 vUv;
in vec2 vLocal;
in vec4 vParams;
in vec2 vExtra;
in vec4 vColor;
flat in int vMode;
uniform sampler2D uTexture;
uniform highp sampler2D uSegments;
uniform vec2 uScreen;
out vec4 outColor;

float RoundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

void main() {
    vec3 rgb = vColor.rgb;
    float alpha = 1.0;
    if (vMode == 0) {
        float d = RoundedBox(vLocal, vParams.xy, vParams.z);
        alpha = vParams.w > 0.0 ? 1.0 - smoothstep(-vParams.w, vParams.w, d)
                                : clamp(0.5 - d * vExtra.x, 0.0, 1.0);
    } else if (vMode == 1) {
        // In atlas pixels: the atlas may grow taller after a glyph's corners are made.
        float field = texture(uTexture, vUv / vec2(textureSize(uTexture, 0))).r;
        alpha = clamp((field - vExtra.y) * vExtra.x + 0.5, 0.0, 1.0);
    } else if (vMode == 2) {
        int row = int(vParams.x + 0.5);
        int count = int(vParams.y + 0.5);
        float nearest = 1e6;
        for (int i = 0; i < 64; ++i) {
            if (i >= count) break;
            vec4 segment = texelFetch(uSegments, ivec2(i, row), 0);
            vec2 pa = vLocal - segment.xy;
            vec2 ba = segment.zw - segment.xy;
            float h = clamp(dot(pa, ba) / max(dot(ba, ba), 1e-8), 0.0, 1.0);
            nearest = min(nearest, length(pa - ba * h));
        }
        alpha = clamp(0.5 - (nearest - vParams.z) * vExtra.x, 0.0, 1.0);
    } else if (vMode == 3) {
        vec4 texel = texture(uTexture, vUv);
        rgb *= texel.rgb;
        alpha = texel.a;
    } else {
        float d = RoundedBox(vLocal, vParams.xy, vParams.z);
        alpha = clamp(0.5 - d * vExtra.x, 0.0, 1.0);
        vec3 behind = texture(uTexture, gl_FragCoord.xy / uScreen).rgb;
        rgb = mix(behind, vColor.rgb, vExtra.y);
    }
    outColor = vec4(rgb, alpha * vColor.a);
}
)";

}  // namespace rollover::engine::shaders
