// The cube selection book of the real main scene at the screen sizes players have: a page turn
// slides whole pages across the screen, one beside the other, and a book opened after the
// phone was turned shows a page that exists.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Scenario/MainSceneTest.h"
#include "UI/CubeSelectButton.h"

namespace rollover::testing {
namespace {

struct ScreenPixels {
    int width;
    int height;
};

std::string Describe(ScreenPixels size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// Where a button's sliding body lies on the screen, in pixels.
struct Span {
    float left, right, bottom, top;

    bool Overlaps(const Span& other) const {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
};

float LeftMost(const std::vector<Span>& spans) {
    float left = std::numeric_limits<float>::infinity();
    for (const Span& span : spans) {
        left = std::min(left, span.left);
    }
    return left;
}

float RightMost(const std::vector<Span>& spans) {
    float right = -std::numeric_limits<float>::infinity();
    for (const Span& span : spans) {
        right = std::max(right, span.right);
    }
    return right;
}

class BookTest : public MainSceneTest {
protected:
    BookTest() {
        store().SetString("LANGUAGE", "en");
        store().SetInt("PRIVACY_POLICY_ACCEPTED", 1);
        store().SetString("LAST_CUBE", "9-5");
        LoadMainScene();
    }

    void SetScreen(ScreenPixels size) {
        platform.platform().SetScreenSize(size.width, size.height);
        Wait(0.2f);
    }

    // The sliding bodies of the buttons on the page shown last.
    std::vector<engine::Ref<engine::GameObject>> Sprites() {
        const engine::Transform& pages = Object("Book Pages").transform();
        std::vector<engine::Ref<engine::GameObject>> sprites;
        if (pages.children().empty()) {
            return sprites;
        }
        const engine::GameObject& page = pages.children().back()->gameObject();
        for (const CubeSelectButton* button :
             page.GetComponentsInChildren<CubeSelectButton>(true)) {
            sprites.emplace_back(button->sprite.Get());
        }
        return sprites;
    }

    static std::vector<Span> Spans(const std::vector<engine::Ref<engine::GameObject>>& sprites) {
        std::vector<Span> spans;
        for (const engine::Ref<engine::GameObject>& sprite : sprites) {
            if (const engine::GameObject* alive = sprite.Get()) {
                const auto corners = alive->GetComponent<engine::RectTransform>()->ScreenCorners();
                spans.push_back({corners[0].x, corners[2].x, corners[0].y, corners[2].y});
            }
        }
        return spans;
    }

    std::vector<std::string> CubesShown() {
        std::vector<std::string> names;
        for (const engine::Ref<engine::GameObject>& sprite : Sprites()) {
            names.push_back(sprite.Get()->transform().parent()->gameObject().name());
        }
        return names;
    }

    bool Pressable(const std::string& name) {
        return Object(name).GetComponent<engine::Button>()->IsInteractable();
    }
};

class BookSlideTest : public BookTest, public ::testing::WithParamInterface<ScreenPixels> {};

// Entering the book, the buttons come in from beyond the left edge; turning to the next page,
// the old page leaves wholly beyond the left edge while the new one comes in from beyond the
// right, and at no frame do the two pages' buttons overlap.
TEST_P(BookSlideTest, PagesSlideFromOffTheScreenAndNeverOverlap) {
    const ScreenPixels size = GetParam();
    SetScreen(size);
    Wait(1.0f);
    ASSERT_EQ(state(), GameState::MENU);
    const auto width = static_cast<float>(size.width);

    Tap(At("Book Button"));
    ASSERT_EQ(state(), GameState::SELECT_CUBE);
    const std::vector<engine::Ref<engine::GameObject>> first = Sprites();
    ASSERT_FALSE(first.empty());
    EXPECT_LE(RightMost(Spans(first)), 0.0f) << "the buttons entering start off the screen";
    Wait(0.5f);
    EXPECT_GE(LeftMost(Spans(first)), 0.0f);
    EXPECT_LE(RightMost(Spans(first)), width) << "in place, on the screen";

    if (!Pressable("Next Page")) {
        EXPECT_EQ(first.size(), 45u) << "a book of one page holds every cube";
        return;
    }
    Tap(At("Next Page"));
    const std::vector<engine::Ref<engine::GameObject>> second = Sprites();
    ASSERT_FALSE(second.empty());
    ASSERT_NE(second.front().Get(), first.front().Get());
    EXPECT_GE(LeftMost(Spans(second)), width) << "the next page starts off the screen";
    std::vector<Span> leaving = Spans(first);
    int frames = 0;
    for (; frames < 60 && !Spans(first).empty(); ++frames) {
        leaving = Spans(first);
        for (const Span& old : leaving) {
            for (const Span& coming : Spans(second)) {
                ASSERT_FALSE(old.Overlaps(coming))
                    << "frame " << frames << ": a button at " << old.left << ".." << old.right
                    << " overlaps one at " << coming.left << ".." << coming.right;
            }
        }
        loop.Step(kFrame);
    }
    EXPECT_GT(frames, 5) << "the pages slide over several frames";
    EXPECT_LE(RightMost(leaving), 0.0f) << "the old page ends its slide off the screen";
}

INSTANTIATE_TEST_SUITE_P(Screens, BookSlideTest,
                         ::testing::Values(ScreenPixels{1080, 1920}, ScreenPixels{1280, 720},
                                           ScreenPixels{750, 1334}, ScreenPixels{1920, 1080},
                                           ScreenPixels{390, 844}, ScreenPixels{780, 1688}),
                         [](const auto& info) { return Describe(info.param); });

// The book left on its last page and opened again after the screen turned: its pages hold
// another number of cubes now, and the book shows the same page where there is one, else the
// last page there is.
TEST_F(BookTest, AfterTheScreenTurnedTheBookShowsAPageThatExists) {
    struct Case {
        ScreenPixels before, after;
        const char* first;  // the first cube on the page shown after the turn
        const char* last;
        bool lastPage;
        bool firstPage;
    };
    // Pages of 40 in landscape, one of all 45 in portrait.
    const Case cases[] = {
        {{1280, 720}, {750, 1334}, "Cube 1-1", "Cube 9-5", true, true},    // page 2 of 2 to 1 of 1
        {{1920, 1080}, {390, 844}, "Cube 1-1", "Cube 9-5", true, true},    // the same on a phone
        {{1080, 1920}, {1280, 720}, "Cube 1-1", "Cube 8-5", false, true},  // page 1 of 1 to 1 of 2
    };
    SetScreen({1080, 1920});
    Wait(1.0f);
    for (const Case& each : cases) {
        SCOPED_TRACE(Describe(each.before) + " to " + Describe(each.after));
        SetScreen(each.before);
        Tap(At("Book Button"));
        Wait(0.5f);
        ASSERT_EQ(state(), GameState::SELECT_CUBE);
        for (int turns = 0; turns < 10 && Pressable("Next Page"); ++turns) {
            Tap(At("Next Page"));
            Wait(0.5f);
        }
        const std::vector<std::string> before = CubesShown();
        ASSERT_FALSE(before.empty());
        ASSERT_EQ(before.back(), "Cube 9-5");
        Tap(At("Book Back"));
        Wait(0.5f);
        ASSERT_EQ(state(), GameState::MENU);

        SetScreen(each.after);
        Tap(At("Book Button"));
        Wait(0.5f);
        const std::vector<std::string> shown = CubesShown();
        ASSERT_FALSE(shown.empty()) << "an empty page";
        EXPECT_EQ(shown.front(), each.first);
        EXPECT_EQ(shown.back(), each.last);
        EXPECT_EQ(Pressable("Next Page"), !each.lastPage);
        EXPECT_EQ(Pressable("Previous Page"), !each.firstPage);
        Tap(At("Book Back"));
        Wait(0.5f);
    }
}

}  // namespace
}  // namespace rollover::testing
