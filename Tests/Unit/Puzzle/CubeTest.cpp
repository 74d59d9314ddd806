// The cube's start with its two failures, the fields' slots, and the template a cube file
// becomes, cloned as the game clones it.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "Engine/Physics/BoxCollider.h"
#include "Engine/Render/MaterialsFile.h"
#include "Engine/Render/MeshRenderer.h"
#include "Motion/Transparency.h"
#include "Pointing/MouseEventsEmitter.h"
#include "Puzzle/ArrowTile.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/CubeFieldPlane.h"
#include "Puzzle/CubeFileReader.h"
#include "Puzzle/CubeTemplateBuilder.h"
#include "Puzzle/FinishTile.h"
#include "Puzzle/FinishTileParticle.h"
#include "Puzzle/Fragment.h"
#include "Puzzle/Player.h"
#include "Puzzle/SolidTile.h"
#include "Puzzle/Tile.h"
#include "Unit/Puzzle/PuzzleTestScene.h"

namespace rollover::testing {
namespace {

using engine::Float3;
using engine::GameObject;
using engine::Int3;

// Loads a cube from the fixtures directory. A file that does not parse throws here, naming the
// fixture, so a broken fixture ends the test at its source and no caller ever reads an empty
// layout.
CubeLayout Fixture(const std::string& name) {
    CubeParseResult result = LoadCubeFile(std::string(ROLLOVER_FIXTURES_DIR) + "/Cubes/" + name);
    if (!result.layout) {
        throw std::runtime_error("bad fixture " + name);
    }
    // The layout is part of the local result, not a local itself, so a plain return would copy it.
    // The explicit move hands its contents to the caller.
    return std::move(*result.layout);
}

class CubeStart : public ::testing::Test {
protected:
    // A cube root with one field at `position`, holding a solid tile and, if asked, the player.
    Cube& MakeCube(const Float3& position, bool withPlayer) {
        // The batch lives until the function returns, so it spans the creation of the root, field,
        // tile and optional player.
        engine::Scene::AwakeBatch batch(world.scene);
        GameObject& root = world.Object("Cube");
        Cube& cube = root.AddComponent<Cube>();
        GameObject& field = world.Object("Field", position, &root);
        field.AddComponent<CubeField>();
        GameObject& tile = world.Object("Tile", position, &field);
        tile.AddComponent<Transparency>();
        tile.AddComponent<SolidTile>();
        if (withPlayer) {
            GameObject& player = world.Object("Player", position, &field);
            player.AddComponent<Transparency>();
            player.AddComponent<Player>();
        }
        // Subscribed before any frame has run, so a report made while the cube starts is counted.
        // Each call adds one more listener; a test that builds two cubes and still expects zero
        // relies on neither start reporting.
        world.cubeManager.OnCubeLoaded.Subscribe([this] { ++loaded; });
        return cube;
    }

    PuzzleTestScene world;
    // Raised once per listener for each report that a cube has loaded, and read back to tell a
    // finished start from a failed one.
    int loaded = 0;
};

TEST_F(CubeStart, BuildsItsGridFindsItsPlayerSubscribesAndReportsLoaded) {
    Cube& cube = MakeCube({0, 2, 0}, true);
    EXPECT_EQ(cube.GetField({0, 2, 0}), nullptr);  // not before it starts
    // One frame is enough to run the start. The same query gave null just before it.
    world.Frames(1);
    ASSERT_NE(cube.GetField({0, 2, 0}), nullptr);
    // A cell without a field and coordinates beyond the grid both give null, so a caller may probe
    // a neighbour without checking the range first.
    EXPECT_EQ(cube.GetField({0, 1, 0}), nullptr);
    EXPECT_EQ(cube.GetField({9, 9, 9}), nullptr);
    EXPECT_NE(cube.Player(), nullptr);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(world.input.OnRollMove.Count(), 1u);
    EXPECT_EQ(world.input.OnUndo.Count(), 1u);
    // The cube records the drag; its one field repaints its plane at every phase; the effects
    // player sounds the drag's start and end.
    EXPECT_EQ(world.input.OnTileMoveEnd.Count(), 3u);
    // The three counts fall 3, 2, 1: the end of a drag has the cube, the field and the effects
    // player; the start lacks the cube; the step is heard by the field alone.
    EXPECT_EQ(world.input.OnTileMoveStart.Count(), 2u);
    EXPECT_EQ(world.input.OnTileMoveStep.Count(), 1u);
    EXPECT_TRUE(world.errors.empty());

    // Destroying the root must take the subscriptions of the cube and its field along. After the
    // next frame the drag counts go from 3, 2, 1 to 1, 1, 0, and what is left belongs to the
    // effects player, which is not under this root.
    world.scene.Destroy(cube.gameObject());
    world.Frames(1);
    EXPECT_EQ(world.input.OnRollMove.Count(), 0u);
    EXPECT_EQ(world.input.OnUndo.Count(), 0u);
    EXPECT_EQ(world.input.OnTileMoveEnd.Count(), 1u) << "the effects player's";
    EXPECT_EQ(world.input.OnTileMoveStart.Count(), 1u) << "the effects player's";
    EXPECT_EQ(world.input.OnTileMoveStep.Count(), 0u);
}

// The player check comes first in the start. Without a player the grid stays empty, nothing is
// subscribed and no load is reported, so a failed cube cannot react to input.
TEST_F(CubeStart, FailsWithoutAPlayerBeforeDoingAnythingElse) {
    Cube& cube = MakeCube({0, 2, 0}, false);
    world.Frames(1);
    ASSERT_EQ(world.errors.size(), 1u);
    EXPECT_NE(world.errors[0].find("No player in active cube!!!"), std::string::npos);
    // This is the very cell that holds a field in the successful start, so null here shows that
    // the grid was never filled.
    EXPECT_EQ(cube.GetField({0, 2, 0}), nullptr);
    EXPECT_EQ(world.input.OnRollMove.Count(), 0u);
    EXPECT_EQ(loaded, 0);
}

TEST_F(CubeStart, FailsOnAFieldOutsideTheGridBeforeSubscribing) {
    // One position lies past the positive side along x, the other past the negative side along z,
    // so both directions of the range check are covered.
    for (const Float3 outside : {Float3{4, 0, 0}, Float3{0, 0, -4}}) {
        // The cube of the first round stays in the scene. Clearing the list and again expecting
        // exactly one error also shows that a failed start is not run again.
        world.errors.clear();
        // The player is needed even though the start fails: without one the missing player would
        // be reported and the grid check never reached.
        MakeCube(outside, true);
        world.Frames(1);
        ASSERT_EQ(world.errors.size(), 1u);
        EXPECT_NE(world.errors[0].find("Grid size is too small to insert this item!"),
                  std::string::npos);
        EXPECT_EQ(world.input.OnRollMove.Count(), 0u);
        EXPECT_EQ(loaded, 0);
    }
}

// A field with its plane and a solid tile, movable or not.
CubeField& MakeField(PuzzleTestScene& world, const Float3& position, bool movable) {
    // The field component exists before its plane and tile do, so the field can find them only
    // later. Callers must run a frame before they ask it for its plane or tiles.
    GameObject& object = world.Object("Field", position);
    CubeField& field = object.AddComponent<CubeField>();
    GameObject& plane = world.Object("Plane", {}, &object);
    plane.AddComponent<Transparency>();
    plane.AddComponent<engine::BoxCollider>();
    plane.AddComponent<MouseEventsEmitter>();
    plane.AddComponent<CubeFieldPlane>();
    GameObject& tile = world.Object("Tile", {}, &object);
    tile.AddComponent<Transparency>();
    // The flag is set after the component was added, so whatever sorts the tile by it has to read
    // it no earlier than the following frame.
    tile.AddComponent<SolidTile>().movable = movable;
    return field;
}

TEST_F(CubeStart, MovableTileFloatsAndIsTheActiveTile) {
    CubeField& fixed = MakeField(world, {0, 2, 0}, false);
    CubeField& floating = MakeField(world, {1, 2, 0}, true);
    world.Frames(1);

    // A field has two slots, and the movable flag decides which one a tile takes. A fixed tile
    // leaves the floating slot null, a movable one leaves the normal slot null, and the active
    // tile is the one present.
    EXPECT_NE(fixed.Tile(), nullptr);
    EXPECT_EQ(fixed.FloatingTile(), nullptr);
    EXPECT_EQ(fixed.GetActiveTile(), fixed.Tile());
    // The plane takes the mouse only where there is a tile to drag, so it is interactable on the
    // floating field and not on the fixed one.
    EXPECT_FALSE(fixed.Plane()->IsInteractable());
    EXPECT_EQ(floating.Tile(), nullptr);
    ASSERT_NE(floating.FloatingTile(), nullptr);
    EXPECT_TRUE(floating.FloatingTile()->movable);
    EXPECT_EQ(floating.GetActiveTile(), floating.FloatingTile());
    EXPECT_TRUE(floating.Plane()->IsInteractable());
    // The field at (0, 2, 0) is 2 away in y and 10 in z from the camera, so the distance is the
    // root of 4 + 100.
    EXPECT_FLOAT_EQ(fixed.CalcDistanceToCamera(), std::sqrt(104.0f));  // camera at z 10
}

class CubeTemplate : public ::testing::Test {
protected:
    PuzzleTestScene world;
    // Declared after the world because it is built from the world's scene. Members are initialised
    // in order of declaration and destroyed in reverse, so the scene outlives the builder.
    CubeTemplateBuilder builder{world.scene};
};

TEST_F(CubeTemplate, HoldsAFieldPerCellWithItsPlaneTileItemAndThePlayer) {
    const CubeLayout layout = Fixture("format-example.cube");
    const GameObject& root = builder.Build(layout);
    EXPECT_FALSE(root.activeInHierarchy());
    ASSERT_NE(root.GetComponent<Cube>(), nullptr);

    // The template is inactive, so the searches pass true to include inactive objects.
    const auto fields = root.GetComponentsInChildren<CubeField>(true);
    // Six faces of three by three fields make 54.
    ASSERT_EQ(fields.size(), 54u);
    // Fields are paired by index, so the builder has to create them in the order in which the
    // layout lists them.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldLayout& expected = layout.Fields()[i];
        const GameObject& field = fields[i]->gameObject();
        EXPECT_EQ(field.transform().position(), expected.position.ToFloat3());
        EXPECT_EQ(field.transform().eulerAngles(), expected.rotation);
        // Even a hole gets a field with a plane; only its tile is left out.
        EXPECT_EQ(field.GetComponentsInChildren<CubeFieldPlane>(true).size(), 1u);
        EXPECT_EQ(field.GetComponentsInChildren<Tile>(true).size(), expected.HasTile() ? 1u : 0u);
        EXPECT_EQ(field.GetComponentsInChildren<Fragment>(true).size(),
                  expected.fragment == FragmentKind::None ? 0u : 1u);
        EXPECT_EQ(field.GetComponentsInChildren<Player>(true).size(), expected.player ? 1u : 0u);
    }
    // Every entity fades through its own Transparency and starts invisible.
    for (const CubeEntity* entity : root.GetComponentsInChildren<CubeEntity>(true)) {
        const auto* fade = entity->gameObject().GetComponent<Transparency>();
        ASSERT_NE(fade, nullptr);
        EXPECT_EQ(fade->startAlpha, 0.0f);
    }
    // Looks are shared: one material per kind of entity.
    std::set<const engine::Material*> solidMaterials;
    for (const SolidTile* tile : root.GetComponentsInChildren<SolidTile>(true)) {
        solidMaterials.insert(
            tile->gameObject().GetComponent<engine::MeshRenderer>()->sharedMaterial().get());
    }
    // The set holds addresses, so a size of one means that all solid tiles point at the same
    // material object, not merely at equal ones. It would be zero if the cube had no solid tile.
    EXPECT_EQ(solidMaterials.size(), 1u);
}

TEST_F(CubeTemplate, DrawsEachMeshWithItsMaterialFromTheMaterialsFile) {
    const engine::MaterialTable materials = engine::MaterialsFile::Parse(
        R"({"materials": {"player": {"color": "#ff0000", "colors": {"_Rim": "#00ff00"}},
                          "tile-solid": {"color": "#0000ff80"}}})",
        "Materials.json");
    CubeTemplateBuilder drawn(world.scene, {materials, {}});
    const GameObject& root = drawn.Build(Fixture("format-example.cube"));

    const auto materialOf = [](const engine::Component& component) {
        return component.gameObject().GetComponent<engine::MeshRenderer>()->sharedMaterial();
    };
    const auto player = materialOf(*root.GetComponentInChildren<Player>(true));
    // Compares pointers: the mesh uses the table's own material, not a copy of it.
    EXPECT_EQ(player, materials.at("player"));
    // The six-digit colour names no alpha and comes out fully opaque.
    EXPECT_EQ(player->color, (engine::Rgba{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(player->GetColor("_Rim"), (engine::Rgba{0.0f, 1.0f, 0.0f, 1.0f}));
    for (const SolidTile* tile : root.GetComponentsInChildren<SolidTile>(true)) {
        EXPECT_EQ(materialOf(*tile), materials.at("tile-solid"));
    }
    // A mesh the table has no material for is drawn plain white, under its own name.
    const auto fragment = materialOf(*root.GetComponentInChildren<Fragment>(true));
    EXPECT_EQ(fragment->name, CubeTemplateBuilder::kFragmentMesh);
    EXPECT_EQ(fragment->color, engine::Rgba::White());
}

TEST_F(CubeTemplate, CloneWakesOnItsCellsWithReferencesIntoTheClone) {
    const CubeLayout layout = Fixture("format-example.cube");
    const GameObject& cubeTemplate = builder.Build(layout);
    // The returned cube belongs to the clone, not to the template, which is why the checks below
    // go through its own object.
    Cube& cube = world.cubeManager.LoadCube(cubeTemplate);
    world.Frames(1);
    const GameObject& clone = cube.gameObject();
    EXPECT_TRUE(clone.activeInHierarchy());
    EXPECT_EQ(world.cubeManager.ActiveCube(), &cube);
    EXPECT_TRUE(world.errors.empty());

    const FinishTile& finish = *clone.GetComponentInChildren<FinishTile>();
    ASSERT_EQ(finish.beams.size(), 2u);
    // The beams are part of the cube, so the clone's references must lead to its own copies. If
    // they still led into the template, the beams would belong to an inactive object.
    for (const auto& beam : finish.beams) {
        EXPECT_TRUE(beam->transform().IsChildOf(finish.transform()));
    }
    // Templates outside the cube stay shared.
    EXPECT_TRUE(finish.particle->transform().IsChildOf(builder.Library().transform()));
    const Fragment& fragment = *clone.GetComponentInChildren<Fragment>();
    EXPECT_EQ(fragment.pickEffect.Get()->transform().parent(), &builder.Library().transform());
    EXPECT_EQ(cube.Player()->hitClips, builder.HitClips());
    // In a cube of three the top face lies at y = 2 and the front face at z = -2, so this cell is
    // on the top face, in the row next to the front edge.
    EXPECT_EQ(cube.Player()->Field()->Position(), Int3(0, 2, -1));

    // The movable flag has to survive cloning, since the clone's field picks the slot by it when
    // it starts.
    const CubeField& movableField = *cube.GetField({2, 0, 0});
    ASSERT_NE(movableField.FloatingTile(), nullptr);
    EXPECT_TRUE(movableField.FloatingTile()->movable);
    EXPECT_EQ(movableField.Tile(), nullptr);
    EXPECT_EQ(cube.GetField({0, 0, -2})->Item(), &fragment);
    EXPECT_EQ(cube.GetField({0, 1, -2})->GetActiveTile(), nullptr);  // the front face's hole
}

TEST_F(CubeTemplate, ArrowTilesPointTheirLocalMinusXAlongTheirArrow) {
    const CubeLayout layout = Fixture("largest.cube");
    Cube& cube = world.cubeManager.LoadCube(builder.Build(layout));
    world.Frames(1);
    int arrows = 0;
    for (const FieldLayout& field : layout.Fields()) {
        if (field.tile != TileKind::Arrow) {
            continue;
        }
        ++arrows;
        const Tile& tile = *cube.GetField(field.position)->GetActiveTile();
        // Applying the rotation to the left vector shows where local minus X points in the world.
        // Rounding removes the float error of the rotation, so a component such as 0.9999 compares
        // equal to 1.
        EXPECT_EQ(Int3::Round(tile.transform().rotation() * Float3::Left()), field.arrowDirection)
            << field.position;
    }
    // Keeps the loop from passing without checking anything, should the fixture lose its arrows.
    EXPECT_GT(arrows, 2);
}

TEST_F(CubeTemplate, LoadingAnotherCubeReplacesTheActiveOne) {
    const GameObject& cubeTemplate = builder.Build(Fixture("one-field.cube"));
    Cube& first = world.cubeManager.LoadCube(cubeTemplate);
    world.Frames(1);
    // The handle can be tested after its cube is gone; the plain reference must not be used once
    // the second cube is loaded.
    const engine::Ref<Cube> old(first);
    Cube& second = world.cubeManager.LoadCube(cubeTemplate);
    world.Frames(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(world.cubeManager.ActiveCube(), &second);
    // One listener, not two: the replaced cube has withdrawn its own subscription.
    EXPECT_EQ(world.input.OnRollMove.Count(), 1u);
    // The library holds shared templates and is not itself a cube, so loading it is refused with
    // an exception.
    EXPECT_THROW(world.cubeManager.LoadCube(builder.Library()), std::invalid_argument);
}

}  // namespace
}  // namespace rollover::testing
