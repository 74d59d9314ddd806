/*
 * Loads small scene texts and checks that the presentation and input components come out with the
 * authored values. SetUp registers the component types, Load turns JSON into objects in the
 * fixture's scene, and the tests then inspect the components directly. One test also runs a frame,
 * to see the loaded fields take effect together. Another reaches methods by their registered
 * names, the way a control set up in data would.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Data/DataError.h"
#include "Engine/Data/DataLoader.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/RenderComponents.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/TextLabel.h"
#include "Motion/MotionComponents.h"
#include "Motion/Transparency.h"
#include "Puzzle/InputEvents.h"
#include "Puzzle/PuzzleComponents.h"

namespace rollover {
namespace {

using engine::GameObject;
using engine::Rgba;

// Scene files name the presentation components and their authored fields as registered.
class PresentationContentTest : public ::testing::Test {
protected:
    // Registration comes before any Load, since the scene text refers to components by type name.
    // It runs again for each test in the process, so the three functions have to tolerate repeated
    // calls.
    void SetUp() override {
        engine::RegisterRenderComponents();
        RegisterMotionComponents();
        RegisterPuzzleComponents();
    }

    // Returns the top-level objects in the order of the text, so roots[0] is the first entry under
    // "objects".
    std::vector<GameObject*> Load(std::string text) {
        return loader.LoadSceneText(scene, std::move(text), "Scene.json");
    }

    engine::Scene scene;
    engine::DataLoader loader;
};

TEST_F(PresentationContentTest, AuthoredFieldsAreReadWithTheConstructorsDefaultsForTheRest) {
    const auto roots = Load(R"({ "objects": [
        { "name": "Title", "components": [
            { "type": "TextLabel", "text": "1-1", "color": "#ff000080" },
            { "type": "Transparency", "baseAlpha": 0.5, "startAlpha": 1 } ] },
        { "name": "Tile", "components": [
            { "type": "MeshRenderer", "mesh": "tile", "material": {"name": "Stone", "color": "#00ff00"} },
            { "type": "RawImage", "texture": "intro" },
            { "type": "Transparency" } ] } ] })");
    const Transparency& title = *roots[0]->GetComponent<Transparency>();
    EXPECT_FLOAT_EQ(title.baseAlpha, 0.5f);
    EXPECT_FLOAT_EQ(title.startAlpha, 1.0f);
    EXPECT_FLOAT_EQ(title.fadeDuration, 0.3f);
    EXPECT_EQ(roots[0]->GetComponent<engine::TextLabel>()->text(), "1-1");
    // The last two hex digits are alpha: 0x80 is 128, giving 128/255. A colour with six digits,
    // like the tile's below, gets alpha 1.
    EXPECT_EQ(roots[0]->GetComponent<engine::TextLabel>()->color(),
              (Rgba{1.0f, 0.0f, 0.0f, 128.0f / 255.0f}));

    const Transparency& tile = *roots[1]->GetComponent<Transparency>();
    EXPECT_FLOAT_EQ(tile.baseAlpha, 1.0f);
    EXPECT_FLOAT_EQ(tile.startAlpha, 0.0f);
    const auto& renderer = *roots[1]->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(renderer.mesh(), "tile");
    ASSERT_NE(renderer.sharedMaterial(), nullptr);
    EXPECT_EQ(renderer.sharedMaterial()->name, "Stone");
    EXPECT_EQ(renderer.sharedMaterial()->color, (Rgba{0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(roots[1]->GetComponent<engine::RawImage>()->texture(), "intro");

    // The first frame starts the Transparency, which replaces the authored label alpha of 128/255
    // with startAlpha times baseAlpha: 1 x 0.5 = 0.5.
    scene.RunFrame(0.1f);
    EXPECT_FLOAT_EQ(roots[0]->GetComponent<engine::TextLabel>()->color().a, 0.5f);
}

TEST_F(PresentationContentTest, AMaterialOfTheWrongShapeIsAnError) {
    // Here the material is a bare string instead of an object; the next text has an object with
    // the key "colour" instead of "color". Both fail, and neither leaves an object in the scene.
    EXPECT_THROW(Load(R"({ "objects": [ { "name": "Tile", "components": [
                     { "type": "MeshRenderer", "material": "#00ff00" } ] } ] })"),
                 engine::DataError);
    EXPECT_THROW(Load(R"({ "objects": [ { "name": "Tile", "components": [
                     { "type": "MeshRenderer", "material": {"colour": "#00ff00"} } ] } ] })"),
                 engine::DataError);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(PresentationContentTest, ControlsCanCallTheInputCommands) {
    Load(R"({ "objects": [
        { "name": "Input Events", "components": [ { "type": "InputEvents" } ] } ] })");
    InputEvents& hub = InputEvents::Get();
    std::string log;
    hub.OnUndo.Subscribe([&log] { log += "undo "; });
    hub.OnPreviousPage.Subscribe([&log] { log += "previous "; });
    hub.OnNextPage.Subscribe([&log] { log += "next "; });
    const auto* type = engine::ComponentRegistry::Global().Find("InputEvents");
    ASSERT_NE(type, nullptr);
    // Each name leads to its own event, and the log keeps the call order, so a method bound to the
    // wrong event would change the text.
    for (const char* method : {"Undo", "PreviousPage", "NextPage"}) {
        const auto info = type->FindMethod(method);
        ASSERT_NE(info, nullptr) << method;
        info->invoke(hub, {});
    }
    EXPECT_EQ(log, "undo previous next ");
}

}  // namespace
}  // namespace rollover
