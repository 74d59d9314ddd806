#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Math/Matrix4.h"
#include "Engine/Render/Device/FullscreenTriangle.h"
#include "Engine/Render/Device/RenderTarget.h"
#include "Engine/Render/Device/ShaderProgram.h"
#include "Engine/Render/MeshCatalogue.h"

namespace rollover::engine {
class GameObject;
class Scene;
}  // namespace rollover::engine

namespace rollover::bench {

// The least a frame of the scene can cost on this device, to hold the game's renderer against
// in the same run: the same meshes, instanced by mesh, seen through the same camera over a
// plain vertical sky, into a target of the same samples that is then resolved. No shading
// beyond one light, no shadows, no blending, no passes, no UI. Make, use and destroy it with a
// GL context current.
class FloorFrame {
public:
    explicit FloorFrame(engine::MeshCatalogue catalogue);

    // Draws the scene's mesh renderers as they stand, `samples` as the renderer was granted.
    void Draw(const engine::Scene& scene, int width, int height, int samples);

private:
    // One mesh's geometry and this frame's model matrices of it.
    struct Mesh {
        explicit Mesh(const engine::MeshStyle& style);
        engine::gl::VertexArray vertexArray;
        engine::gl::Buffer vertices;
        engine::gl::Buffer indices;
        GLsizei indexCount = 0;
        std::vector<std::array<float, 16>> instances;
    };
    void Collect(const engine::GameObject& object, const engine::Matrix4& parentWorld);

    engine::MeshCatalogue catalogue_;
    engine::gl::FullscreenTriangle fullscreen_;
    engine::gl::ShaderProgram sky_;
    engine::gl::ShaderProgram boxes_;
    engine::gl::Buffer instanceBuffer_;
    std::map<std::string, Mesh, std::less<>> meshes_;
    std::optional<engine::gl::RenderTarget> scene_;
    std::optional<engine::gl::RenderTarget> resolved_;
};

}  // namespace rollover::bench
