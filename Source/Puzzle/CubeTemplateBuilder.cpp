/*
 * Assembles cube templates as object trees below an inactive library object. The constructor
 * registers the component types, then creates the library and the spark and pick-effect templates.
 * These must exist before Build runs, because AddTile and AddFragment hand out references to them.
 * Build makes the root, the solid core and one object per field of the layout, and AddPlane,
 * AddTile, AddFragment and AddPlayer hang their parts below that field. Renderers are added
 * through AddRenderer, which takes materials from the builder's one table and fills in the missing
 * ones as it goes.
 */
#include "Puzzle/CubeTemplateBuilder.h"

#include <stdexcept>
#include <utility>

#include "Engine/Audio/AudioComponents.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/PhysicsComponents.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/RenderComponents.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Motion/MotionComponents.h"
#include "Motion/Transparency.h"
#include "Pointing/MouseEventsEmitter.h"
#include "Pointing/PointerComponents.h"
#include "Puzzle/ArrowTile.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeCore.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/CubeFieldPlane.h"
#include "Puzzle/FinishTile.h"
#include "Puzzle/FinishTileParticle.h"
#include "Puzzle/Fragment.h"
#include "Puzzle/FragmentPickEffect.h"
#include "Puzzle/Layout/CubeLayout.h"
#include "Puzzle/Player.h"
#include "Puzzle/PuzzleComponents.h"
#include "Puzzle/SlipperyTile.h"
#include "Puzzle/SolidTile.h"
#include "Puzzle/VanishTile.h"

namespace rollover {
namespace {

using engine::GameObject;

constexpr int kBeamCount = 2;
constexpr float kBeamAlpha = 0.5f;

constexpr const char* kBeamMesh = "finish-beam";
constexpr const char* kSparkMesh = "spark";
constexpr const char* kPickEffectMesh = "fragment-pick";

// None has no mesh of its own and leaves the switch to share the solid tile's name, so the caller
// gets a usable string for a kind without a case too.
const char* TileMeshName(TileKind kind) {
    switch (kind) {
        case TileKind::Solid:
            return "tile-solid";
        case TileKind::Slippery:
            return "tile-slippery";
        case TileKind::Vanish:
            return "tile-vanish";
        case TileKind::Finish:
            return "tile-finish";
        case TileKind::Arrow:
            return "tile-arrow";
        case TileKind::None:
            break;
    }
    return "tile-solid";
}

// Adds the component class that matches the kind and returns it as a Tile, so that AddTile can set
// the common fields without knowing the class. Solid and None both end in the SolidTile after the
// switch, so there is a component to return whatever the kind.
Tile& AddTileComponent(GameObject& object, TileKind kind) {
    switch (kind) {
        case TileKind::Slippery:
            return object.AddComponent<SlipperyTile>();
        case TileKind::Vanish:
            return object.AddComponent<VanishTile>();
        case TileKind::Finish:
            return object.AddComponent<FinishTile>();
        case TileKind::Arrow:
            return object.AddComponent<ArrowTile>();
        case TileKind::Solid:
        case TileKind::None:
            break;
    }
    return object.AddComponent<SolidTile>();
}

std::string FieldName(const FieldLayout& field) {
    return "Field " + std::to_string(field.position.x) + " " + std::to_string(field.position.y) +
           " " + std::to_string(field.position.z);
}

}  // namespace

const std::vector<std::string>& CubeTemplateBuilder::Meshes() {
    // Built once, on the first call, and kept for the life of the process, so callers may hold on
    // to the returned reference.
    static const std::vector<std::string> meshes = [] {
        std::vector<std::string> names = {kPlayerMesh,     kFragmentMesh, kPickEffectMesh,
                                          kFieldPlaneMesh, kBeamMesh,     kSparkMesh,
                                          kCoreMesh};
        // None is left out because TileMesh gives it the solid tile's name, which would then stand
        // in the list twice.
        for (const TileKind kind : {TileKind::Solid, TileKind::Slippery, TileKind::Vanish,
                                    TileKind::Finish, TileKind::Arrow}) {
            names.emplace_back(TileMesh(kind));
        }
        return names;
    }();
    return meshes;
}

CubeTemplateBuilder::CubeTemplateBuilder(engine::Scene& scene, Content content)
    : scene_(scene),
      hitClips_(std::move(content.hitClips)),
      materials_(std::move(content.materials)) {
    // Whatever the templates hold must be known to the registry for clones to copy it.
    engine::RegisterRenderComponents();
    engine::RegisterAudioComponents();
    engine::RegisterPhysicsComponents();
    RegisterMotionComponents();
    RegisterPointerComponents();
    RegisterPuzzleComponents();

    library_ = &scene_.CreateObject("Cube Templates");
    // Switched off before anything is hung below it, so that components added to the templates
    // later find themselves in an inactive tree from the start.
    library_->SetActive(false);
    // Without clips from the content the list is filled with roll-hit-1, roll-hit-2 and
    // roll-hit-3, counting from 1 up to and including kHitClipCount.
    if (hitClips_.empty()) {
        for (int i = 1; i <= kHitClipCount; ++i) {
            hitClips_.push_back(engine::MakeAudioClip("roll-hit-" + std::to_string(i)));
        }
    }
    // Comes last because it needs the library object to hang the effects below and the material
    // table to draw them with.
    MakeEffectTemplates();
}

const char* CubeTemplateBuilder::TileMesh(TileKind kind) {
    return TileMeshName(kind);
}

GameObject& CubeTemplateBuilder::MakeObject(const std::string& name, GameObject& parent) {
    return scene_.CreateObject(name, &parent.transform());
}

void CubeTemplateBuilder::AddRenderer(GameObject& object, const std::string& mesh) {
    AddRenderer(object, mesh, mesh);
}

void CubeTemplateBuilder::AddRenderer(GameObject& object, const std::string& mesh,
                                      const std::string& materialName) {
    // A reference into the table, not a copy: looking up an unknown name adds an empty entry, and
    // the assignment below fills that same entry. The next renderer that asks for the name then
    // finds this material and shares it.
    std::shared_ptr<engine::Material>& material = materials_[materialName];
    if (!material) {
        material = std::make_shared<engine::Material>(engine::Material{materialName});
    }
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(mesh);
    renderer.SetSharedMaterial(material);
}

// The spark needs its Transparency for more than looks. FinishTileParticle switches itself off at
// the end of its life only if it has one, and FinishTile relaunches only switched-off sparks, so
// without it a new copy would be made for each spark sent.
void CubeTemplateBuilder::MakeEffectTemplates() {
    sparkTemplate_ = &MakeObject("Spark", *library_);
    sparkTemplate_->AddComponent<Transparency>();
    AddRenderer(*sparkTemplate_, kSparkMesh);
    sparkTemplate_->AddComponent<FinishTileParticle>();

    pickEffectTemplate_ = &MakeObject("Pick Effect", *library_);
    AddRenderer(*pickEffectTemplate_, kPickEffectMesh);
    pickEffectTemplate_->AddComponent<FragmentPickEffect>();
}

GameObject& CubeTemplateBuilder::Build(const CubeLayout& layout) {
    // Checked before the first object is made, so that a refused layout leaves no half-built tree
    // in the library.
    if (layout.PlayerField() < 0) {
        throw std::invalid_argument("a cube template needs a player");
    }
    GameObject& root = MakeObject(layout.Name(), *library_);
    root.AddComponent<Cube>();
    // The cube's body, just inside its planes, so that the pointer never reaches a plane
    // through the cube: rays that pass a switched-off plane stop here.
    GameObject& core = MakeObject("Core", root);
    const auto side = static_cast<float>(layout.Size());
    core.AddComponent<engine::BoxCollider>().size = {side, side, side};
    GameObject& body = MakeObject("Body", core);
    // The scale goes on this child and not on Core, whose collider already has the full side. For
    // a layout of size 3 the collider is 3 units wide by itself, and scaling Core as well would
    // enlarge it again.
    body.transform().SetLocalScale({side, side, side});
    body.AddComponent<Transparency>();
    AddRenderer(body, kCoreMesh);
    body.AddComponent<CubeCore>();
    for (const FieldLayout& field : layout.Fields()) {
        GameObject& fieldObject = MakeObject(FieldName(field), root);
        // Position and rotation are set on the field alone; the plane, tile, fragment and player
        // below it inherit them and are laid out as if the face were level.
        fieldObject.transform().SetLocalPosition(field.position.ToFloat3());
        fieldObject.transform().SetLocalRotation(field.Rotation());
        fieldObject.AddComponent<CubeField>();
        AddPlane(fieldObject);
        if (field.HasTile()) {
            AddTile(fieldObject, field);
        }
        // Two questions in one value: None means no fragment at all, and of the other kinds only
        // Irreversible sets the flag that makes undo leave the fragment taken.
        if (field.fragment != FragmentKind::None) {
            AddFragment(fieldObject, field.fragment == FragmentKind::Irreversible);
        }
        if (field.player) {
            AddPlayer(fieldObject);
        }
    }
    return root;
}

// The plane is a child with its own collider and emitter. The collider has no height along local
// y, the direction that the field's rotation turns out of the face.
void CubeTemplateBuilder::AddPlane(GameObject& field) {
    GameObject& plane = MakeObject("Plane", field);
    plane.AddComponent<Transparency>();  // hidden until a drag lights it
    AddRenderer(plane, kFieldPlaneMesh);
    // Flat in the face, one field across.
    plane.AddComponent<engine::BoxCollider>().size = {1.0f, 0.0f, 1.0f};
    plane.AddComponent<MouseEventsEmitter>();
    plane.AddComponent<CubeFieldPlane>();
}

void CubeTemplateBuilder::AddTile(GameObject& field, const FieldLayout& layout) {
    GameObject& object = MakeObject("Tile", field);
    object.transform().SetLocalRotation(layout.TileLocalRotation());
    object.AddComponent<Transparency>();
    // A movable tile has a shape of its own (raised, with a grip) in its kind's colour.
    const std::string mesh = TileMesh(layout.tile);
    // The mesh name changes for a movable tile but the material name does not. A movable slippery
    // tile is drawn with the mesh tile-slippery-movable and the material tile-slippery, while a
    // fixed one uses tile-slippery for both.
    AddRenderer(object, layout.movable ? mesh + kMovableMeshSuffix : mesh, mesh);
    Tile& tile = AddTileComponent(object, layout.tile);
    tile.movable = layout.movable;

    // Only a finish tile passes this cast, so the other kinds get neither beams nor a spark
    // template.
    if (auto* finish = dynamic_cast<FinishTile*>(&tile)) {
        // Refers to the one spark in the library. FinishTile clones it below itself when it sends
        // sparks up, so a change to that spark template reaches the finish tiles of all cubes
        // built here.
        finish->particle = sparkTemplate_->GetComponent<FinishTileParticle>();
        for (int i = 0; i < kBeamCount; ++i) {
            GameObject& beam = MakeObject("Beam", object);
            auto& glow = beam.AddComponent<Transparency>();
            // The beam shows as much as its tile does, at its own softer alpha.
            glow.startAlpha = 1.0f;
            glow.baseAlpha = kBeamAlpha;
            AddRenderer(beam, kBeamMesh);
            // The tile keeps the beam's Transparency rather than its object, because colour
            // changes go through it; the object is reached from there when the beams swell.
            finish->beams.emplace_back(glow);
        }
    }
}

void CubeTemplateBuilder::AddFragment(GameObject& field, bool irreversible) {
    GameObject& object = MakeObject("Fragment", field);
    object.AddComponent<Transparency>();
    AddRenderer(object, kFragmentMesh);
    auto& fragment = object.AddComponent<Fragment>();
    fragment.irreversible = irreversible;
    // The same effect object serves all fragments of this builder; a fragment clones it when taken
    // and leaves the original untouched.
    fragment.pickEffect = pickEffectTemplate_;
}

void CubeTemplateBuilder::AddPlayer(GameObject& field) {
    GameObject& object = MakeObject("Player", field);
    object.AddComponent<Transparency>();
    AddRenderer(object, kPlayerMesh);
    object.AddComponent<Player>().hitClips = hitClips_;
}

}  // namespace rollover
