/*
 * Tracks with one flag whether the material is shared or private, which keeps material() from
 * copying again on each later call.
 */
#include "Engine/Render/MeshRenderer.h"

namespace rollover::engine {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
}

Material& MeshRenderer::material() {
    if (!ownsMaterial_) {
        material_ =
            material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return *material_;
}

}  // namespace rollover::engine
