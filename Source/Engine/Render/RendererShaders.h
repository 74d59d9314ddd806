#pragma once

// GLSL ES 3.00 sources of the renderer's programs (the version line is added when compiling).
namespace rollover::engine::shaders {

// The sky: a vertical blend of two colours over the whole frame, dithered against banding.
inline constexpr const char* kSkyFragment = R"(
in vec2 vUv;
uniform vec4 uBottom;
uniform vec4 uTop;
out vec4 outColor;
void main() {
    float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    vec3 color = mix(uBottom.rgb, uTop.rgb, vUv.y) + (noise - 0.5) / 255.0;
    outColor = vec4(color, 1.0);
}
)";

// Copies a texture to the bound target.
inline constexpr const char* kCopyFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
out vec4 outColor;
void main() {
    outColor = texture(uSource, vUv);
}
)";

// Every mesh: per-instance model matrix and colour.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aSurface;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
out vec3 vViewPosition;
out vec3 vViewNormal;
out vec2 vSurface;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 view = uView * model * vec4(aPosition, 1.0);
    vViewPosition = view.xyz;
    vViewNormal = mat3(uView) * (mat3(model) * aNormal);
    vSurface = aSurface;
    vColor = aColor;
    gl_Position = uProjection * view;
}
)";

// Lit surfaces (mode 0), additive light (mode 1) and contact shadows (mode 2). Light is set
// in view space, so the cube is lit alike from whichever side it is seen: a key light from
// above and in front, a soft fill from the other side, a sky-coloured ambient and a rim.
inline constexpr const char* kMeshFragment = R"(
in vec3 vViewPosition;
in vec3 vViewNormal;
in vec2 vSurface;
in vec4 vColor;
uniform int uMode;
uniform int uMarking;
uniform int uGrip;
uniform float uGloss;
uniform float uGlow;
uniform vec3 uAmbientTop;
uniform vec3 uAmbientBottom;
uniform vec3 uKeyDirection;
uniform vec3 uFillDirection;
out vec4 outColor;

float Band(float distance, float halfWidth) {
    float w = fwidth(distance) + 0.004;
    return 1.0 - smoothstep(halfWidth - w, halfWidth + w, abs(distance));
}
float SegmentDistance(vec2 p, vec2 a, vec2 b) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h);
}

// x: brightness factor, y: added gloss, z: lift (fakes a raised or sunken marking's edge).
vec3 Marking(vec2 uv) {
    vec2 c = uv - 0.5;
    float edge = max(abs(c.x), abs(c.y));
    if (uMarking == 1) {  // chevron pointing along local -x
        float d = (c.x + 0.14) - 0.85 * abs(c.y);
        float inside = Band(d, 0.09) * step(abs(c.y), 0.31);
        float shade = Band(d - 0.12, 0.035) * step(abs(c.y), 0.31);
        return vec3(1.0 + 0.6 * inside - 0.4 * shade * (1.0 - inside), 0.25 * inside, inside);
    }
    if (uMarking == 2) {  // glossy, with a soft diagonal highlight stripe
        float stripe = Band(c.x + c.y + 0.12, 0.07) + 0.6 * Band(c.x + c.y - 0.1, 0.025);
        return vec3(1.0 + 0.55 * stripe, 0.8, 0.0);
    }
    if (uMarking == 3) {  // cracked, with a lighter rim
        float d = SegmentDistance(c, vec2(-0.32, -0.05), vec2(-0.08, 0.02));
        d = min(d, SegmentDistance(c, vec2(-0.08, 0.02), vec2(0.05, -0.2)));
        d = min(d, SegmentDistance(c, vec2(-0.08, 0.02), vec2(0.12, 0.18)));
        d = min(d, SegmentDistance(c, vec2(0.12, 0.18), vec2(0.33, 0.12)));
        d = min(d, SegmentDistance(c, vec2(0.12, 0.18), vec2(0.08, 0.34)));
        d = min(d, SegmentDistance(c, vec2(0.05, -0.2), vec2(0.26, -0.3)));
        float crack = Band(d, 0.014);
        float rim = smoothstep(0.36, 0.42, edge);
        return vec3((1.0 - 0.6 * crack) * (1.0 + 0.3 * rim), 0.0, -crack);
    }
    if (uMarking == 4) {  // a ring with a bright centre
        float r = length(c);
        float ring = Band(r - 0.28, 0.055);
        float dot_ = 1.0 - smoothstep(0.09, 0.11, r);
        return vec3(1.0 - 0.55 * ring - 0.3 * dot_, 0.3 * ring, ring);
    }
    if (uMarking == 5) {  // a grid of small studs
        vec2 cell = fract(uv * 4.0) - 0.5;
        float stud = (1.0 - smoothstep(0.16, 0.2, length(cell))) * step(edge, 0.42);
        return vec3(1.0 - 0.3 * stud, 0.1 * stud, stud);
    }
    return vec3(1.0, 0.0, 0.0);
}

// Ridges across two opposite edges of the top, as on something meant to be picked up.
float Grip(vec2 uv) {
    vec2 c = uv - 0.5;
    float across = abs(c.x);
    float ridges = step(0.34, across) * step(across, 0.44) * step(abs(c.y), 0.3);
    float groove = 1.0 - smoothstep(0.25, 0.3, abs(fract(c.y * 10.0 + 0.5) - 0.5) * 2.0);
    return ridges * groove;
}

void main() {
    if (uMode == 2) {
        float r = length(vSurface - 0.5) * 2.0;
        float blot = 1.0 - smoothstep(0.15, 1.0, r);
        outColor = vec4(0.0, 0.0, 0.0, vColor.a * blot * blot);
        return;
    }
    vec3 n = normalize(vViewNormal);
    if (!gl_FrontFacing) {
        n = -n;
    }
    vec3 toEye = normalize(-vViewPosition);
    if (uMode == 1) {
        float rise = vSurface.y < 0.0 ? 0.0 : vSurface.y;
        float fade = (1.0 - rise) * (1.0 - rise) * (0.35 + 0.65 * abs(dot(n, toEye)));
        outColor = vec4(vColor.rgb * vColor.a * fade * 0.5, 1.0);
        return;
    }
    vec3 marking = vSurface.x >= 0.0 ? Marking(vSurface) : vec3(1.0, 0.0, 0.0);
    if (uGrip == 1 && vSurface.x >= 0.0) {
        marking.x *= 1.0 - 0.5 * Grip(vSurface);
    }
    vec3 base = vColor.rgb * marking.x;
    float gloss = clamp(uGloss + marking.y, 0.0, 1.0);

    float key = max(dot(n, uKeyDirection), 0.0);
    float fill = max(dot(n, uFillDirection), 0.0);
    vec3 ambient = mix(uAmbientBottom, uAmbientTop, n.y * 0.5 + 0.5);
    vec3 halfway = normalize(uKeyDirection + toEye);
    float specular = pow(max(dot(n, halfway), 0.0), mix(16.0, 90.0, gloss)) * (0.08 + gloss);
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.25;

    vec3 lit = base * (ambient + key * vec3(0.86, 0.84, 0.79) + fill * vec3(0.2, 0.21, 0.24))
             + specular + rim * mix(uAmbientTop, vec3(1.0), 0.5);
    // A soft shoulder instead of clipping, so that white pieces in full light keep their form.
    vec3 over = max(lit - 0.8, 0.0);
    lit = min(lit, 0.8) + over / (1.0 + over * 5.0);
    vec3 color = mix(lit, base, uGlow);
    outColor = vec4(color, vColor.a);
}
)";

}  // namespace rollover::engine::shaders
