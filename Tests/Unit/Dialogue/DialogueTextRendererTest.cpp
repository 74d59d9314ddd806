#include "Dialogue/DialogueTextRenderer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "Engine/Data/DataLoader.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/TextLabel.h"
#include "Unit/Controls/InteractionTestScene.h"
#include "Unit/Text/TestFonts.h"

namespace rollover {
namespace {

using engine::Color32;

constexpr float kFrame = 1.0f / 60.0f;

// A label with the typewriter on the game's services, stepped at 60 frames a second.
class DialogueTextRendererTest : public ::testing::Test {
protected:
    DialogueTextRendererTest() {
        engine::Scene::AwakeBatch batch(world.scene);
        engine::GameObject& object = world.scene.CreateObject("Dialogue Text");
        object.AddComponent<engine::RectTransform>().size = {900, 600};
        label = &object.AddComponent<engine::TextLabel>();
        renderer = &object.AddComponent<DialogueTextRenderer>();
        renderer->OnRenderFinish.Subscribe([this] { finishes.push_back(clock); });
    }

    void Frame(float seconds = kFrame) {
        clock += seconds;
        world.Frame(seconds);
    }

    // When each character was started, by the typewriter's own count, and when the finish came.
    struct Reveal {
        std::vector<float> starts;
        float finish = -1.0f;
    };
    Reveal RenderToTheEnd(const std::string& text) {
        renderer->RenderText(text);
        const std::size_t finishesBefore = finishes.size();
        const float begin = clock;
        Reveal reveal;
        while (finishes.size() == finishesBefore && clock - begin < 20.0f) {
            const int before = renderer->index;
            Frame();
            for (int i = before; i < renderer->index; ++i) {
                reveal.starts.push_back(clock - begin);
            }
        }
        if (finishes.size() > finishesBefore) {
            reveal.finish = finishes.back() - begin;
        }
        return reveal;
    }

    // The alpha drawn for each visible character (its first vertex).
    std::vector<int> DrawnAlphas() const {
        std::vector<int> alphas;
        for (const engine::TextCharacterInfo& each : label->characters()) {
            if (each.visible) {
                alphas.push_back(
                    label->displayedColors().at(static_cast<std::size_t>(each.vertexIndex)).a);
            }
        }
        return alphas;
    }

    engine::FontLibrary fonts =
        engine::FontLibrary::FromFolder(engine::testing::ContentFontsFolder());
    engine::ScopedCurrent<engine::FontLibrary> installedFonts{fonts};
    testing::InteractionTestScene world;
    engine::TextLabel* label = nullptr;
    DialogueTextRenderer* renderer = nullptr;
    float clock = 0.0f;
    std::vector<float> finishes;
};

// At speed 3 a character starts each third of a second, the first one period after the text;
// a stop character adds 0.3 s before the next one, spaces and line breaks cost nothing, and
// the finish comes one period after the last start.
TEST_F(DialogueTextRendererTest, CharactersStartOnePeriodApartWithPausesAfterStops) {
    constexpr float p = 1.0f / 3.0f;
    struct Case {
        const char* text;
        std::vector<float> starts;
        float finish;
    };
    const Case cases[] = {
        {"Hi", {p, 2 * p}, 3 * p},
        {"", {}, p},
        {"a b", {p, 2 * p, 2 * p}, 3 * p},
        {"a\\nb", {p, 2 * p, 2 * p}, 3 * p},
        {"a.b", {p, 2 * p, 3 * p + 0.3f}, 4 * p + 0.3f},
        {"Ja. Nein",
         {p, 2 * p, 3 * p, 4 * p + 0.3f, 4 * p + 0.3f, 5 * p + 0.3f, 6 * p + 0.3f, 7 * p + 0.3f},
         8 * p + 0.3f},
        {"ab", {p, 2 * p}, 3 * p},
        {"a!", {p, 2 * p}, 3 * p + 0.3f},  // a last stop delays the finish
    };
    for (const Case& each : cases) {
        const Reveal reveal = RenderToTheEnd(each.text);
        ASSERT_EQ(reveal.starts.size(), each.starts.size()) << each.text;
        for (std::size_t i = 0; i < each.starts.size(); ++i) {
            EXPECT_NEAR(reveal.starts[i], each.starts[i], 1.5f * kFrame)
                << '"' << each.text << "\" character " << i;
        }
        EXPECT_NEAR(reveal.finish, each.finish, 1.5f * kFrame) << each.text;
        EXPECT_FALSE(renderer->rendering);
    }
    EXPECT_TRUE(world.errors.empty());
}

TEST_F(DialogueTextRendererTest, OnlyTheEscapedLineBreakBecomesALineBreak) {
    const std::pair<const char*, const char*> cases[] = {
        {"one\\ntwo", "one\ntwo"}, {"a\\b", "a\\b"},   {"end\\", "end\\"},
        {"\\\\n", "\\\n"},         {"\\n\\n", "\n\n"},
    };
    for (const auto& [text, shown] : cases) {
        renderer->RenderText(text);
        EXPECT_EQ(label->text(), shown) << text;
    }
}

// Whatever base colour the label was authored with, a reveal starts from invisible white and
// ends with every character opaque white.
TEST_F(DialogueTextRendererTest, TheTextStartsInvisibleAndEndsOpaqueWhite) {
    label->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    Frame();
    renderer->RenderText("Hallo, Welt");
    EXPECT_EQ(label->color(), (engine::Rgba{1.0f, 1.0f, 1.0f, 0.0f}));
    Frame();
    for (const Color32& each : label->displayedColors()) {
        EXPECT_EQ(each, (Color32{255, 255, 255, 0}));
    }

    ASSERT_GT(RenderToTheEnd("Hallo, Welt").finish, 0.0f);
    Frame();
    EXPECT_EQ(label->color(), engine::Rgba::White());
    ASSERT_FALSE(label->displayedColors().empty());
    for (const Color32& each : label->displayedColors()) {
        EXPECT_EQ(each, (Color32{255, 255, 255, 255}));
    }
}

// A long frame starts several characters at once, each with its own fade of 0.2 s, whose alpha
// is truncated (half way is 127, not 128); later characters stay invisible.
TEST_F(DialogueTextRendererTest, ALongFrameStartsSeveralCharactersEachFadingOnItsOwn) {
    renderer->RenderText("abcdef");
    Frame(1.1f);  // three periods and a bit
    EXPECT_EQ(renderer->index, 3);
    Frame(0.1f);
    EXPECT_EQ(DrawnAlphas(), (std::vector<int>{127, 127, 127, 0, 0, 0}));
    Frame(0.11f);
    EXPECT_EQ(DrawnAlphas(), (std::vector<int>{255, 255, 255, 0, 0, 0}));
}

// A new text mid-reveal starts over from its first character; the fades of the old text do
// not reach the new one, even where it is shorter.
TEST_F(DialogueTextRendererTest, ANewTextRestartsTheRevealAndStopsTheOldFades) {
    renderer->RenderText("abcdefgh");
    while (renderer->index < 6) {
        Frame();
    }
    renderer->RenderText("xy");
    EXPECT_EQ(renderer->index, 0);
    EXPECT_TRUE(renderer->rendering);
    Frame();
    Frame();
    EXPECT_EQ(DrawnAlphas(), (std::vector<int>{0, 0}));
    const Reveal reveal = RenderToTheEnd("xy");
    EXPECT_EQ(reveal.starts.size(), 2u);
    EXPECT_EQ(finishes.size(), 1u);
    EXPECT_TRUE(world.errors.empty());
}

TEST_F(DialogueTextRendererTest, TheRevealWaitsWhileTheObjectIsInactive) {
    renderer->RenderText("abc");
    renderer->gameObject().SetActive(false);
    Frame(2.0f);
    EXPECT_EQ(renderer->index, 0);
    EXPECT_TRUE(finishes.empty());
    renderer->gameObject().SetActive(true);
    Frame(0.4f);
    EXPECT_EQ(renderer->index, 1);
}

// Scene files name the typewriter with its speed; it finds the label on its object by itself.
TEST_F(DialogueTextRendererTest, ScenesAuthorItsSpeedAndItTypesOnTheLabelBesideIt) {
    engine::DataLoader loader;
    engine::GameObject& object = *loader
                                      .LoadSceneText(world.scene, R"({ "objects": [
        { "name": "Authored Text", "components": [
            { "type": "TextLabel" }, { "type": "DialogueTextRenderer", "speed": 6 } ] } ] })",
                                                     "Scene.json")
                                      .front();
    auto& authored = *object.GetComponent<DialogueTextRenderer>();
    EXPECT_FLOAT_EQ(authored.speed, 6.0f);
    Frame();
    authored.RenderText("ab");
    Frame(0.2f);
    EXPECT_EQ(authored.index, 1);
    EXPECT_EQ(object.GetComponent<engine::TextLabel>()->text(), "ab");
}

}  // namespace
}  // namespace rollover
