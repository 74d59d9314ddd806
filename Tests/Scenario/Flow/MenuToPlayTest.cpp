/*
 * Drives a complete game session without a window from the menu through the cube book and the
 * preview into play, and back again, using pointer presses at widget centres. A helper class owns
 * the session, seeds its preferences and records its audio, so the tests can read the game state,
 * the widgets present and the clicks heard. State changes are checked straight after a press,
 * whereas widgets that appear or vanish are checked after a wait, since the screens fade.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ContentPath.h"
#include "Engine/Audio/AudioBackend.h"
#include "Engine/Audio/RecordingAudioBackend.h"
#include "Engine/Prefs/MemoryPreferenceStore.h"
#include "Engine/Runtime/FrameLoop.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/TextLabel.h"
#include "Engine/UI/UIEventSystem.h"
#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"
#include "FrameStep.h"
#include "Game/GameComponents.h"
#include "Motion/Transparency.h"
#include "Platform/Shared/GameSession.h"
#include "UI/CubeSelectButton.h"

namespace rollover::testing {
namespace {

// A returning player who has reached 2-3, in the content's main scene without a window, on a
// screen of the given size; everything is pressed with the pointer, as a person would.
class MenuToPlay {
public:
    // The screen size is set before the start, so the main scene begins with the shape under test.
    // Store() is static, as it is called while this object is still being built.
    MenuToPlay(int width, int height) : session_({.content = kContent, .store = Store()}) {
        session_.platform().SetScreenSize(width, height);
        session_.Start(frontend::GameSession::MAIN_SCENE);
    }

    // The session takes ownership of the store. With "2-3" as progress, cubes up to 2-3 can be
    // chosen and 2-4 is the first locked one.
    static std::unique_ptr<engine::PreferenceStore> Store() {
        auto store = std::make_unique<engine::MemoryPreferenceStore>();
        store->SetString("LANGUAGE", "en");
        store->SetInt("PRIVACY_POLICY_ACCEPTED", 1);
        store->SetString("LAST_CUBE", "2-3");
        return store;
    }

    // Advances game time in whole frames until at least the given seconds have passed.
    void Wait(float seconds) {
        for (float waited = 0.0f; waited < seconds; waited += kFrame) {
            session_.Frame(kFrame);
        }
    }

    GameState State() const { return GameManager::Get().StateProvider().State(); }

    // The named widget as the pointer finds it: the topmost one at its rectangle's centre.
    engine::Button* Shown(const std::string& name) const {
        const engine::GameObject* object = session_.scene().Find(name);
        if (!object) {
            return nullptr;
        }
        const engine::Float2 at = Centre(*object);
        auto* button = object->GetComponent<engine::Button>();
        // Null when the name is not found, when another widget lies on top, or when the object has
        // no button. A button that is topmost but not interactable is still returned, which the
        // page turn test relies on.
        return engine::UIEventSystem::WidgetAt(session_.scene(), at) == button ? button : nullptr;
    }

    // A press and a release at the named widget's centre.
    bool Press(const std::string& name) {
        // True means that the press was sent, not that anything reacted: pressing a locked cube
        // returns true as well. The centre is taken once, so the release lands where the press did
        // even if the widget moves in between.
        const engine::GameObject* object = session_.scene().Find(name);
        if (!object) {
            ADD_FAILURE() << "no " << name << " is shown";
            return false;
        }
        const engine::Float2 at = Centre(*object);
        engine::Input& input = session_.platform().input();
        input.PointerDown(at);
        session_.Frame(kFrame);
        input.PointerUp(at);
        session_.Frame(kFrame);
        return true;
    }

    engine::Scene& scene() { return session_.scene(); }

    // The button clicks heard so far.
    int ClicksHeard() const {
        int heard = 0;
        for (const engine::AudioRecord& record : audio_.records()) {
            // Counts one-shot sounds whose clip name contains "button-click", so music and other
            // effects do not disturb the number. The records add up from the start of the session,
            // so the tests expect running totals.
            const bool click = record.kind == engine::AudioRecord::Kind::PlayOneShot &&
                               record.clipName.find("button-click") != std::string::npos;
            heard += click ? 1 : 0;
        }
        return heard;
    }

private:
    static engine::Float2 Centre(const engine::GameObject& object) {
        const auto* rect = object.GetComponent<engine::RectTransform>();
        // A rectangle's centre need not be the object's origin: one reaching from (0, 0) to (200,
        // 100) has its centre at (100, 50). The transform then carries that point to the screen.
        // Without a rectangle the origin itself is used.
        const engine::Float2 local = rect ? rect->rect().center() : engine::Float2{};
        const engine::Float3 at = object.transform().TransformPoint({local.x, local.y, 0.0f});
        return {at.x, at.y};
    }

    // The order matters. The recording backend is installed before the session is built, and the
    // session is destroyed first, while the backend is still there.
    engine::RecordingAudioBackend audio_;
    engine::ScopedAudioBackend audioScope_{audio_};
    frontend::GameSession session_;
};

// Menu, book, a cube of the book, its preview and play, at a phone's and a desktop's shape.
TEST(MenuToPlayTest, TheMenuTheBookAndThePreviewLeadIntoPlayByPointer) {
    struct Screen {
        int width, height;
        const char* lastOnFirstPage;    // the page holds what its rectangle has room for
        const char* firstOnSecondPage;  // none: every cube is on the first
    };
    // Nine worlds of five make 45 cubes. In portrait they fit on one page, which ends with 9-5. In
    // landscape a page holds 40, so the first ends with 8-5 and the second begins with 9-1.
    for (const Screen& screen :
         {Screen{1080, 1920, "Cube 9-5", nullptr}, Screen{1920, 1080, "Cube 8-5", "Cube 9-1"}}) {
        const auto [width, height, lastOnFirstPage, firstOnSecondPage] = screen;
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        // Each shape gets a fresh game, which is gone at the end of the pass, so progress, state
        // and click count do not carry over.
        MenuToPlay game(width, height);
        game.Wait(2.0f);
        ASSERT_EQ(game.State(), GameState::MENU);
        EXPECT_NE(game.Shown("Play Button"), nullptr);
        EXPECT_NE(game.Shown("Settings Button"), nullptr);

        ASSERT_TRUE(game.Press("Book Button"));
        EXPECT_EQ(game.State(), GameState::SELECT_CUBE);
        EXPECT_EQ(game.ClicksHeard(), 1);
        game.Wait(0.6f);
        const engine::GameObject* reached = game.scene().Find("Cube 2-3");
        ASSERT_NE(reached, nullptr);
        EXPECT_EQ(reached->GetComponentInChildren<engine::TextLabel>()->text(), "2-3");
        EXPECT_NE(game.scene().Find(lastOnFirstPage), nullptr);
        if (firstOnSecondPage) {
            EXPECT_EQ(game.scene().Find(firstOnSecondPage), nullptr);
        }
        EXPECT_NE(game.Shown("Book Back"), nullptr);
        EXPECT_NE(game.Shown("Next Page"), nullptr);

        // Beyond the progress: opaque with a padlock, and a press does nothing.
        ASSERT_TRUE(game.Press("Cube 2-4"));
        EXPECT_EQ(game.State(), GameState::SELECT_CUBE);
        const engine::GameObject& locked = *game.scene().Find("Cube 2-4");
        EXPECT_FLOAT_EQ(locked.GetComponent<Transparency>()->secondaryAlpha, 1.0f);
        // Reads the active flag of the image object named "Lock" below the button. A button
        // without such an image counts as showing no padlock.
        const auto padlockShown = [](const engine::GameObject& button) {
            for (const engine::Image* image : button.GetComponentsInChildren<engine::Image>(true)) {
                if (image->gameObject().name() == "Lock") {
                    return image->gameObject().activeSelf();
                }
            }
            return false;
        };
        EXPECT_TRUE(padlockShown(locked));
        EXPECT_FALSE(padlockShown(*reached));

        EXPECT_EQ(game.ClicksHeard(), 1) << "a locked cube takes no click";

        // Cube 1-4 lies before the stored progress of 2-3, so it is open and its press is heard as
        // the second click.
        ASSERT_TRUE(game.Press("Cube 1-4"));
        EXPECT_EQ(game.State(), GameState::PREVIEW_CUBE);
        EXPECT_EQ(game.ClicksHeard(), 2);
        EXPECT_EQ(CubeManager::Get().CubeIdentifier().ToString(), "1-4");
        game.Wait(2.0f);
        EXPECT_EQ(game.scene().Find("Cube 1-4"), nullptr) << "the book's buttons have gone";
        EXPECT_EQ(CubeManager::Get().StateProvider().State(), CubeState::PRESENT);

        ASSERT_TRUE(game.Press("Preview Play"));
        EXPECT_EQ(game.State(), GameState::PLAYING);
        EXPECT_EQ(game.ClicksHeard(), 3);
        game.Wait(0.5f);
        EXPECT_EQ(game.scene().Find("Preview Play"), nullptr) << "the preview has faded out";
    }
}

// Back from the preview to the book, and from the book to the menu; the page turns by pointer.
TEST(MenuToPlayTest, TheBackButtonsAndThePageTurnsWorkByPointer) {
    // Landscape is chosen because the book then has a second page to turn to.
    MenuToPlay game(1920, 1080);
    game.Wait(2.0f);
    ASSERT_TRUE(game.Press("Book Button"));
    game.Wait(0.6f);
    ASSERT_TRUE(game.Press("Cube 1-2"));
    game.Wait(0.6f);
    ASSERT_TRUE(game.Press("Preview Back"));
    EXPECT_EQ(game.State(), GameState::SELECT_CUBE);
    game.Wait(0.6f);

    const engine::Button* previous = game.Shown("Previous Page");
    ASSERT_NE(previous, nullptr);
    EXPECT_FALSE(previous->IsInteractable()) << "the first page has no page before it";
    ASSERT_TRUE(game.Press("Next Page"));
    game.Wait(0.6f);
    EXPECT_EQ(game.scene().Find("Cube 1-1"), nullptr);
    EXPECT_NE(game.scene().Find("Cube 9-1"), nullptr) << "pages of 40 in landscape";
    ASSERT_TRUE(game.Press("Previous Page"));
    game.Wait(0.6f);
    EXPECT_NE(game.scene().Find("Cube 1-1"), nullptr);

    ASSERT_TRUE(game.Press("Book Back"));
    EXPECT_EQ(game.State(), GameState::MENU);
    // The six are the book, cube 1-2, the preview's back button, the next page, the previous page
    // and the book's back button.
    EXPECT_EQ(game.ClicksHeard(), 6) << "every press of a button sounds";
}

}  // namespace
}  // namespace rollover::testing
