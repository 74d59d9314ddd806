/*
 * Builds a help clip's pieces once as scene objects, then poses them for any requested time. The
 * constructor makes the body, one object for each tile and fragment, the player and the camera;
 * Show asks the timeline for a frame and only moves, fades, shows or hides what exists. No pose
 * carries over between calls, so times may be asked for in any order, backwards too.
 */
#include "Flow/HelpClipStage.h"

#include <cmath>
#include <string>

#include "Engine/Math/Scalar.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"
#include "Flow/HelpClip.h"
#include "Puzzle/CubeTemplateBuilder.h"

namespace rollover {
namespace {

constexpr float kFieldOfView = 30.0f;

}  // namespace

using engine::Float3;
using engine::GameObject;
using engine::Rotation;

HelpClipStage::HelpClipStage(const HelpClip& clip, engine::Scene& stage,
                             const engine::MaterialTable& materials, float yaw, float pitch)
    : clip_(clip), materials_(materials) {
    const CubeLayout& layout = clip.layout();
    const auto side = static_cast<float>(layout.Size());
    GameObject& body = Object(stage, "Body", CubeTemplateBuilder::kCoreMesh);
    body.transform().SetLocalScale({side, side, side});

    const auto& fields = layout.Fields();
    // Both lists have one slot for each field and keep null where there is no piece, so Show can
    // use a field's index directly.
    tiles_.assign(fields.size(), nullptr);
    fragments_.assign(fields.size(), nullptr);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldLayout& field = fields[i];
        if (field.HasTile()) {
            const std::string mesh = CubeTemplateBuilder::TileMesh(field.tile);
            // A movable tile has its own mesh but takes its material under the plain mesh name.
            GameObject& tile =
                Object(stage, "Tile",
                       field.movable ? mesh + CubeTemplateBuilder::kMovableMeshSuffix : mesh, mesh);
            Place(tile, field, field);
            tiles_[i] = &tile;
        }
        if (field.fragment != FragmentKind::None) {
            GameObject& fragment = Object(stage, "Fragment", CubeTemplateBuilder::kFragmentMesh);
            Place(fragment, field, field);
            fragments_[i] = &fragment;
        }
    }
    player_ = &Object(stage, "Player", CubeTemplateBuilder::kPlayerMesh);
    const auto* shared = player_->GetComponent<engine::MeshRenderer>()->sharedMaterial().get();
    // The player gets its own copy of the material, because Show changes the alpha and a shared
    // one would fade on other objects too.
    playerMaterial_ = std::make_shared<engine::Material>(
        shared ? *shared : engine::Material{CubeTemplateBuilder::kPlayerMesh});
    player_->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(playerMaterial_);
    playerAlpha_ = playerMaterial_->color.a;

    GameObject& view = stage.CreateObject("Clip Camera");
    auto& camera = view.AddComponent<engine::Camera>();
    camera.fieldOfView = kFieldOfView;
    // Far enough that the cube with what stands on it fits the view with a margin.
    const float radius = (0.5f * side + 1.0f) * std::sqrt(3.0f);
    // For side 3 the radius is (1.5 + 1) * 1.73 = 4.33, the reach to a corner of a cube one unit
    // larger on each side; divided by the tangent of 15 degrees and times 0.75 this gives a
    // distance of about 12.1.
    const float distance = radius / std::tan(0.5f * kFieldOfView * engine::kDegToRad) * 0.75f;
    camera.farClipPlane = 4.0f * distance;
    const Rotation turn = Rotation::Euler(pitch, yaw, 0.0f);
    view.transform().SetRotation(turn);
    // Moves the camera back along its own turned z axis, which keeps the origin on that axis at
    // any yaw and pitch.
    view.transform().SetPosition(turn * Float3{0.0f, 0.0f, -distance});
}

void HelpClipStage::Show(double seconds) {
    const ClipFrame frame = clip_.timeline().At(seconds);
    const CubeLayout& layout = clip_.layout();
    const PuzzleModel& model = clip_.timeline().model();
    player_->transform().SetPosition(frame.player.position);
    player_->transform().SetRotation(frame.player.rotation);
    playerMaterial_->color.a = playerAlpha_ * frame.player.alpha;
    player_->SetActive(frame.player.alpha > 0.0f);
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        // Movable tiles are left to the second loop, as they may have left their start field.
        if (tiles_[i] && !layout.Fields()[i].movable) {
            tiles_[i]->SetActive(!frame.state.vanished.Contains(static_cast<int>(i)));
        }
        if (fragments_[i]) {
            fragments_[i]->SetActive(!frame.state.taken.Contains(static_cast<int>(i)));
        }
    }
    const std::vector<int>& movable = model.MovableTiles();
    for (std::size_t slot = 0; slot < movable.size(); ++slot) {
        // A slot's object and its vanished flag both go by the start field, while movableTiles
        // holds where the tile is now.
        const int start = movable[slot];
        GameObject& tile = *tiles_[static_cast<std::size_t>(start)];
        tile.SetActive(!frame.state.vanished.Contains(start));
        const FieldLayout& on = layout.Field(frame.state.movableTiles[slot]);
        Place(tile, on, layout.Field(start));
        // Overrides the position just set, since the state in a drag frame still has the tile on
        // the field it is leaving.
        if (frame.draggedTile == static_cast<int>(slot)) {
            tile.transform().SetPosition(frame.draggedTilePosition);
        }
    }
}

GameObject& HelpClipStage::Object(engine::Scene& stage, const std::string& name,
                                  const std::string& mesh, const std::string& material) {
    GameObject& object = stage.CreateObject(name);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(mesh);
    const auto found = materials_.find(material.empty() ? mesh : material);
    if (found != materials_.end()) {
        renderer.SetSharedMaterial(found->second);
    }
    return object;
}

// On the field, turned as the tile that started on `origin` is (arrows keep their turn).
void HelpClipStage::Place(GameObject& object, const FieldLayout& field, const FieldLayout& origin) {
    object.transform().SetPosition(field.position.ToFloat3());
    object.transform().SetRotation(field.Rotation() * origin.TileLocalRotation());
}

}  // namespace rollover
