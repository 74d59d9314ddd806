/*
 * Runs CheckLayout over small screens and compares the faults it reports, as lines of text, with
 * the expected ones. The fixture starts from a layout without faults, and each test changes one
 * aspect of it, so a reported fault can be traced to that change. Rectangles, ink, visibility,
 * contrast with the background and screen insets are covered, several of them in both portrait and
 * landscape. Expected lines are matched by a part of their text, and the numbers in them follow
 * from the sizes the fixture sets.
 */
#include "Engine/UI/LayoutCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/CurrentInstance.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/TextLabel.h"
#include "Unit/Text/TestFonts.h"

namespace rollover::engine {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The minimum widget height handed to the checker: the fixture's 140 px buttons pass, and one cut
// to 100 px is reported.
constexpr float kThumb = 132.0f;

// A phone-sized canvas with two buttons side by side near the bottom, each with its label.
class LayoutCheckTest : public ::testing::Test {
public:
    // The buttons already exist when this body runs, since the default member initialisers below
    // come first.
    LayoutCheckTest() { canvas.AddComponent<CanvasScaler>(); }

    // A rectangle whose lower left corner sits at `at` of its parent's lower left corner.
    RectTransform& Place(GameObject& object, Float2 at, Float2 size) {
        RectTransform& rect = object.AddComponent<RectTransform>();
        // With anchors and pivot all at zero, the anchored position is the offset between the two
        // lower left corners, so {64, 64} with size {400, 140} covers x 64..464 and y 64..204.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.size = size;
        rect.SetAnchoredPosition(at);
        return rect;
    }
    GameObject& AddButton(const std::string& name, Float2 at, Float2 size) {
        GameObject& object = scene.CreateObject(name, &canvas.transform());
        Place(object, at, size);
        object.AddComponent<Image>();
        object.AddComponent<Button>();
        GameObject& text = scene.CreateObject("Label", &object.transform());
        TextLabel& label = text.AddComponent<TextLabel>();
        label.SetText(name);
        label.fontSize = 52.0f;
        label.horizontalAlignment = HorizontalAlignment::CENTER;
        label.verticalAlignment = VerticalAlignment::MIDDLE;
        RectTransform& rect = text.AddComponent<RectTransform>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        // The anchors span the whole parent, so size is added to the parent's own: 400 - 32 = 368
        // px wide and 140 + 0 = 140 px high. The fault lines expected below quote these numbers.
        rect.size = {-32, 0};
        return object;
    }
    TextLabel& LabelOf(GameObject& button) { return *button.GetComponentInChildren<TextLabel>(); }

    LayoutReport Check(int width = 1080, int height = 1920) {
        return CheckLayout(scene, width, height, {.minWidgetHeight = kThumb});
    }

    FontLibrary fonts = FontLibrary::FromFolder(testing::ContentFontsFolder());
    // Installed before the scene is created and removed after it is destroyed, so the labels have
    // the fonts available for their whole life.
    ScopedCurrent<FontLibrary> installedFonts{fonts};
    Scene scene;
    GameObject& canvas = scene.CreateObject("Canvas");
    // These initialisers call AddButton, which uses scene and canvas, so both must stay declared
    // above them. Play ends at x 464 and Back starts at 616, a gap of 152 px; Back ends at 1016,
    // 64 px short of the 1080 px edge.
    GameObject& play = AddButton("Play", {64, 64}, {400, 140});
    GameObject& back = AddButton("Back", {616, 64}, {400, 140});
};

TEST_F(LayoutCheckTest, AScreenThatFitsHasNoFaultAtEitherAspect) {
    for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{1920, 1080}}) {
        const LayoutReport report = Check(width, height);
        EXPECT_THAT(report.faults, IsEmpty()) << width << "x" << height;
        EXPECT_EQ(report.texts, 2);
        EXPECT_EQ(report.widgets, 2);
    }
}

// One row of the parameterised test: a name, a change made to the faultless screen, and what must
// then be reported.
struct FaultCase {
    const char* name;
    std::function<void(LayoutCheckTest&)> arrange;
    std::vector<std::string> faults;  // a part of each fault's line, in order
};

// The arrange functions live outside the class and take the fixture by reference, which is why its
// members are public.
class LayoutFaults : public LayoutCheckTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(LayoutFaults, AreFoundAndNamedWithTheirNumbers) {
    GetParam().arrange(*this);
    const std::vector<std::string> found = Check().faults;
    // An assertion rather than an expectation, because the loop indexes both lists by the same
    // number and must not run when their lengths differ.
    ASSERT_EQ(found.size(), GetParam().faults.size()) << ::testing::PrintToString(found);
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_THAT(found[i], HasSubstr(GetParam().faults[i]));
    }
}

// The object must already have a RectTransform, since the pointer is dereferenced without a check.
RectTransform& RectOf(GameObject& object) {
    return *object.GetComponent<RectTransform>();
}

// The last argument turns each case's name into part of its test's name, so names must be unique
// and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutFaults,
    ::testing::Values(
        FaultCase{"Overlap",
                  [](LayoutCheckTest& t) {
                      // Play ends at 64 + 400 = 464, so starting Back at 444 makes them share 464
                      // - 444 = 20 px.
                      RectOf(t.back).SetAnchoredPosition({444, 64});
                  },
                  {"\"Canvas/Play\" (x 64..464, y 64..204) and \"Canvas/Back\" (x 444..844, y "
                   "64..204) overlap by 20 px"}},
        FaultCase{"OffTheRightEdge",
                  [](LayoutCheckTest& t) {
                      // Back now ends at 700 + 400 = 1100, beyond the 1080 px width. Its label
                      // moves along with it, so two faults are expected, the widget's first.
                      RectOf(t.back).SetAnchoredPosition({700, 64});
                  },
                  {"widget \"Canvas/Back\" leaves the 1080x1920 screen: its rectangle spans x "
                   "700..1100, y 64..204",
                   "text \"Canvas/Back/Label\" leaves the 1080x1920 screen"}},
        FaultCase{"BelowAThumb",
                  [](LayoutCheckTest& t) { RectOf(t.play).size.y = 100; },
                  {"widget \"Canvas/Play\" is 100 px high, under the 132 px of a thumb"}},
        FaultCase{"TooLongForOneLine",
                  [](LayoutCheckTest& t) {
                      // Without wrapping the text stays on one line and runs over the 368 px width
                      // instead of growing downwards.
                      TextLabel& label = t.LabelOf(t.play);
                      label.wrap = false;
                      label.SetText("Play the whole game");
                  },
                  {"text \"Canvas/Play/Label\" \"Play the whole game\" does not fit its 368x140 "
                   "rectangle at 52 px: 1 lines, ink"}},
        FaultCase{"TooManyLines",
                  [](LayoutCheckTest& t) {
                      // Wrapping is left as it was, so this text breaks into more lines than 140
                      // px can hold and its ink runs out vertically.
                      t.LabelOf(t.play).SetText("Play the whole game from the start");
                  },
                  {"px above, "}},
        FaultCase{"AWordWiderThanTheButton",
                  [](LayoutCheckTest& t) { t.LabelOf(t.play).SetText("Spieleinstellungen"); },
                  {"breaks a word between lines at 52 px in its 368 px width"}}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

TEST_F(LayoutCheckTest, WhatIsNotSeenIsNotJudged) {
    RectOf(back).SetAnchoredPosition({444, 64});  // would overlap the play button
    LabelOf(back).SetText("A text far too long for this small button, on many lines");
    back.GetComponent<Image>()->SetColor(Rgba::White().WithAlpha(0.0f));
    LabelOf(back).SetColor(Rgba::White().WithAlpha(0.0f));
    EXPECT_THAT(Check().faults, IsEmpty()) << "faded out";
    // Both colours are restored before the button is switched off, so the second check depends on
    // the inactive state alone.
    back.GetComponent<Image>()->SetColor(Rgba::White());
    LabelOf(back).SetColor(Rgba::White());
    back.SetActive(false);
    EXPECT_THAT(Check().faults, IsEmpty()) << "inactive";
}

TEST_F(LayoutCheckTest, AWidgetInsideAnotherIsPartOfIt) {
    // A slider's handle on its track.
    GameObject& handle = scene.CreateObject("Handle", &play.transform());
    // The handle lies entirely within Play, at its lower left corner. Two separate widgets placed
    // like this would count as overlapping; a child is exempt, yet it still adds to the widget
    // count.
    Place(handle, {0, 0}, {140, 140});
    handle.AddComponent<Image>();
    handle.AddComponent<Button>();
    const LayoutReport report = Check();
    EXPECT_THAT(report.faults, IsEmpty());
    EXPECT_EQ(report.widgets, 3);
}

TEST_F(LayoutCheckTest, TurnedWidgetsOverlapByTheirShapesNotTheirBounds) {
    // Two diamonds one up and right of the other, edge by edge: their bounds overlap, the
    // diamonds only when pushed closer (an edge of 140 px, 141 px apart along it).
    for (GameObject* button : {&play, &back}) {
        // Both squares turn about their lower left corners by the same angle, so the offset
        // between their positions is also the offset between their shapes. {100, 100} is 141.4 px
        // along the diagonal, which is square to the touching edges and leaves a gap of 1.4 px.
        // {90, 90} is 127.3 px, so they overlap by 140 - 127.3 = 12.7, reported as 13.
        RectOf(*button).size = {140, 140};
        button->transform().SetLocalEulerAngles({0, 0, 45});
    }
    RectOf(play).SetAnchoredPosition({300, 300});
    RectOf(back).SetAnchoredPosition({400, 400});
    // Emptied so that no label adds a fault of its own to a test about widget shapes.
    LabelOf(play).SetText("");
    LabelOf(back).SetText("");
    EXPECT_THAT(Check().faults, IsEmpty());
    RectOf(back).SetAnchoredPosition({390, 390});  // 127 px apart
    EXPECT_THAT(Check().faults, ElementsAre(HasSubstr("overlap by 13 px")));
}

// A title drawn straight over the sky, near the top of a screen of either aspect.
class OverTheSky : public LayoutCheckTest {
public:
    OverTheSky() {
        // The dark ink keeps the button labels readable on their white faces, which leaves the
        // title as the one text whose contrast changes with the sky.
        for (GameObject* button : {&play, &back}) {
            LabelOf(*button).SetColor(kInk);
        }
        title.fontSize = 80.0f;
        title.horizontalAlignment = HorizontalAlignment::CENTER;
        title.verticalAlignment = VerticalAlignment::MIDDLE;
        title.SetText("Cube 1-1");
        title.SetColor(kInk);
    }
    // The title's rectangle `fromTop` below the top of a screen `height` high.
    void PlaceTitle(int height, float fromTop) {
        // Positions count from the bottom, so the distance from the top is converted: for height
        // 1920 and fromTop 64 the lower edge is at 1920 - 64 - 120 = 1736 and the upper edge at
        // 1856.
        Place(title.gameObject(), {140, static_cast<float>(height) - fromTop - 120}, {800, 120});
    }

    static constexpr Rgba kInk{0.122f, 0.122f, 0.161f, 1.0f};
    static constexpr SkyGradient kDay{{1.0f, 0.945f, 0.839f, 1.0f}, {0.561f, 0.827f, 1.0f, 1.0f}};
    static constexpr SkyGradient kNight{{0.357f, 0.435f, 0.659f, 1.0f},
                                        {0.043f, 0.114f, 0.227f, 1.0f}};
    // Has no image until a test adds one, so the title stands directly before the sky by default.
    GameObject& pill = scene.CreateObject("Pill", &canvas.transform());  // drawn before the title
    TextLabel& title = scene.CreateObject("Title", &canvas.transform()).AddComponent<TextLabel>();
};

TEST_F(OverTheSky, ATextReadsAgainstTheSkyOrThePanelBehindIt) {
    PlaceTitle(1920, 64);
    const auto faults = [&](const SkyGradient& sky) {
        return CheckLayout(scene, 1080, 1920, {.minWidgetHeight = kThumb, .sky = sky}).faults;
    };
    EXPECT_THAT(faults(kDay), IsEmpty()) << "dark ink on a light sky";
    EXPECT_THAT(faults(kNight),
                ElementsAre(HasSubstr("text \"Canvas/Title\" \"Cube 1-1\" reads at 1.0:1 against "
                                      "what is behind it, under 4.5:1")))
        << "dark ink on the night sky; the buttons' labels are on their white faces";

    // A pill behind it, drawn before it: dark ink on the pill reads; a faint pill does not help.
    Place(pill, {100, 1920 - 64 - 140}, {880, 160});
    // The pill covers x 100..980 and y 1716..1876, the title x 140..940 and y 1736..1856, so the
    // pill reaches past it on every side.
    Image& face = pill.AddComponent<Image>();
    // At alpha 0.9 a tenth of the night sky shows through and the pill stays light; at 0.2 four
    // fifths do, and dark ink is lost on it again.
    face.SetColor(Rgba::White().WithAlpha(0.9f));
    EXPECT_THAT(faults(kNight), IsEmpty());
    face.SetColor(Rgba::White().WithAlpha(0.2f));
    EXPECT_THAT(faults(kNight), ElementsAre(HasSubstr("\"Canvas/Title\" \"Cube 1-1\" reads at")));
    // Taken away so that the white ink is judged against the bare sky.
    pill.SetActive(false);

    title.SetColor(Rgba::White());
    EXPECT_THAT(faults(kNight), IsEmpty()) << "white ink on the night sky";
    EXPECT_THAT(faults(kDay), ElementsAre(HasSubstr("\"Canvas/Title\" \"Cube 1-1\" reads at")));
}

TEST_F(OverTheSky, InkNearTheTopIsCutOffAtEitherAspect) {
    // Top alignment ties the ink to the rectangle's upper edge, so fromTop decides its distance
    // from the screen's edge: 64 px clears the 24 px margin, 0 does not.
    title.verticalAlignment = VerticalAlignment::TOP;
    for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{1920, 1080}}) {
        const LayoutRules rules{.minWidgetHeight = kThumb, .inkMargin = 24.0f};
        PlaceTitle(height, 64);
        EXPECT_THAT(CheckLayout(scene, width, height, rules).faults, IsEmpty())
            << width << "x" << height;
        PlaceTitle(height, 0);  // on screen, its ink at the very top
        EXPECT_THAT(CheckLayout(scene, width, height, rules).faults,
                    ElementsAre(HasSubstr("text \"Canvas/Title\" \"Cube 1-1\"'s ink (x ")))
            << width << "x" << height;
    }
}

TEST_F(LayoutCheckTest, WidgetsKeepOutOfTheScreensInsetsAtEitherAspect) {
    for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{1920, 1080}}) {
        const LayoutRules rules{.safeArea = {.left = 90, .right = 90, .top = 120, .bottom = 100}};
        // Put back at the start of each pass, since the previous one left the button at y -60.
        RectOf(back).SetAnchoredPosition({616, 64});
        EXPECT_THAT(CheckLayout(scene, width, height, rules).faults, IsEmpty())
            << "the canvas lays out in the safe area, " << width << "x" << height;
        // Read after CheckLayout, which lays the canvas out for this screen size. Corner 0 is the
        // lower left one, so it is compared with the left and bottom insets.
        const Float2 corner = RectOf(play).ScreenCorners()[0];
        EXPECT_GE(corner.x, 90.0f);
        EXPECT_GE(corner.y, 100.0f);

        RectOf(back).SetAnchoredPosition({616, -60});  // below the canvas, over the home bar
        EXPECT_THAT(CheckLayout(scene, width, height, rules).faults,
                    ElementsAre(HasSubstr("widget \"Canvas/Back\" lies under the screen's insets"),
                                HasSubstr("text \"Canvas/Back/Label\" \"Back\"'s ink")))
            << width << "x" << height;
    }
}

}  // namespace
}  // namespace rollover::engine
