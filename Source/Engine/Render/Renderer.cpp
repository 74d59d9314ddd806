/*
 * Draws a scene into a framebuffer: playing clips into named targets, then the sky and the meshes,
 * then the added passes, and last a copy to the output. Render drives this through Device, which
 * keeps the GL objects and the lists refilled for each view. Collect walks the object tree into
 * items and shadows, PlanDraws turns what a camera sees into ranges of one instance array, and
 * IssueDraw sets the GL state for each range. EnsureTargets and ReadSky come first, since drawing
 * uses their targets and colours. All of it needs a current GL context.
 */
#include "Engine/Render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "Engine/Math/Matrix4.h"
#include "Engine/Math/Rgba.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Device/DeviceSamples.h"
#include "Engine/Render/Device/ShaderProgram.h"
#include "Engine/Render/EnvironmentLighting.h"
#include "Engine/Render/MeshGeometry.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/RendererShaders.h"
#include "Engine/Render/VideoPlayer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"

namespace rollover::engine {
namespace {

// The sky before any is set: a soft daylight blend.
constexpr Rgba kDefaultSkyBottom{0.93f, 0.86f, 0.78f, 1.0f};
constexpr Rgba kDefaultSkyTop{0.52f, 0.70f, 0.90f, 1.0f};
// Below this alpha a renderer is not drawn at all; above the upper bound it is opaque.
constexpr float kInvisibleAlpha = 0.002f;
constexpr float kOpaqueAlpha = 0.998f;
constexpr float kShadowStrength = 0.5f;
constexpr float kShadowFadeHeight = 1.2f;  // a shadow is gone when its caster is this high

// One instance as the vertex shader reads it: model matrix columns, then the colour.
struct Instance {
    std::array<float, 16> model;
    Rgba color;
};
// The attribute offsets in IssueDraw assume 16 matrix floats and 4 colour floats with no padding,
// 80 bytes in all.
static_assert(sizeof(Instance) == 20 * sizeof(float));
constexpr GLsizei kInstanceStride = sizeof(Instance);

// The vector must not be zero, because its length is the divisor.
Float3 UnitDirection(Float3 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / length, v.y / length, v.z / length};
}

// Blends from a at t = 0 to b at t = 1. The alphas of both inputs are ignored and the result is
// opaque.
Rgba Mix(const Rgba& a, const Rgba& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

// A mesh uploaded once and drawn many times. Its vertex array remembers the per-vertex layout,
// while the per-instance pointers are set anew for each draw.
struct GpuMesh {
    explicit GpuMesh(const MeshStyle& meshStyle) : style(meshStyle) {
        const MeshGeometry geometry = MeshGeometry::Build(style);
        indexCount = static_cast<GLsizei>(geometry.indices.size());
        // Bound before the uploads because the index buffer binding and the attribute pointers are
        // recorded in whichever vertex array is bound at the time.
        glBindVertexArray(vertexArray.id());
        gl::Upload(vertices, GL_ARRAY_BUFFER, geometry.vertices.data(),
                   static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(float)));
        // Eight floats make a stride of 32 bytes: position at byte 0, normal at 12, surface
        // coordinates at 24.
        constexpr GLsizei stride = MeshGeometry::kFloatsPerVertex * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(6 * sizeof(float)));
        gl::Upload(indices, GL_ELEMENT_ARRAY_BUFFER, geometry.indices.data(),
                   static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(std::uint32_t)));
        // Locations 3 to 6 take the model matrix columns and 7 the colour. A divisor of 1 advances
        // them once per instance instead of once per vertex. Their pointers are left to IssueDraw,
        // as they depend on where a batch starts.
        for (GLuint location = 3; location <= 7; ++location) {
            glEnableVertexAttribArray(location);
            glVertexAttribDivisor(location, 1);
        }
        glBindVertexArray(0);
    }

    MeshStyle style;
    std::size_t slot = 0;  // its place among the renderer's meshes, in the order they were made
    gl::VertexArray vertexArray;
    gl::Buffer vertices;
    gl::Buffer indices;
    GLsizei indexCount = 0;
};

// One renderer's instance in this frame.
struct Item {
    // Points into Device's mesh map or at its shadow mesh. Map nodes do not move when more meshes
    // are added, so it stays valid while Collect is still creating them.
    GpuMesh* mesh;
    Instance instance;
    Float3 worldPosition;
    float radius;  // bounds, for culling
};

// Selects the GL state in IssueDraw. The drawing order comes from the order of the Append calls in
// PlanDraws, not from these values.
enum class Phase { Opaque, Shadow, Transparent, Additive };

// One mesh's instances in the camera being planned, by how they are drawn.
struct MeshBatches {
    std::vector<Instance> opaque;
    std::vector<Instance> transparent;
    std::vector<Instance> additive;
};

// A range of the frame's instance buffer drawn with one mesh.
struct Draw {
    GpuMesh* mesh;
    Phase phase;
    // Counted in instances, not bytes; IssueDraw multiplies by the instance size.
    std::size_t first;
    std::size_t count;
};

}  // namespace

struct Renderer::Device {
    explicit Device(MeshCatalogue meshCatalogue, const RendererSettings& rendererSettings)
        : settings(Resolved(rendererSettings)),
          catalogue(std::move(meshCatalogue)),
          sky("sky", gl::FullscreenTriangle::kVertexSource, shaders::kSkyFragment),
          copy("copy", gl::FullscreenTriangle::kVertexSource, shaders::kCopyFragment),
          mesh("mesh", shaders::kMeshVertex, shaders::kMeshFragment) {
        MeshStyle shadowStyle;
        shadowStyle.shape = MeshShape::Shadow;
        // One unit wide and flat, so that the scale AddShadow applies is directly the shadow's
        // diameter.
        shadowStyle.size = {1.0f, 0.0f, 1.0f};
        shadow.emplace(shadowStyle);
    }

    static RendererSettings Resolved(RendererSettings asked) {
        // A negative count means the device chooses. A count of 0 or 1 turns multisampling off.
        if (asked.samples < 0) {
            asked.samples = gl::SamplesForCurrentDevice();
        }
        return asked;
    }

    GpuMesh& Mesh(const std::string& name) {
        auto found = meshes.find(name);
        if (found == meshes.end()) {
            found = meshes.emplace(name, GpuMesh(catalogue.Find(name))).first;
            // The slot is the index of the list added on the next line, so meshes and batches must
            // grow together. Styles are looked up just once per name, when the mesh is first
            // drawn.
            found->second.slot = batches.size();
            batches.emplace_back();
        }
        return found->second;
    }

    void EnsureTargets(int width, int height) {
        // The frame itself is single-sampled, so that passes can read its colour as a texture; a
        // multisampled scene is resolved into it.
        const gl::RenderTarget::Format frameFormat{width, height, 0, true};
        if (!frame || !frame->Serves(frameFormat)) {
            frame.emplace(frameFormat);
        }
        const gl::RenderTarget::Format sceneFormat{width, height, settings.samples, true};
        if (settings.samples > 1 && (!multisampled || !multisampled->Serves(sceneFormat))) {
            multisampled.emplace(sceneFormat);
            if (!multisampled->multisampled()) {
                multisampled.reset();  // the context offers none: draw into the frame itself
                // Keeps later frames from trying again, and sends DrawStage down its direct path
                // too.
                settings.samples = 0;
            }
        }
    }

    // Valid only after EnsureTargets, which makes the frame this falls back to.
    const gl::RenderTarget& SceneTarget() const { return multisampled ? *multisampled : *frame; }

    // The sky's colours now; the ambient light only when the lighting was refreshed.
    void ReadSky() {
        const EnvironmentLighting& lighting = EnvironmentLighting::Current();
        const Material* skybox = lighting.skybox.get();
        skyBottom =
            skybox ? skybox->GetColor("_Color1").value_or(kDefaultSkyBottom) : kDefaultSkyBottom;
        skyTop = skybox ? skybox->GetColor("_Color2").value_or(kDefaultSkyTop) : kDefaultSkyTop;
        // The count is empty before the first frame, so the ambient light is worked out at least
        // once. Later, a changed sky shows behind the scene at once, but the light on the meshes
        // follows only after a Refresh.
        if (!ambientRefresh || *ambientRefresh != lighting.refreshCount()) {
            ambientRefresh = lighting.refreshCount();
            // Both colours are paled towards white and then dimmed. The default top's red goes
            // from 0.52 to 0.784 and ends near 0.43; the default bottom's red goes from 0.93 to
            // about 0.95 and ends near 0.32.
            const Rgba top = Mix(skyTop, Rgba::White(), 0.55f);
            const Rgba bottom = Mix(skyBottom, Rgba::White(), 0.35f);
            ambientTop = {top.r * 0.55f, top.g * 0.55f, top.b * 0.55f, 1.0f};
            ambientBottom = {bottom.r * 0.34f, bottom.g * 0.34f, bottom.b * 0.34f, 1.0f};
        }
    }

    void DrawSky(FrameStats& stats) {
        // With the depth test off GL writes no depth either, so the sky leaves the cleared depth
        // buffer as it is and every mesh can draw over it.
        glDisable(GL_DEPTH_TEST);
        sky.Use();
        sky.Set("uBottom", skyBottom.r, skyBottom.g, skyBottom.b, 1.0f);
        sky.Set("uTop", skyTop.r, skyTop.g, skyTop.b, 1.0f);
        fullscreen.Draw();
        ++stats.drawCalls;
    }

    // Every enabled mesh renderer of the scene that is not fully transparent, with its world
    // matrix, and the contact shadows of those that cast one.
    void Collect(Scene& scene) {
        items.clear();
        shadows.clear();
        scene.ForEachRoot([this](GameObject& root) { Visit(root, Matrix4::Identity()); });
    }

    // Walks the tree depth first, carrying the parent's world matrix down. An inactive object ends
    // the walk for its whole subtree. A child at (0, 1, 0) under an unrotated, unscaled parent at
    // (2, 0, 0) lands at (2, 1, 0).
    void Visit(GameObject& object, const Matrix4& parentWorld) {
        if (!object.activeInHierarchy()) {
            return;
        }
        const Transform& transform = object.transform();
        const Matrix4 world =
            parentWorld * Matrix4::TRS(transform.localPosition(), transform.localRotation(),
                                       transform.localScale());
        if (const auto* renderer = object.GetComponent<MeshRenderer>();
            renderer && renderer->enabled() && !renderer->mesh().empty()) {
            const Material* material = renderer->sharedMaterial().get();
            const Rgba color = material ? material->color : Rgba::White();
            // A renderer this faint gets neither an item nor a shadow, but its children are still
            // visited below.
            if (color.a > kInvisibleAlpha) {
                GpuMesh& gpu = Mesh(renderer->mesh());
                const Float3 s = transform.localScale();
                const float scale = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
                // Half the diagonal of the mesh, plus its vertical offset, because the sphere is
                // centred on the object's origin, plus half a unit to spare. A default block of
                // 0.9 at scale 1 has a half diagonal of about 0.78 and so a radius of about 1.28.
                const Float3 extent = gpu.style.size * 0.5f;
                const float radius =
                    scale *
                    (std::sqrt(extent.x * extent.x + extent.y * extent.y + extent.z * extent.z) +
                     std::abs(gpu.style.offset.y) + 0.5f);
                items.push_back({&gpu, {world.m, color}, world.MultiplyPoint3x4({}), radius});
                if (gpu.style.shadow > 0.0f) {
                    AddShadow(gpu.style, transform, parentWorld, color.a);
                }
            }
        }
        for (const Transform* child : transform.children()) {
            Visit(child->gameObject(), world);
        }
    }

    // Lays the blot in the parent's frame, using only the object's position, so it stays flat on
    // the surface while the object itself turns or stretches.
    void AddShadow(const MeshStyle& style, const Transform& transform, const Matrix4& parentWorld,
                   float alpha) {
        const Float3 local = transform.localPosition();
        // The height of the mesh's underside relative to the object. A tile's offset is used as it
        // stands; other shapes are centred on theirs, so half their height is taken off.
        const float base =
            style.shape == MeshShape::Tile ? style.offset.y : style.offset.y - style.size.y * 0.5f;
        // A default block at height 0 has its underside at -0.45, which is 0.05 above the default
        // level of -0.5. At full alpha its shadow has strength 0.48 and is 1.5% wider than the
        // style asks. At a gap of 0.6 the strength is 0.25 and the width 18% more; from 1.2 up
        // there is no shadow.
        const float gap = std::max(0.0f, local.y + base - style.shadowLevel);
        const float strength =
            kShadowStrength * alpha * std::clamp(1.0f - gap / kShadowFadeHeight, 0.0f, 1.0f);
        if (strength <= kInvisibleAlpha) {
            return;
        }
        const float size = style.shadow * (1.0f + 0.3f * gap);
        // The small lift keeps the blot from lying in exactly the same plane as the surface, where
        // the two would flicker.
        const Matrix4 world = parentWorld *
                              Matrix4::Translate({local.x, style.shadowLevel + 0.004f, local.z}) *
                              Matrix4::Scale({size, 1.0f, size});
        shadows.push_back(
            {&*shadow, {world.m, {0, 0, 0, strength}}, world.MultiplyPoint3x4({}), size});
    }

    void DrawCamera(const Camera& camera, int width, int height, FrameStats& stats) {
        // The height is never 0 here, since Render raises the sizes of both frame and clips to at
        // least 1.
        const float aspect = static_cast<float>(width) / static_cast<float>(height);
        const Matrix4 view = camera.worldToCameraMatrix();
        const Matrix4 projection =
            camera.orthographic
                ? Matrix4::OrthographicHalfHeight(camera.orthographicSize, aspect,
                                                  camera.nearClipPlane, camera.farClipPlane)
                : Matrix4::Perspective(camera.fieldOfView, aspect, camera.nearClipPlane,
                                       camera.farClipPlane);
        PlanDraws(camera, view, aspect);
        if (draws.empty()) {
            return;
        }
        // All batches of this camera go up in one upload, and each draw then reads its own range.
        // The previous camera's contents are replaced, which is fine because its draws have
        // already been issued.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer.id());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                     instances.data(), GL_STREAM_DRAW);

        mesh.Use();
        mesh.SetMatrix("uView", view.Data());
        mesh.SetMatrix("uProjection", projection.Data());
        mesh.Set("uAmbientTop", ambientTop.r, ambientTop.g, ambientTop.b);
        mesh.Set("uAmbientBottom", ambientBottom.r, ambientBottom.g, ambientBottom.b);
        // Normalised here because the written vectors are not of unit length; the second is only
        // about 0.76 long.
        const Float3 key = UnitDirection({-0.35f, 0.8f, -0.5f});
        const Float3 fill = UnitDirection({0.6f, -0.1f, -0.45f});
        mesh.Set("uKeyDirection", key.x, key.y, key.z);
        mesh.Set("uFillDirection", fill.x, fill.y, fill.z);

        glEnable(GL_DEPTH_TEST);
        // Equal depths must pass: the colour draw of a transparent batch hits exactly the depth
        // its own pre-pass wrote, and a strict comparison would reject it.
        glDepthFunc(GL_LEQUAL);
        glFrontFace(GL_CW);  // the engine's frame is left-handed
        // After the opaque ones, transparent surfaces get their depth first, all of them, and
        // then colour only where they are the nearest: a fading piece never shows its own far
        // side or another fading piece through itself, whatever order the batches come in.
        bool transparentDepthDrawn = false;
        for (const Draw& draw : draws) {
            // Relies on the draws being grouped by phase: the first transparent one comes after
            // all opaque meshes and shadows, and that is when the pre-pass for every transparent
            // batch runs, once.
            if (draw.phase == Phase::Transparent && !transparentDepthDrawn) {
                for (const Draw& transparent : draws) {
                    if (transparent.phase == Phase::Transparent) {
                        IssueDraw(transparent, stats, true);
                    }
                }
                transparentDepthDrawn = true;
            }
            IssueDraw(draw, stats, false);
        }
        // Puts back the state that later steps count on. The depth mask matters most, since the
        // clear before the next camera would do nothing with depth writes off.
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glFrontFace(GL_CCW);
        glBindVertexArray(0);
    }

    // Sorts the items the camera sees into draws over one instance array: opaque batches by
    // mesh, the shadows, transparent batches by mesh, then additive light. The lists keep their
    // room from frame to frame, so that a steady frame allocates nothing.
    void PlanDraws(const Camera& camera, const Matrix4& view, float aspect) {
        instances.clear();
        draws.clear();
        visibleShadows.clear();
        for (MeshBatches& batch : batches) {
            batch.opaque.clear();
            batch.transparent.clear();
            batch.additive.clear();
        }
        const float halfHeight = camera.orthographicSize;
        const float halfWidth = halfHeight * aspect;
        // Tests an item's bounding sphere in view space, where z grows away from the camera. Width
        // and height are checked for orthographic cameras only; perspective ones cull by depth
        // alone. With a size of 5 and an aspect of 2, a sphere of radius 1 is kept until its
        // centre is more than 11 units to the side.
        auto visible = [&](const Item& item, float& depth) {
            const Float3 p = view.MultiplyPoint3x4(item.worldPosition);
            depth = p.z;
            if (p.z + item.radius < camera.nearClipPlane ||
                p.z - item.radius > camera.farClipPlane) {
                return false;
            }
            return !camera.orthographic || (std::abs(p.x) <= halfWidth + item.radius &&
                                            std::abs(p.y) <= halfHeight + item.radius);
        };
        for (const Item& item : items) {
            float depth = 0.0f;
            if (!visible(item, depth)) {
                continue;
            }
            MeshBatches& batch = batches[item.mesh->slot];
            // Tested before alpha, so an additive mesh stays in its own phase however opaque its
            // colour is.
            if (item.mesh->style.additive) {
                batch.additive.push_back(item.instance);
            } else if (item.instance.color.a >= kOpaqueAlpha) {
                batch.opaque.push_back(item.instance);
            } else {
                batch.transparent.push_back(item.instance);
            }
        }
        for (auto& [name, gpu] : meshes) {
            Append(gpu, Phase::Opaque, batches[gpu.slot].opaque);
        }
        for (const Item& item : shadows) {
            float depth = 0.0f;
            if (visible(item, depth)) {
                visibleShadows.push_back(item.instance);
            }
        }
        // Shadows come after the opaque meshes so that they darken the surfaces already drawn and
        // are hidden by whatever stands in front of them.
        Append(*shadow, Phase::Shadow, visibleShadows);
        for (auto& [name, gpu] : meshes) {
            Append(gpu, Phase::Transparent, batches[gpu.slot].transparent);
        }
        for (auto& [name, gpu] : meshes) {
            Append(gpu, Phase::Additive, batches[gpu.slot].additive);
        }
    }

    void Append(GpuMesh& gpu, Phase phase, const std::vector<Instance>& list) {
        if (list.empty()) {
            return;
        }
        // The start must be taken before the instances are added. Lists of 3 and then 2 instances
        // give the ranges (0, 3) and (3, 2). Empty lists make no draw at all.
        draws.push_back({&gpu, phase, instances.size(), list.size()});
        instances.insert(instances.end(), list.begin(), list.end());
    }

    // With `depthOnly`, a transparent batch's depth pre-pass; otherwise the batch itself.
    void IssueDraw(const Draw& draw, FrameStats& stats, bool depthOnly) {
        const MeshStyle& style = draw.mesh->style;
        glBindVertexArray(draw.mesh->vertexArray.id());
        // The pointer calls below capture the buffer bound at this moment, so it has to be the
        // instance buffer.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer.id());
        // The draw call has no argument for a first instance, so the start of the range goes into
        // the pointers. A range starting at instance 3 begins at byte 240, with its colour, the
        // fifth column, at 304.
        const std::size_t base = draw.first * sizeof(Instance);
        for (GLuint column = 0; column < 5; ++column) {
            glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                                  reinterpret_cast<const void*>(base + column * 4 * sizeof(float)));
        }
        mesh.Set("uMode", draw.phase == Phase::Shadow ? 2 : (style.additive ? 1 : 0));
        mesh.Set("uMarking", static_cast<int>(style.marking));
        mesh.Set("uGrip", style.grip ? 1 : 0);
        mesh.Set("uGloss", style.gloss);
        mesh.Set("uGlow", style.glow);
        const auto count = static_cast<GLsizei>(draw.count);
        // Counts the draw call only. Instances are added in the cases below, so shadows and the
        // depth pre-pass raise the number of calls but not of instances.
        auto issue = [&] {
            glDrawElementsInstanced(GL_TRIANGLES, draw.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                    count);
            ++stats.drawCalls;
        };
        switch (draw.phase) {
            case Phase::Opaque:
                // Each case sets the blending, culling and depth writes it needs, because the draw
                // before it may have been of another phase.
                glDisable(GL_BLEND);
                glEnable(GL_CULL_FACE);
                glDepthMask(GL_TRUE);
                issue();
                stats.instances += count;
                break;
            case Phase::Shadow:
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDisable(GL_CULL_FACE);
                // Shadows are tested against depth but write none, so overlapping ones do not cut
                // each other out. The negative polygon offset pulls them towards the viewer, clear
                // of the surface they lie on.
                glDepthMask(GL_FALSE);
                glEnable(GL_POLYGON_OFFSET_FILL);
                glPolygonOffset(-1.0f, -2.0f);
                issue();
                glDisable(GL_POLYGON_OFFSET_FILL);
                break;
            case Phase::Transparent:
                glEnable(GL_CULL_FACE);
                if (depthOnly) {
                    glDisable(GL_BLEND);
                    glDepthMask(GL_TRUE);
                    // Only depth is wanted here. The mask is lifted right after the call, or
                    // nothing drawn later would show.
                    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                    issue();
                    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                    break;
                }
                glEnable(GL_BLEND);
                // Alpha is blended with its own factors so that an opaque target stays opaque:
                // 0.25 over 1 gives 0.25 + 0.75 = 1, where the colour factors would give about
                // 0.81.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                    GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
                issue();
                stats.instances += count;
                stats.transparentInstances += count;
                break;
            case Phase::Additive:
                glDisable(GL_CULL_FACE);
                glEnable(GL_BLEND);
                // Adds the colour and leaves the target's alpha alone. Sums do not depend on
                // order, so these batches need no sorting, but light behind a nearer solid or
                // fading surface still fails the depth test.
                glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
                glDepthMask(GL_FALSE);
                issue();
                stats.instances += count;
                break;
        }
    }

    // The sky, then the scene through each of its enabled cameras, into `target`.
    void DrawView(Scene& scene, const gl::RenderTarget& target, FrameStats& stats) {
        target.Bind();
        // Clearing depth obeys the depth mask, so writes are turned on first. Colour is not
        // cleared, because the sky is drawn over the whole target.
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawSky(stats);
        Collect(scene);
        Camera::Enabled(scene, cameras);
        bool first = true;
        for (const Camera* camera : cameras) {
            if (!first) {
                // A later camera draws over the picture of the earlier ones: their colour stays,
                // but their depth must not hide its meshes.
                glClear(GL_DEPTH_BUFFER_BIT);
            }
            first = false;
            DrawCamera(*camera, target.width(), target.height(), stats);
        }
    }

    // A clip's stage into its single-sampled target, multisampled on the way where the
    // context offers it.
    void DrawStage(Scene& stage, const gl::RenderTarget& output, FrameStats& stats) {
        if (settings.samples <= 1) {
            DrawView(stage, output, stats);
            return;
        }
        const gl::RenderTarget::Format format{output.width(), output.height(), settings.samples,
                                              true};
        // Clips of the same size share this target in turn, which works because each is resolved
        // into its own output before the next one is drawn.
        if (!stageMultisampled || !stageMultisampled->Serves(format)) {
            stageMultisampled.emplace(format);
        }
        DrawView(stage, *stageMultisampled, stats);
        stageMultisampled->ResolveInto(output);
    }

    // Copies the finished frame into the output. A blit is the cheapest copy, but GL ES
    // refuses to blit into a multisampled framebuffer (a window asked for with samples), so
    // such an output gets the frame drawn as a textured triangle instead.
    void Present(const gl::RenderTarget& source, unsigned output, int width, int height,
                 FrameStats& stats) {
        // The output is bound first because the query below reports on the framebuffer bound at
        // that time.
        glBindFramebuffer(GL_FRAMEBUFFER, output);
        GLint outputSamples = 0;
        glGetIntegerv(GL_SAMPLE_BUFFERS, &outputSamples);
        if (outputSamples == 0) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, source.framebuffer());
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, output);
            // Render passes the size the frame was made with, so this copies pixel for pixel.
            glBlitFramebuffer(0, 0, source.width(), source.height(), 0, 0, width, height,
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
            glBindFramebuffer(GL_FRAMEBUFFER, output);
            return;
        }
        // Binding a framebuffer does not change the viewport, so it is set here for the output.
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        copy.Use();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, source.colorTexture());
        copy.Set("uSource", 0);
        fullscreen.Draw();
        ++stats.drawCalls;
        // Leaves the frame's texture unbound, as the next frame draws into it again.
        glBindTexture(GL_TEXTURE_2D, 0);
    }

    RendererSettings settings;
    MeshCatalogue catalogue;
    gl::FullscreenTriangle fullscreen;
    gl::ShaderProgram sky;
    gl::ShaderProgram copy;
    gl::ShaderProgram mesh;
    std::map<std::string, GpuMesh, std::less<>> meshes;
    // Optional because it is built in the constructor's body, once its style has been filled in.
    std::optional<GpuMesh> shadow;
    gl::Buffer instanceBuffer;
    std::optional<gl::RenderTarget> frame;
    std::optional<gl::RenderTarget> multisampled;
    std::optional<gl::RenderTarget> stageMultisampled;

    Rgba skyBottom = kDefaultSkyBottom;
    Rgba skyTop = kDefaultSkyTop;
    Rgba ambientTop;
    Rgba ambientBottom;
    // The refresh count the ambient colours were worked out for; empty until the first ReadSky.
    std::optional<std::uint64_t> ambientRefresh;

    // Reused from frame to frame.
    std::vector<Item> items;
    std::vector<Item> shadows;
    std::vector<Camera*> cameras;
    std::vector<VideoPlayer*> players;
    std::vector<Instance> instances;
    std::vector<Instance> visibleShadows;
    std::vector<Draw> draws;
    std::vector<MeshBatches> batches;  // by GpuMesh::slot
};

Renderer::Renderer(MeshCatalogue catalogue, RendererSettings settings)
    : device_(std::make_unique<Device>(std::move(catalogue), settings)) {}

// Defined here because destroying the pointer to Device needs its full definition.
Renderer::~Renderer() = default;

void Renderer::AddPass(std::unique_ptr<RenderPass> pass) {
    passes_.push_back(std::move(pass));
}

// The count in use, not the one asked for. It is 0 before the first Render, which is what makes
// the target, and whenever the scene is drawn straight into the frame.
int Renderer::samples() const {
    return device_->multisampled ? device_->multisampled->format().samples : 0;
}

void Renderer::Render(Scene& scene, int width, int height, unsigned outputFramebuffer) {
    // A window shrunk to nothing still gets a one-pixel frame, which keeps the aspect ratio
    // finite.
    width = std::max(width, 1);
    height = std::max(height, 1);
    stats_ = {};
    Device& device = *device_;
    // Runs before the clips because it may find multisampling unavailable, which DrawStage has to
    // know. The sky is read once, so clips and scene are lit alike.
    device.EnsureTargets(width, height);
    device.ReadSky();

    // Clips first, so that the frame's raw images show this frame's picture of them.
    VideoPlayer::Playing(scene, device.players);
    for (VideoPlayer* player : device.players) {
        const gl::RenderTarget::Format format{std::max(player->width, 1),
                                              std::max(player->height, 1), 0, true};
        device.DrawStage(*player->stage(), targets_.Acquire(player->targetTexture, format), stats_);
    }

    device.DrawView(scene, device.SceneTarget(), stats_);
    // Passes read and draw on the single-sampled frame, so the samples must be resolved before the
    // first of them runs.
    if (device.multisampled) {
        device.multisampled->ResolveInto(*device.frame);
    }

    FrameContext context{scene, width, height, *device.frame, targets_, stats_, device.fullscreen};
    for (const auto& pass : passes_) {
        // Repeated for each pass, so that none depends on the target or state the one before it
        // left behind.
        device.frame->Bind();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        pass->Render(context);
    }
    device.Present(*device.frame, outputFramebuffer, width, height, stats_);
}

}  // namespace rollover::engine
