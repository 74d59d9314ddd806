#include "UI/CubeSelectBook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Localization/LocalizationService.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/GridLayout.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/TextLabel.h"
#include "Game/GameComponents.h"
#include "Motion/Transparency.h"
#include "UI/CubeButtonFace.h"
#include "UI/CubeSelectButton.h"
#include "UI/CubeSelectPage.h"
#include "Unit/Flow/CubeFlowTestScene.h"

namespace rollover {
namespace {

using engine::GameObject;

constexpr float kStep = 0.05f;
constexpr float kSlide = 0.3f;

// The book over the game and cube managers of nine worlds (45 cubes) unless a test trims
// them: pages of 600 x 800 with cells of 200 x 200, so 3 x 4 buttons to a page, and the two
// page-turn buttons. The templates hang under an inactive holder, as loaded templates do.
class CubeSelectBookTest : public ::testing::Test {
protected:
    CubeSelectBookTest() { RegisterGameComponents(); }

    void Boot(const char* lastCube = "1-1") {
        {
            engine::Scene::AwakeBatch batch(flow.scene);
            GameObject& templates = flow.scene.CreateObject("Templates");
            templates.SetActive(false);

            GameObject& buttonObject = flow.scene.CreateObject("Button", &templates.transform());
            buttonObject.AddComponent<engine::RectTransform>();
            buttonObject.AddComponent<Transparency>();
            buttonObject.AddComponent<engine::Button>();
            auto& button = buttonObject.AddComponent<CubeSelectButton>();
            button.gameStates = {GameState::SELECT_CUBE};
            GameObject& sprite = flow.scene.CreateObject("Sprite", &buttonObject.transform());
            sprite.AddComponent<Transparency>();
            GameObject& label = flow.scene.CreateObject("Label", &sprite.transform());
            label.AddComponent<Transparency>();
            label.AddComponent<engine::TextLabel>();
            button.sprite = &sprite;
            // The face: the sprite's body and a band in the world's colour, a padlock, the best.
            sprite.AddComponent<engine::Image>();
            auto& face = buttonObject.AddComponent<CubeButtonFace>();
            face.body = &sprite;
            face.code = &label;
            GameObject& band = flow.scene.CreateObject("Band", &sprite.transform());
            band.AddComponent<engine::Image>();
            face.band = &band;
            face.lock = &flow.scene.CreateObject("Lock", &sprite.transform());
            GameObject& best = flow.scene.CreateObject("Best", &sprite.transform());
            best.AddComponent<engine::TextLabel>();
            face.best = &best;

            GameObject& pageObject = flow.scene.CreateObject("Page", &templates.transform());
            pageObject.AddComponent<engine::RectTransform>().size = {600, 800};
            pageObject.AddComponent<engine::GridLayout>().cellSize = {200, 200};
            pageObject.AddComponent<CubeSelectPage>().button = &button;

            GameObject& bookObject = flow.scene.CreateObject("Book");
            bookObject.AddComponent<engine::RectTransform>().size = {900, 1200};
            book = &bookObject.AddComponent<CubeSelectBook>();
            book->cubeSelectPage = pageObject.GetComponent<CubeSelectPage>();
            previous = &PageTurnButton("Previous Page");
            next = &PageTurnButton("Next Page");
            book->prevPageButton = previous;
            book->nextPageButton = next;
        }
        flow.Returning(lastCube);
        flow.Boot();
        flow.AfterFade();
    }

    UIElement& PageTurnButton(const char* name) {
        GameObject& object = flow.scene.CreateObject(name);
        object.AddComponent<Transparency>();
        object.AddComponent<engine::Button>();
        return object.AddComponent<UIElement>();
    }

    void Wait(float seconds) {
        for (float waited = 0.0f; waited < seconds - 1e-4f; waited += kStep) {
            flow.Advance(kStep);
        }
    }
    void Open() {
        flow.GameStates().SetState(GameState::SELECT_CUBE);
        Wait(kSlide + kStep);
    }

    // The cube buttons of the page shown, in page order.
    std::vector<CubeSelectButton*> Buttons() const {
        const CubeSelectPage* page = book->activePage.Get();
        return page ? page->gameObject().GetComponentsInChildren<CubeSelectButton>(true)
                    : std::vector<CubeSelectButton*>{};
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const CubeSelectButton* button : Buttons()) {
            names.push_back(button->gameObject().name());
        }
        return names;
    }
    static float SpriteX(const CubeSelectButton& button) {
        return button.sprite->transform().localPosition().x;
    }
    static std::string Label(const CubeSelectButton& button) {
        return button.gameObject().GetComponentInChildren<engine::TextLabel>(true)->text();
    }
    static bool Clicks(CubeSelectButton& button) {
        return button.gameObject().GetComponent<engine::Button>()->Click();
    }

    testing::CubeFlowTestScene flow;
    CubeSelectBook* book = nullptr;
    UIElement* previous = nullptr;
    UIElement* next = nullptr;
};

// 45 cubes on pages of 12: three full pages and one of 9; only the last disables the next-page
// button, only the first the previous-page one.
TEST_F(CubeSelectBookTest, FortyFiveCubesFillThreePagesOfTwelveAndOneOfNine) {
    Boot();
    Open();
    struct Page {
        std::size_t count;
        const char* first;
        const char* last;
    };
    const std::vector<Page> pages = {
        {12, "Cube 1-1", "Cube 3-2"},
        {12, "Cube 3-3", "Cube 5-4"},
        {12, "Cube 5-5", "Cube 8-1"},
        {9, "Cube 8-2", "Cube 9-5"},
    };
    for (std::size_t index = 0; index < pages.size(); ++index) {
        if (index > 0) {
            InputEvents::Get().NextPage();
            Wait(kSlide + kStep);
        }
        const std::vector<std::string> names = Names();
        ASSERT_EQ(names.size(), pages[index].count) << "page " << index;
        EXPECT_EQ(names.front(), pages[index].first);
        EXPECT_EQ(names.back(), pages[index].last);
        EXPECT_EQ(previous->activable, index != 0) << "page " << index;
        EXPECT_EQ(next->activable, index != 3) << "page " << index;
    }
    flow.Advance(kStep);
    EXPECT_EQ(book->transform().children().size(), 1u) << "emptied pages go";

    InputEvents::Get().PreviousPage();
    Wait(kSlide + kStep);
    EXPECT_EQ(Names().front(), "Cube 5-5");
    EXPECT_TRUE(next->activable);
}

// A page turn past either end, or a book whose pages grew while it was away, shows a page that
// exists: the last one there is, or the first.
TEST_F(CubeSelectBookTest, PagesBeyondTheCubesAreNeverShown) {
    Boot();
    Open();
    InputEvents::Get().PreviousPage();
    Wait(kSlide + kStep);
    EXPECT_EQ(book->pageIndex, 0);
    ASSERT_EQ(Names().size(), 12u);
    EXPECT_EQ(Names().front(), "Cube 1-1");
    EXPECT_FALSE(previous->activable);

    for (int turn = 0; turn < 5; ++turn) {
        InputEvents::Get().NextPage();
        Wait(kSlide + kStep);
    }
    EXPECT_EQ(book->pageIndex, 3);
    ASSERT_EQ(Names().size(), 9u);
    EXPECT_EQ(Names().back(), "Cube 9-5");

    // Pages of 4 x 4: three of them.
    flow.GameStates().SetState(GameState::MENU);
    Wait(kSlide + kStep);
    book->cubeSelectPage->gameObject().GetComponent<engine::RectTransform>()->size = {800, 800};
    Open();
    EXPECT_EQ(book->pageIndex, 2);
    ASSERT_EQ(Names().size(), 13u);
    EXPECT_EQ(Names().front(), "Cube 7-3");
    EXPECT_FALSE(next->activable);
    EXPECT_TRUE(previous->activable);
}

// Exactly as many cubes as cells: the first page is already the last.
TEST_F(CubeSelectBookTest, TwelveCubesOnTwelveCellsMakeOneLastPage) {
    flow.worlds.resize(3);
    flow.worlds[2].cubes.resize(2);
    Boot();
    Open();
    EXPECT_EQ(Names().size(), 12u);
    EXPECT_FALSE(next->activable);
    EXPECT_FALSE(previous->activable);
}

// Each button shows its cube's code; those beyond the furthest cube reached are dimmed and take
// no click; the furthest itself previews its cube.
TEST_F(CubeSelectBookTest, CubesBeyondTheProgressAreDimmedAndTheOthersPreview) {
    Boot("2-3");
    Open();
    const std::vector<CubeSelectButton*> buttons = Buttons();
    ASSERT_EQ(buttons.size(), 12u);
    CubeSelectButton& reached = *buttons[7];
    CubeSelectButton& beyond = *buttons[8];
    EXPECT_EQ(Label(*buttons[0]), "1-1");
    EXPECT_EQ(Label(reached), "2-3");
    EXPECT_EQ(reached.CubeIdentifier(), CubeIdentifier(1, 2));
    EXPECT_TRUE(reached.gameObject().GetComponent<engine::Button>()->IsInteractable());

    for (const CubeSelectButton* button : buttons) {
        const bool enabled = button->CubeIdentifier() <= CubeIdentifier(1, 2);
        const auto* fade = button->gameObject().GetComponent<Transparency>();
        EXPECT_EQ(fade->secondaryAlpha, enabled ? 1.0f : 0.5f) << button->gameObject().name();
        EXPECT_EQ(SpriteX(*button), 0.0f) << "slid in";
    }

    EXPECT_FALSE(Clicks(beyond));
    EXPECT_EQ(flow.GameStateNow(), GameState::SELECT_CUBE);
    ASSERT_TRUE(Clicks(*buttons[4]));
    EXPECT_EQ(flow.GameStateNow(), GameState::PREVIEW_CUBE);
    EXPECT_EQ(flow.Active(), "1-5");
    EXPECT_EQ(flow.CubeStateNow(), CubeState::FADE_IN);
}

// Each world's cubes wear its colour; a locked cube is grey with a padlock, whatever it was once
// solved in; the others show their best result, or nothing before they are solved.
TEST_F(CubeSelectBookTest, TheFacesShowTheWorldTheLocksAndTheBestResults) {
    engine::LocalizationService texts{std::vector<engine::StringTable>{engine::StringTable::Parse(
        "Screens", "keys,en\nbook.best,{moves} moves\n", "Screens.csv")}};
    engine::ScopedLocalizationService textsScope{texts};
    flow.Stored("BEST_MOVES", "1-1:12/12 1-3:9/7 2-5:4/4");
    Boot("2-3");
    Open();
    const std::vector<CubeSelectButton*> buttons = Buttons();
    ASSERT_EQ(buttons.size(), 12u);
    const auto part = [](const CubeSelectButton& button, const char* name) -> GameObject& {
        for (engine::Transform* child : button.sprite->transform().children()) {
            if (child->gameObject().name() == name) {
                return child->gameObject();
            }
        }
        throw std::logic_error(std::string("no ") + name);
    };
    const auto color = [&](const CubeSelectButton& button, const char* name) {
        return part(button, name).GetComponent<engine::Image>()->color();
    };
    // Red, green and blue: the alpha is the transparency's.
    const auto bodyColor = [](const CubeSelectButton& button) {
        engine::Rgba body = button.sprite->GetComponent<engine::Image>()->color();
        body.a = 1.0f;
        return body;
    };

    struct Expected {
        std::size_t button;
        const char* best;
        bool locked;
    };
    for (const Expected& each :
         {Expected{0, "12 moves", false}, Expected{1, "", false}, Expected{2, "9 moves", false},
          Expected{7, "", false}, Expected{8, "", true}, Expected{9, "", true}}) {
        const CubeSelectButton& button = *buttons[each.button];
        SCOPED_TRACE(button.CubeIdentifier().ToString());
        EXPECT_EQ(part(button, "Best").GetComponent<engine::TextLabel>()->text(), each.best);
        EXPECT_EQ(part(button, "Lock").activeSelf(), each.locked);
        const engine::Rgba world = flow.worlds[button.CubeIdentifier().WorldIndex()].colorTop;
        EXPECT_EQ(color(button, "Band"), world);
    }
    EXPECT_NE(bodyColor(*buttons[0]), bodyColor(*buttons[5])) << "worlds 1 and 2 differ";
    EXPECT_EQ(bodyColor(*buttons[0]), bodyColor(*buttons[4])) << "one world, one colour";
    EXPECT_EQ(bodyColor(*buttons[5]), bodyColor(*buttons[7]));
    EXPECT_NE(bodyColor(*buttons[7]), bodyColor(*buttons[8])) << "locked 2-4 is not as open 2-3";
    EXPECT_EQ(bodyColor(*buttons[8]), bodyColor(*buttons[9])) << "locked alike";
}

// Leaving the book while its buttons slide in sends them out at once, to the right; each goes
// when its own slide ends. Coming back shows the page last shown, sliding in from the left.
TEST_F(CubeSelectBookTest, LeavingWhileSlidingInSlidesOutAtOnceAndComingBackKeepsThePage) {
    Boot();
    Open();
    InputEvents::Get().NextPage();
    flow.Advance(0.1f);
    const std::vector<CubeSelectButton*> entering = Buttons();
    ASSERT_EQ(entering.size(), 12u);
    EXPECT_GT(SpriteX(*entering[0]), 0.0f) << "the next page comes in from the right";
    std::vector<engine::Ref<GameObject>> alive;
    for (CubeSelectButton* button : entering) {
        alive.emplace_back(&button->gameObject());
    }

    flow.GameStates().SetState(GameState::MENU);
    flow.Advance(kStep);
    const float early = SpriteX(*entering[0]);
    flow.Advance(0.15f);
    EXPECT_GT(SpriteX(*entering[0]), early) << "sliding out to the right";
    EXPECT_GT(early, 0.0f);
    flow.Advance(0.15f);
    for (const engine::Ref<GameObject>& button : alive) {
        EXPECT_EQ(button.Get(), nullptr) << "gone at the end of its slide";
    }
    flow.Advance(kStep);
    EXPECT_TRUE(book->transform().children().empty()) << "and its page with it";

    flow.GameStates().SetState(GameState::SELECT_CUBE);
    flow.Advance(0.1f);
    ASSERT_EQ(Names().front(), "Cube 3-3");
    EXPECT_LT(SpriteX(*Buttons().front()), 0.0f) << "entering the book, from the left";
}

// Coming back while the last page's buttons still slide out leaves them going: each page leaves
// once, and the new page comes in beside them.
TEST_F(CubeSelectBookTest, ComingBackWhileTheButtonsLeaveDoesNotCallThemBack) {
    Boot();
    Open();
    const std::vector<CubeSelectButton*> leaving = Buttons();
    flow.GameStates().SetState(GameState::MENU);
    flow.Advance(0.15f);
    const float halfWay = SpriteX(*leaving[0]);
    ASSERT_GT(halfWay, 0.0f);

    flow.GameStates().SetState(GameState::SELECT_CUBE);
    flow.Advance(kStep);
    EXPECT_GT(SpriteX(*leaving[0]), halfWay) << "still on its way out";
    EXPECT_EQ(Buttons().size(), 12u);
    EXPECT_NE(Buttons()[0], leaving[0]);
    Wait(kSlide);
    EXPECT_EQ(book->transform().children().size(), 1u);
}

}  // namespace
}  // namespace rollover
