#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/MaterialsFile.h"
#include "Puzzle/Layout/CubeLayout.h"

namespace rollover::engine {
class GameObject;
class Scene;
}  // namespace rollover::engine

namespace rollover {

class CubeLayout;
struct FieldLayout;

// Turns cube layouts into cube templates: a Cube root with a field per face cell at its grid
// position and rotation, each with its plane, tile, item and, on one field, the player. The
// templates live below an inactive library object, so they never wake; the game plays a clone.
// Every template of one builder shares its meshes, materials, hit sounds and effect templates.
class CubeTemplateBuilder {
public:
    // What the content gives every template. Tools and tests that neither draw nor play need
    // none of it.
    struct Content {
        // By mesh name, as the content's materials file has them (Meshes() names every mesh the
        // templates are drawn with); a mesh without one is drawn plain white.
        engine::MaterialTable materials;
        // The player's hit sounds; none: kHitClipCount clips made by name, with no sound file.
        std::vector<engine::AudioClipRef> hitClips;
    };

    explicit CubeTemplateBuilder(engine::Scene& scene, Content content = {});

    // A new template for the layout, named after it. The layout must be valid (one player).
    engine::GameObject& Build(const CubeLayout& layout);

    // The inactive object the templates and the shared effect templates hang below.
    engine::GameObject& Library() const { return *library_; }
    const std::vector<engine::AudioClipRef>& HitClips() const { return hitClips_; }

    // Hit sounds made by name when the content gives none.
    static constexpr int kHitClipCount = 3;
    // Mesh names the entities are drawn with.
    static constexpr const char* kPlayerMesh = "player";
    static constexpr const char* kFragmentMesh = "fragment";
    static constexpr const char* kFieldPlaneMesh = "field-plane";
    static constexpr const char* kCoreMesh = "cube-core";
    // Added to a tile kind's mesh name for a movable tile of that kind.
    static constexpr const char* kMovableMeshSuffix = "-movable";
    // The mesh (and material) name of a tile kind.
    static const char* TileMesh(TileKind kind);
    // Every mesh of the templates: the entities', the tiles', the beams' and the effects'.
    static const std::vector<std::string>& Meshes();

private:
    engine::GameObject& MakeObject(const std::string& name, engine::GameObject& parent);
    void AddRenderer(engine::GameObject& object, const std::string& mesh);
    // A mesh coloured by the material of another name.
    void AddRenderer(engine::GameObject& object, const std::string& mesh,
                     const std::string& materialName);
    void AddPlane(engine::GameObject& field);
    void AddTile(engine::GameObject& field, const FieldLayout& layout);
    void AddFragment(engine::GameObject& field, bool irreversible);
    void AddPlayer(engine::GameObject& field);
    void MakeEffectTemplates();

    engine::Scene& scene_;
    engine::GameObject* library_ = nullptr;
    engine::GameObject* sparkTemplate_ = nullptr;
    engine::GameObject* pickEffectTemplate_ = nullptr;
    std::vector<engine::AudioClipRef> hitClips_;
    // One shared material per mesh.
    engine::MaterialTable materials_;
};

}  // namespace rollover
