// The dialogue a cube reads as the last step of its start: none without a document, and a
// document that does not read leaves the cube otherwise complete.

#include <gtest/gtest.h>

#include <string>

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Motion/Transparency.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/Player.h"
#include "Puzzle/SolidTile.h"
#include "Unit/Puzzle/PuzzleTestScene.h"

namespace rollover::testing {
namespace {

using engine::GameObject;

struct DialogueCase {
    const char* name;
    std::string asset;
    bool read;    // the cube has a Dialogue afterwards
    bool failed;  // the start ended in an error
};

TEST(CubeDialogue, IsReadLastWhenTheCubeStarts) {
    const std::string line = "<node-group><node><text>line</text></node></node-group>";
    const DialogueCase cases[] = {
        {"no document", "", false, false},
        {"an intro",
         "<dialogue xmlns=\"DialogueSchema.xsd\"><intro>" + line + "</intro></dialogue>", true,
         false},
        {"not well-formed", "<dialogue xmlns=\"DialogueSchema.xsd\"><intro>", false, true},
    };
    for (const DialogueCase& c : cases) {
        SCOPED_TRACE(c.name);
        PuzzleTestScene world;
        int loaded = 0;
        world.cubeManager.OnCubeLoaded.Subscribe([&loaded] { ++loaded; });
        Cube* cube = nullptr;
        {
            engine::Scene::AwakeBatch batch(world.scene);
            GameObject& root = world.Object("Cube");
            cube = &root.AddComponent<Cube>();
            cube->dialogueAsset = c.asset;
            GameObject& field = world.Object("Field", {0, 2, 0}, &root);
            field.AddComponent<CubeField>();
            GameObject& tile = world.Object("Tile", {0, 2, 0}, &field);
            tile.AddComponent<Transparency>();
            tile.AddComponent<SolidTile>();
            GameObject& player = world.Object("Player", {0, 2, 0}, &field);
            player.AddComponent<Transparency>();
            player.AddComponent<Player>();
        }
        world.Frames(1);

        EXPECT_EQ(cube->Dialogue() != nullptr, c.read);
        if (c.read) {
            EXPECT_NE(cube->Dialogue()->Intro(), nullptr);
        }
        EXPECT_EQ(world.errors.size(), c.failed ? 1u : 0u);
        // Everything before the reading has happened: the cube plays.
        EXPECT_EQ(loaded, 1);
        EXPECT_NE(cube->GetField({0, 2, 0}), nullptr);
        EXPECT_EQ(world.input.OnRollMove.Count(), 1u);
    }
}

}  // namespace
}  // namespace rollover::testing
