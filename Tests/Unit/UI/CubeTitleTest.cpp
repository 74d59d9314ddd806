#include "UI/CubeTitle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Data/DataLoader.h"
#include "Engine/Localization/LocalizationService.h"
#include "Engine/Localization/StringTable.h"
#include "Engine/UI/TextLabel.h"
#include "Game/GameComponents.h"
#include "Motion/Transparency.h"
#include "Unit/Flow/CubeFlowTestScene.h"

namespace rollover {
namespace {

constexpr float kTitleStep = 0.05f;

// A title shown in CUBE_TITLE and PLAYING over the game and cube managers, its text on a
// child label, with the cube names of a small English and German table. A returning user
// resumes at the cube given to Boot.
class CubeTitleTest : public ::testing::Test {
protected:
    void Boot(const char* lastCube, float topOffsetY = 50.0f) {
        {
            engine::Scene::AwakeBatch batch(flow.scene);
            engine::GameObject& canvas = flow.scene.CreateObject("Canvas");
            engine::GameObject& object = flow.scene.CreateObject("Cube Title", &canvas.transform());
            transparency = &object.AddComponent<Transparency>();
            title = &object.AddComponent<CubeTitle>();
            title->gameStates = {GameState::CUBE_TITLE, GameState::PLAYING};
            title->topOffsetY = topOffsetY;
            label = &flow.scene.CreateObject("Text", &object.transform())
                         .AddComponent<engine::TextLabel>();
        }
        flow.Returning(lastCube);
        flow.Boot();
    }

    float Y() const { return title->gameObject().transform().localPosition().y; }
    void Wait(float seconds) {
        for (float waited = 0.0f; waited < seconds - 1e-4f; waited += kTitleStep) {
            flow.Advance(kTitleStep);
        }
    }
    // Steps until `reached` holds, for at most ten seconds.
    template <class Condition>
    void WaitFor(Condition reached) {
        for (int frame = 0; frame < 200 && !reached(); ++frame) {
            flow.Advance(kTitleStep);
        }
    }

    engine::LocalizationService service{
        std::vector<engine::StringTable>{engine::StringTable::Parse("Cubes",
                                                                    "keys,en,de\n"
                                                                    "cube,Cube,W\xC3\xBCrfel\n"
                                                                    "2-3,The Bridge,Die Br\xC3\xBC"
                                                                    "cke\n",
                                                                    "Cubes.csv")}};
    engine::ScopedLocalizationService serviceScope{service};
    testing::CubeFlowTestScene flow;
    Transparency* transparency = nullptr;
    CubeTitle* title = nullptr;
    engine::TextLabel* label = nullptr;
};

TEST_F(CubeTitleTest, RestsBelowTheLayoutTopByItsOffset) {
    Boot("1-1", 80.0f);
    EXPECT_FLOAT_EQ(title->topY, 220.0f);
    EXPECT_FLOAT_EQ(Y(), 220.0f);
}

// The typical run: the fade-in of the resumed cube only writes the text, leaving the title at
// rest and invisible; winning fades it out at rest; the next cube's CUBE_TITLE centres the title
// with the new name and fades it in, and the cube's fade-in after the title time glides it up
// to rest in 0.4 s.
TEST_F(CubeTitleTest, ShownCentredForTheNextCubeThenGlidesUpWhenItFadesIn) {
    Boot("2-2");
    flow.AfterFade();
    EXPECT_FLOAT_EQ(Y(), 250.0f);
    EXPECT_FLOAT_EQ(transparency->Alpha(), 0.0f);
    EXPECT_EQ(label->text(), "Cube 2-2\n2-2");
    EXPECT_FALSE(title->titleState);
    flow.GameStates().SetState(GameState::PLAYING);

    flow.cubeManager->Win();
    EXPECT_FLOAT_EQ(Y(), 250.0f);
    WaitFor([this] { return flow.GameStateNow() == GameState::CUBE_TITLE; });
    ASSERT_EQ(flow.GameStateNow(), GameState::CUBE_TITLE);
    EXPECT_EQ(label->text(), "Cube 2-3\nThe Bridge");
    EXPECT_FLOAT_EQ(Y(), 0.0f);
    Wait(0.5f);
    EXPECT_FLOAT_EQ(transparency->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(Y(), 0.0f);

    WaitFor([this] { return flow.CubeStateNow() == CubeState::FADE_IN; });
    ASSERT_EQ(flow.CubeStateNow(), CubeState::FADE_IN);
    EXPECT_EQ(flow.GameStateNow(), GameState::PLAYING);
    Wait(0.2f);
    EXPECT_GT(Y(), 0.0f);
    EXPECT_LT(Y(), 250.0f);
    Wait(0.25f);
    EXPECT_FLOAT_EQ(Y(), 250.0f);
    EXPECT_FLOAT_EQ(transparency->Alpha(), 1.0f);
}

// A fade-out in the middle of the glide snaps the title to rest and fades it out; the glide
// still runs to its end, which is the same resting place.
TEST_F(CubeTitleTest, ACubeFadeOutSnapsTheTitleToRestAndFadesItOut) {
    Boot("2-3");
    flow.AfterFade();
    flow.GameStates().SetState(GameState::CUBE_TITLE);
    Wait(0.5f);
    flow.cubeManager->StateProvider().SetState(CubeState::FADE_IN);
    Wait(0.15f);
    ASSERT_LT(Y(), 250.0f);

    flow.cubeManager->StateProvider().SetState(CubeState::FADE_OUT);
    EXPECT_FLOAT_EQ(Y(), 250.0f);
    Wait(0.5f);
    EXPECT_FLOAT_EQ(Y(), 250.0f);
    EXPECT_FLOAT_EQ(transparency->Alpha(), 0.0f);
}

// The text follows a locale change at once, and a cube without a name shows its key.
TEST_F(CubeTitleTest, TheTextFollowsTheLocaleAndShowsMissingNamesAsTheirKeys) {
    Boot("2-3");
    flow.GameStates().SetState(GameState::CUBE_TITLE);
    service.SetSelectedLocale(engine::Locale{"de"});
    EXPECT_EQ(label->text(),
              "W\xC3\xBCrfel 2-3\nDie Br\xC3\xBC"
              "cke");

    flow.cubeManager->LoadPreview({0, 0});
    flow.AfterFade();
    EXPECT_EQ(label->text(), "W\xC3\xBCrfel 1-1\n1-1");
}

// Scene files name the title with its own and its UIElement fields.
TEST_F(CubeTitleTest, ScenesAuthorItsOffsetAndItsStates) {
    RegisterGameComponents();
    engine::DataLoader loader;
    engine::GameObject& object = *loader
                                      .LoadSceneText(flow.scene, R"({ "objects": [
        { "name": "Authored Title", "components": [ { "type": "Transparency" },
            { "type": "CubeTitle", "gameStates": [ "CUBE_TITLE" ], "topOffsetY": 20 } ] } ] })",
                                                     "Scene.json")
                                      .front();
    const auto& authored = *object.GetComponent<CubeTitle>();
    EXPECT_EQ(authored.gameStates, std::vector<GameState>{GameState::CUBE_TITLE});
    EXPECT_FLOAT_EQ(authored.topY, 280.0f);
    EXPECT_FLOAT_EQ(object.transform().localPosition().y, 280.0f);
}

}  // namespace
}  // namespace rollover
