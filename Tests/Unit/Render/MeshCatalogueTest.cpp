/*
 * Checks the catalogue that gives mesh names their drawing style, both against the real content
 * and against small inline files. The content test gathers names by two routes, from renderers on
 * built cube templates and from the raw JSON of the scenes, then looks each one up in the loaded
 * styles. The inline tests pin how keys are read and how errors are collected.
 */
#include "Engine/Render/MeshCatalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "ContentPath.h"
#include "Engine/Data/DataError.h"
#include "Engine/Data/TextFile.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Puzzle/CubeFileReader.h"
#include "Puzzle/CubeTemplateBuilder.h"

namespace rollover::engine {
namespace {

using rollover::testing::kContent;

// Walks the JSON depth first and adds each string stored under a "mesh" key, at any depth. For
// {"mesh": "a", "parts": [{"mesh": "b"}]} it collects a and b; the set drops repeats.
void CollectMeshNames(const nlohmann::json& value, std::set<std::string>& names) {
    if (value.is_object()) {
        for (const auto& [key, item] : value.items()) {
            if (key == "mesh" && item.is_string()) {
                names.insert(item.get<std::string>());
            }
            // Recursing after a match is harmless, since a string is neither an object nor an
            // array and ends the walk.
            CollectMeshNames(item, names);
        }
    } else if (value.is_array()) {
        for (const auto& item : value) {
            CollectMeshNames(item, names);
        }
    }
}

// A mesh name without a style draws as a plain block, which nobody would notice in a test of
// the rules: every name the templates and scenes use must be in the content's mesh file.
TEST(MeshCatalogueTest, TheContentStylesEveryMeshTheTemplatesAndScenesUse) {
    const MeshCatalogue catalogue = MeshCatalogue::Load(kContent / "Meshes.json");
    std::set<std::string> used;
    Scene scene;
    CubeTemplateBuilder builder(scene);
    for (const auto& cube : std::filesystem::directory_iterator(kContent / "Cubes")) {
        // The built objects stay in the scene, and the loop below reads the mesh names from them.
        builder.Build(*LoadCubeFile(cube.path()).layout);
    }
    for (GameObject* root : scene.RootObjects()) {
        for (const MeshRenderer* renderer : root->GetComponentsInChildren<MeshRenderer>(true)) {
            used.insert(renderer->mesh());
        }
    }
    for (const char* file : {"Scenes/Main.json", "Scenes/Loading.json"}) {
        // The scene files are searched as plain JSON, so no scene has to be built from them.
        CollectMeshNames(nlohmann::json::parse(*ReadTextFile(kContent / file).text), used);
    }
    // Guards against a pass without substance: if the collecting found nothing, the loop below
    // would check nothing.
    EXPECT_GT(used.size(), 10u);
    for (const std::string& name : used) {
        EXPECT_TRUE(catalogue.styles().contains(name)) << name << " has no style in Meshes.json";
    }
}

TEST(MeshCatalogueTest, ReadsEveryKeyOfAStyle) {
    // Each value given here should differ from the style's default, otherwise a key that is never
    // read could go unnoticed.
    const MeshCatalogue catalogue = MeshCatalogue::Parse(
        R"({"meshes": {"gem": {"shape": "gem", "size": [1, 2, 3], "offset": [0, -0.5, 0],
            "bevel": 0.1, "marking": "ring", "gloss": 0.5, "glow": 0.25, "additive": true,
            "shadow": 0.8, "shadowLevel": -0.3}}})",
        "meshes.json");
    const MeshStyle& gem = catalogue.Find("gem");
    EXPECT_EQ(gem.shape, MeshShape::Gem);
    EXPECT_EQ(gem.size, (Float3{1, 2, 3}));
    EXPECT_EQ(gem.offset, (Float3{0, -0.5f, 0}));
    EXPECT_FLOAT_EQ(gem.bevel, 0.1f);
    EXPECT_EQ(gem.marking, SurfaceMarking::Ring);
    EXPECT_FLOAT_EQ(gem.gloss, 0.5f);
    EXPECT_FLOAT_EQ(gem.glow, 0.25f);
    EXPECT_TRUE(gem.additive);
    EXPECT_FLOAT_EQ(gem.shadow, 0.8f);
    EXPECT_FLOAT_EQ(gem.shadowLevel, -0.3f);
    // A name the file does not know draws as the default block.
    EXPECT_EQ(catalogue.Find("nothing").shape, MeshShape::Block);
}

TEST(MeshCatalogueTest, EveryWrongKeyIsReportedWithItsLine) {
    try {
        // Three entries are wrong in different ways, and parsing must go on past the first to
        // report them all in one exception.
        MeshCatalogue::Parse(
            "{\"meshes\": {\n"
            "  \"a\": {\"shape\": \"sphere\"},\n"
            "  \"b\": {\"size\": [1, 2]},\n"
            "  \"c\": {\"colour\": 1}\n"
            "}}",
            "meshes.json");
        FAIL() << "no error";
    } catch (const DataError& error) {
        // An assert rather than an expect, because the lines below index into the list.
        ASSERT_EQ(error.diagnostics().size(), 3u);
        EXPECT_EQ(error.diagnostics()[0].line, 2);
        // The message for an unknown shape names a shape that would be accepted.
        EXPECT_NE(error.diagnostics()[0].message.find("\"block\""), std::string::npos);
        EXPECT_EQ(error.diagnostics()[1].line, 3);
        EXPECT_EQ(error.diagnostics()[2].line, 4);
        EXPECT_NE(error.diagnostics()[2].message.find("colour"), std::string::npos);
        EXPECT_EQ(error.diagnostics()[0].file, "meshes.json");
    }
}

}  // namespace
}  // namespace rollover::engine
