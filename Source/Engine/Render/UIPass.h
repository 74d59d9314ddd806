#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "Engine/Render/Device/GlObject.h"
#include "Engine/Render/Device/ShaderProgram.h"
#include "Engine/Render/RenderPass.h"
#include "Engine/UI/Icon.h"

namespace rollover::engine {

class Font;
class GameObject;

// Draws the user interface over the frame, in screen pixels: every active tree whose root has
// a CanvasScaler is laid out for the frame's size and drawn depth first in child order, each
// object's image (its shadow, then its shape, icon or backdrop panel) or raw image before its
// label, all alpha blended with the colours the components hold (so every Transparency shows).
// Labels lay out with the current FontLibrary; the glyphs they show are rendered into its
// atlases as they are first drawn and uploaded before the draws, and frames that render none
// prepare a few of the usual characters' glyphs for the screens to come. A
// label's characters are drawn with the vertex colours it last pushed, four per character in
// the order lower left, upper left, upper right, lower right.
class UIPass : public RenderPass {
public:
    UIPass();
    ~UIPass() override;
    UIPass(const UIPass&) = delete;
    UIPass& operator=(const UIPass&) = delete;

    void Render(FrameContext& context) override;

    struct Vertex;

private:
    struct Batch {
        GLuint texture = 0;
        int first = 0;
        int count = 0;
    };
    void Collect(const GameObject& object, FrameContext& context);
    void CollectImage(const GameObject& object, FrameContext& context);
    void CollectRawImage(const GameObject& object, FrameContext& context);
    void CollectLabel(const GameObject& object);
    GLuint AtlasTexture(const std::shared_ptr<const Font>& font);
    void UploadAtlases();
    void Draw(FrameContext& context);
    void Emit(GLuint texture, const Vertex (&corners)[4]);
    void MakeIconSegments();

    gl::ShaderProgram program_;
    gl::VertexArray vertexArray_;
    gl::Buffer vertexBuffer_;
    gl::Buffer indexBuffer_;
    struct UploadedAtlas {
        gl::Texture texture;
        int height = 0;    // of the texture as last uploaded
        int uploaded = 0;  // the atlas's glyphs in it
    };
    std::map<std::shared_ptr<const Font>, UploadedAtlas> atlases_;
    int glyphsPlacedThisFrame_ = 0;
    gl::Texture iconSegments_;
    std::array<int, kIconCount> iconSegmentCounts_{};
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    int indexCapacity_ = 0;
};

}  // namespace rollover::engine
