#include "Engine/UI/TextLabel.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "Engine/Scene/Scene.h"
#include "Engine/UI/RectTransform.h"
#include "Unit/Text/TestFonts.h"

namespace rollover::engine {
namespace {

class TextLabelTest : public ::testing::Test {
protected:
    FontLibrary fonts = FontLibrary::FromFolder(testing::ContentFontsFolder());
    ScopedCurrent<FontLibrary> installed{fonts};
    Scene scene;
    GameObject& object = scene.CreateObject("Label");
    RectTransform& rect = object.AddComponent<RectTransform>();
    TextLabel& label = object.AddComponent<TextLabel>();
};

TEST_F(TextLabelTest, TheLayoutFollowsTheTextAtOnceWithFourVerticesPerVisibleCharacter) {
    rect.size = {1000, 300};
    label.SetText("Hi, du!\nJa");
    EXPECT_EQ(label.characterCount(), 0);  // not laid out until asked
    label.ForceMeshUpdate();
    ASSERT_EQ(label.characterCount(), 10);
    int vertex = 0;
    for (int i = 0; i < label.characterCount(); ++i) {
        const TextCharacterInfo& each = label.characterInfo(i);
        EXPECT_EQ(each.materialIndex, 0);
        if (each.visible) {
            EXPECT_EQ(each.vertexIndex, vertex);
            vertex += 4;
        }
    }
    EXPECT_FALSE(label.characterInfo(3).visible);  // the space
    EXPECT_FALSE(label.characterInfo(7).visible);  // the line break
    EXPECT_EQ(label.characterInfo(8).line, 1);
    EXPECT_EQ(label.vertexColors(0).size(), static_cast<std::size_t>(vertex));
    EXPECT_THROW(label.characterInfo(10), std::out_of_range);
    EXPECT_THROW(label.vertexColors(1), std::out_of_range);
}

TEST_F(TextLabelTest, VertexColoursStartAtTheBaseColourAndAreDrawnOnlyOncePushed) {
    label.SetText("ab");
    label.ForceMeshUpdate();
    label.SetColor({1, 1, 1, 0});
    const Color32 clear{255, 255, 255, 0};
    std::vector<Color32>& colors = label.vertexColors(0);
    ASSERT_EQ(colors.size(), 8u);
    for (int v = 0; v < 4; ++v)
        colors[static_cast<std::size_t>(v)].a = 255;
    EXPECT_EQ(label.displayedColors()[0], clear);
    label.UpdateVertexColors();
    EXPECT_EQ(label.displayedColors()[0], (Color32{255, 255, 255, 255}));
    EXPECT_EQ(label.displayedColors()[4], clear);

    label.SetColor(Rgba::White());  // a new base colour rewrites every character
    EXPECT_EQ(label.displayedColors()[4], (Color32{255, 255, 255, 255}));
}

TEST_F(TextLabelTest, WrapsInsideItsRectangleAndLaysOutAgainWhenItChanges) {
    rect.size = {2000, 300};
    label.SetText("A small cube in the sky");
    label.UpdateLayoutIfChanged();
    EXPECT_EQ(label.characters().back().line, 0);
    const float wideX = label.characterInfo(0).origin.x;
    EXPECT_FLOAT_EQ(wideX, -1000.0f);  // left edge of a rectangle around its pivot

    rect.size = {300, 300};
    label.UpdateLayoutIfChanged();
    EXPECT_GT(label.characters().back().line, 0);
    for (const TextCharacterInfo& each : label.characters()) {
        if (each.visible) {
            EXPECT_LE(each.quad.xMax(), 150.0f);
        }
    }
}

// A translation longer than its rectangle shrinks from fontSize, a pixel at a time, to the
// largest size that fits, never below minFontSize; the ink then stays inside the rectangle.
TEST_F(TextLabelTest, ALongTextShrinksToTheLargestSizeThatFitsButNotBelowTheSmallest) {
    const auto inkInside = [&] {
        const Rect box = rect.rect();
        for (const TextCharacterInfo& each : label.characters()) {
            if (each.visible &&
                (each.quad.x < box.x - 0.5f || each.quad.xMax() > box.xMax() + 0.5f ||
                 each.quad.y < box.y - 0.5f || each.quad.yMax() > box.yMax() + 0.5f)) {
                return false;
            }
        }
        return true;
    };
    rect.size = {400, 120};
    label.fontSize = 52;
    label.wrap = false;
    label.SetText("Akzeptieren");
    label.ForceMeshUpdate();
    EXPECT_FLOAT_EQ(label.layoutFontSize(), 52) << "a text that fits keeps its size";
    EXPECT_TRUE(label.layoutFits());

    label.SetText("Geschichten überspringen");
    label.ForceMeshUpdate();
    EXPECT_FALSE(label.layoutFits()) << "without a smallest size nothing shrinks";
    EXPECT_FLOAT_EQ(label.layoutFontSize(), 52);

    label.minFontSize = 20;
    label.UpdateLayoutIfChanged();  // the smallest size is a setting of the layout
    const float shrunk = label.layoutFontSize();
    EXPECT_LT(shrunk, 52);
    EXPECT_GE(shrunk, 20);
    EXPECT_TRUE(label.layoutFits());
    EXPECT_TRUE(inkInside());
    label.fontSize = shrunk + 1;  // one pixel more would not fit
    label.ForceMeshUpdate();
    EXPECT_FLOAT_EQ(label.layoutFontSize(), shrunk);

    // Wrapped body text shrinks until its lines fit the height; a word that cannot fit the width
    // at the smallest size leaves the label reporting that it does not fit.
    label.wrap = true;
    label.fontSize = 52;
    rect.size = {400, 200};
    label.SetText("Dein Fortschritt und deine Einstellungen bleiben nur auf diesem Gerät.");
    label.ForceMeshUpdate();
    EXPECT_TRUE(label.layoutFits());
    EXPECT_LT(label.layoutFontSize(), 52);
    EXPECT_TRUE(inkInside());
    label.minFontSize = 40;
    label.SetText("Datenschutzgrundverordnungsbestimmungen");
    label.ForceMeshUpdate();
    EXPECT_FALSE(label.layoutFits());
    EXPECT_FLOAT_EQ(label.layoutFontSize(), 40);
}

TEST(TextLabelWithoutFontsTest, StillCountsCharactersAndTheirVisibility) {
    Scene scene;
    TextLabel& label = scene.CreateObject("Label").AddComponent<TextLabel>();
    label.SetText("a b\n");
    label.ForceMeshUpdate();
    ASSERT_EQ(label.characterCount(), 4);
    EXPECT_TRUE(label.characterInfo(0).visible);
    EXPECT_FALSE(label.characterInfo(1).visible);
    EXPECT_EQ(label.characterInfo(2).vertexIndex, 4);
    EXPECT_EQ(label.vertexColors(0).size(), 8u);
}

}  // namespace
}  // namespace rollover::engine
