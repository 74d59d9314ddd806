#pragma once

#include "Engine/Render/Device/GlObject.h"

namespace rollover::engine::gl {

// Draws one triangle that covers the whole viewport, for passes that work per pixel (copies,
// blurs, the sky). It has no vertex data: the vertex shader builds the corners from
// gl_VertexID, as kVertexSource does, giving vUv from (0, 0) at the lower left to (1, 1).
class FullscreenTriangle {
public:
    static constexpr const char* kVertexSource =
        "out vec2 vUv;\n"
        "void main() {\n"
        "    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));\n"
        "    vUv = corner;\n"
        "    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);\n"
        "}\n";

    // With the caller's program in use.
    void Draw() const {
        glBindVertexArray(vertexArray_.id());
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
    }

private:
    VertexArray vertexArray_;
};

}  // namespace rollover::engine::gl
