#pragma once

#include <memory>
#include <vector>

#include "Engine/Render/MaterialsFile.h"
#include "Engine/Render/VideoClip.h"

namespace rollover::engine {
class GameObject;
class Scene;
struct Material;
}  // namespace rollover::engine

namespace rollover {

class HelpClip;
struct FieldLayout;

// A help clip's pieces on its stage: the cube's body, tiles and fragments, the player block and
// the camera, plain meshes with no game component, posed from the clip's timeline.
class HelpClipStage final : public engine::VideoClipPlayback {
public:
    // The clip and the materials must outlive the stage.
    HelpClipStage(const HelpClip& clip, engine::Scene& stage,
                  const engine::MaterialTable& materials, float yaw, float pitch);

    void Show(double seconds) override;

private:
    engine::GameObject& Object(engine::Scene& stage, const std::string& name,
                               const std::string& mesh, const std::string& material = {});
    static void Place(engine::GameObject& object, const FieldLayout& field,
                      const FieldLayout& origin);

    const HelpClip& clip_;
    const engine::MaterialTable& materials_;
    std::vector<engine::GameObject*> tiles_;      // by start field
    std::vector<engine::GameObject*> fragments_;  // by field
    engine::GameObject* player_ = nullptr;
    std::shared_ptr<engine::Material> playerMaterial_;
    float playerAlpha_ = 1.0f;
};

}  // namespace rollover
