/*
 * Draws a scene as plainly as instancing allows, to give a lower bound on frame cost. Each Draw
 * walks the object tree, gathers world matrices into one list per mesh name, paints the sky and
 * then issues one instanced call per mesh in view. Geometry is built the first time a mesh is met
 * and kept, so early frames also pay for uploads. Render targets are kept too, until the requested
 * format changes.
 */
#include "FloorFrame.h"

#include <cstdint>
#include <utility>

#include "Engine/Render/Camera.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshGeometry.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"

namespace rollover::bench {
namespace {

constexpr const char* kSkyFragment = R"(
in vec2 vUv;
out vec4 outColor;
void main() {
    outColor = vec4(mix(vec3(0.93, 0.86, 0.78), vec3(0.52, 0.70, 0.90), vUv.y), 1.0);
}
)";

// Locations 3 to 6 carry the model matrix, one column each. They must match the divisors set in
// the Mesh constructor and the pointers set in Draw.
constexpr const char* kBoxVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProjection;
out vec3 vNormal;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vNormal = mat3(model) * aNormal;
    gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

// Brightness runs from 0.4 on faces turned away to about 1.0 on faces that look straight at the
// light.
constexpr const char* kBoxFragment = R"(
precision mediump float;
in vec3 vNormal;
out vec4 outColor;
void main() {
    float light = 0.4 + 0.6 * max(dot(normalize(vNormal), vec3(-0.35, 0.8, -0.5)), 0.0);
    outColor = vec4(vec3(0.8, 0.75, 0.7) * light, 1.0);
}
)";

constexpr float kInvisibleAlpha = 0.002f;  // as the renderer skips them

}  // namespace

// The vertex array stays bound throughout because it records both the attribute pointers and the
// element buffer. The instance columns are only enabled here; Draw points them at their data.
FloorFrame::Mesh::Mesh(const engine::MeshStyle& style) {
    const engine::MeshGeometry geometry = engine::MeshGeometry::Build(style);
    indexCount = static_cast<GLsizei>(geometry.indices.size());
    glBindVertexArray(vertexArray.id());
    engine::gl::Upload(vertices, GL_ARRAY_BUFFER, geometry.vertices.data(),
                       static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(float)));
    constexpr GLsizei stride = engine::MeshGeometry::kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    // The normal follows the three position floats, so it starts at byte 12 of each vertex.
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    engine::gl::Upload(indices, GL_ELEMENT_ARRAY_BUFFER, geometry.indices.data(),
                       static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(std::uint32_t)));
    for (GLuint location = 3; location <= 6; ++location) {
        glEnableVertexAttribArray(location);
        // A divisor of 1 advances the column once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
}

FloorFrame::FloorFrame(engine::MeshCatalogue catalogue)
    : catalogue_(std::move(catalogue)),
      sky_("floor sky", engine::gl::FullscreenTriangle::kVertexSource, kSkyFragment),
      boxes_("floor boxes", kBoxVertex, kBoxFragment) {}

// Walks depth first, multiplying each local transform onto its parent's world matrix. An inactive
// object ends the walk for its whole subtree, while one that merely has nothing to draw still
// passes its matrix on to its children.
void FloorFrame::Collect(const engine::GameObject& object, const engine::Matrix4& parentWorld) {
    if (!object.activeInHierarchy()) {
        return;
    }
    const engine::Transform& transform = object.transform();
    const engine::Matrix4 world =
        parentWorld * engine::Matrix4::TRS(transform.localPosition(), transform.localRotation(),
                                           transform.localScale());
    if (const auto* renderer = object.GetComponent<engine::MeshRenderer>();
        renderer && renderer->enabled() && !renderer->mesh().empty()) {
        const engine::Material* material = renderer->sharedMaterial().get();
        // A renderer without a material counts as visible.
        if (!material || material->color.a > kInvisibleAlpha) {
            auto found = meshes_.find(renderer->mesh());
            if (found == meshes_.end()) {
                found = meshes_.emplace(renderer->mesh(), Mesh(catalogue_.Find(renderer->mesh())))
                            .first;
            }
            found->second.instances.push_back(world.m);
        }
    }
    for (const engine::Transform* child : transform.children()) {
        Collect(child->gameObject(), world);
    }
}

void FloorFrame::Draw(const engine::Scene& scene, int width, int height, int samples) {
    const engine::gl::RenderTarget::Format sceneFormat{width, height, samples, true};
    // Reusing the target while size and sample count hold keeps its allocation out of the usual
    // frame.
    if (!scene_ || !scene_->Serves(sceneFormat)) {
        scene_.emplace(sceneFormat);
    }
    const engine::gl::RenderTarget::Format resolvedFormat{width, height, 0, false};
    if (samples > 1 && (!resolved_ || !resolved_->Serves(resolvedFormat))) {
        resolved_.emplace(resolvedFormat);
    }
    // Only the matrices go; geometry and vector capacity stay for the next frame. A mesh that has
    // left the scene keeps an empty list and is skipped below.
    for (auto& [name, mesh] : meshes_) {
        mesh.instances.clear();
    }
    scene.ForEachRoot(
        [this](const engine::GameObject& root) { Collect(root, engine::Matrix4::Identity()); });

    scene_->Bind();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    // glClear obeys the depth mask, so with writes left off by earlier drawing the old depth would
    // survive.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // With the depth test off the sky writes no depth either, so it cannot hide the boxes drawn
    // after it.
    glDisable(GL_DEPTH_TEST);
    sky_.Use();
    fullscreen_.Draw();

    const std::vector<engine::Camera*> cameras = engine::Camera::Enabled(scene);
    // Without an enabled camera the frame is sky alone; with several, the first one is used.
    if (!cameras.empty()) {
        const engine::Camera& camera = *cameras.front();
        // The casts matter: 1080 / 1920 is 0 in integers but 0.5625 here.
        const float aspect = static_cast<float>(width) / static_cast<float>(height);
        const engine::Matrix4 projection =
            camera.orthographic
                ? engine::Matrix4::OrthographicHalfHeight(camera.orthographicSize, aspect,
                                                          camera.nearClipPlane, camera.farClipPlane)
                : engine::Matrix4::Perspective(camera.fieldOfView, aspect, camera.nearClipPlane,
                                               camera.farClipPlane);
        const engine::Matrix4 viewProjection = projection * camera.worldToCameraMatrix();
        boxes_.Use();
        boxes_.SetMatrix("uViewProjection", viewProjection.Data());
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);  // the engine's frame is left-handed
        for (auto& [name, mesh] : meshes_) {
            if (mesh.instances.empty()) {
                continue;
            }
            glBindVertexArray(mesh.vertexArray.id());
            // All meshes share this one buffer, so each refills it just before its own draw call.
            engine::gl::Upload(instanceBuffer_, GL_ARRAY_BUFFER, mesh.instances.data(),
                               static_cast<GLsizeiptr>(mesh.instances.size() * sizeof(float) * 16),
                               GL_STREAM_DRAW);
            for (GLuint column = 0; column < 4; ++column) {
                // Each matrix takes 64 bytes, and its columns start at bytes 0, 16, 32 and 48.
                glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, 16 * sizeof(float),
                                      reinterpret_cast<const void*>(column * 4 * sizeof(float)));
            }
            glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(mesh.instances.size()));
        }
        glBindVertexArray(0);
        // The sky pass turns off only the depth test for itself, so culling must not carry over
        // into the next frame.
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glFrontFace(GL_CCW);
    }
    // The first test also guards the dereference, since resolved_ is made only when samples
    // exceeds 1. Otherwise the image stays in scene_.
    if (samples > 1 && scene_->multisampled()) {
        scene_->ResolveInto(*resolved_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace rollover::bench
