#pragma once

#include <memory>
#include <string>
#include <utility>

#include "Engine/Render/Material.h"
#include "Engine/Scene/Component.h"

namespace rollover::engine {

// Draws a mesh with a material. The material is shared with other renderers until this
// renderer asks for material(), which gives it its own instance from then on, so changing
// one object's colour leaves the others that share the authored material as they are.
class MeshRenderer : public Component {
public:
    const std::string& mesh() const { return mesh_; }
    void SetMesh(std::string mesh) { mesh_ = std::move(mesh); }

    // The material this renderer draws with: the authored one, or its own instance once made.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    // Assigning a material drops the own instance; the next material() copies the new one.
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // This renderer's own material instance, copied from the shared one on first access
    // (a default material when none is assigned).
    Material& material();
    bool HasOwnMaterial() const { return ownsMaterial_; }

private:
    std::string mesh_;
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
};

}  // namespace rollover::engine
