#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Dialogue/DialogueOptionButton.h"
#include "Dialogue/DialoguePanel.h"
#include "Dialogue/Model/Dialogue.h"
#include "Engine/Data/DataLoader.h"
#include "Engine/Localization/LocalizationService.h"
#include "Engine/Runtime/FrameLoop.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/TextLabel.h"
#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"
#include "FrameStep.h"
#include "Game/GameComponents.h"
#include "Puzzle/Cube.h"
#include "Unit/Flow/FlowTestScene.h"
#include "Unit/Localization/ContentTablesSupport.h"
#include "Unit/Text/TestFonts.h"

namespace rollover::testing {
namespace {

// The game's main scene with its dialogue screen, for playing every dialogue of the content
// through it.
class ContentDialogueScreen {
public:
    ContentDialogueScreen() {
        RegisterGameComponents();
        platform.platform().SetScreenSize(1080, 1920);
        engine::PreferenceStore& store = platform.platform().preferences();
        store.SetString("LANGUAGE", "en");
        store.SetInt("PRIVACY_POLICY_ACCEPTED", 1);
        store.SetInt("DIALOGUES", 0);  // only this test starts dialogues
        scene.MakeCurrent();
        engine::DataLoader({kContent, nullptr}).LoadScene(scene, kContent / "Scenes" / "Main.json");
        while (CubeManager::Get().StateProvider().State() != CubeState::PRESENT &&
               scene.frameCount() < 600) {
            loop.Step(kFrame);
        }
        const engine::GameObject& screen = *scene.Find("Dialogue");
        panel = screen.GetComponentInChildren<DialoguePanel>(true);
        typewriter = screen.GetComponentInChildren<DialogueTextRenderer>(true);
        text = typewriter->gameObject().GetComponent<engine::TextLabel>();
        options = &screen.GetComponentInChildren<DialogueOptionsContainer>(true)->gameObject();
    }

    void Wait(float seconds) {
        for (float waited = 0.0f; waited < seconds; waited += kFrame) {
            loop.Step(kFrame);
        }
    }
    GameState State() const { return GameManager::Get().StateProvider().State(); }
    bool InDialogue() const {
        return State() == GameState::DIALOGUE_INTRO || State() == GameState::DIALOGUE_OUTRO;
    }

    // Opens the part of the cube from the menu, as the game would after its fade or its win.
    void Open(const CubeIdentifier& cube, GameState part) {
        GameManager::Get().StateProvider().SetState(GameState::MENU);
        Wait(0.5f);  // the panel fades out
        CubeManager::Get().LoadPreview(cube);
        Wait(2 * kFrame);  // the cube starts and reads its dialogue
        GameManager::Get().StateProvider().SetState(part);
    }

    std::vector<DialogueOptionButton*> Offered() const {
        std::vector<DialogueOptionButton*> shown;
        for (DialogueOptionButton* button :
             options->GetComponentsInChildren<DialogueOptionButton>()) {
            if (!button->gameObject().IsDestroyRequested()) {
                shown.push_back(button);
            }
        }
        return shown;
    }
    // Frames until the current text is typed out, its buttons are made and laid out. The
    // typewriter is given all the time it needs at once, so that each text takes a frame.
    std::vector<DialogueOptionButton*> AwaitChoice() {
        for (int frame = 0; frame < 30 && InDialogue() && Offered().empty(); ++frame) {
            typewriter->time = 1000.0f;
            loop.Step(kFrame);
        }
        loop.Step(kFrame);
        return Offered();
    }

    engine::ScopedPlatform platform;
    engine::LocalizationService localization{kContent / "Localization"};
    engine::ScopedLocalizationService localizationScope{localization};
    engine::FontLibrary fonts =
        engine::FontLibrary::FromFolder(engine::testing::ContentFontsFolder());
    engine::ScopedCurrent<engine::FontLibrary> installedFonts{fonts};
    LogLines log;
    engine::Scene scene{"Main"};
    engine::FrameLoop loop{scene};
    DialoguePanel* panel = nullptr;
    DialogueTextRenderer* typewriter = nullptr;
    engine::TextLabel* text = nullptr;
    engine::GameObject* options = nullptr;
};

// Where a label draws ink outside its own rectangle, what it shows; empty when it fits.
std::string Overflow(engine::TextLabel& label) {
    label.ForceMeshUpdate();
    const engine::Rect box = label.gameObject().GetComponent<engine::RectTransform>()->rect();
    constexpr float kSlack = 0.5f;
    for (const engine::TextCharacterInfo& character : label.characters()) {
        const engine::Rect& ink = character.quad;
        if (character.visible && (ink.x < box.x - kSlack || ink.xMax() > box.xMax() + kSlack ||
                                  ink.y < box.y - kSlack || ink.yMax() > box.yMax() + kSlack)) {
            return "\"" + label.text() + "\" leaves its " + std::to_string(int(box.width)) + "x" +
                   std::to_string(int(box.height)) + " rectangle";
        }
    }
    return "";
}

// Every option path of every dialogue the worlds attach, played through the dialogue screen
// of the main scene in each language: every text and label is translated (never its key),
// fits its rectangle, and every path comes to an end that leaves the dialogue.
TEST(ContentDialoguePanel, EveryPathOfEveryDialoguePlaysThroughTheScreenInEveryLanguage) {
    ContentDialogueScreen game;
    ASSERT_NE(game.panel, nullptr);
    const std::vector<std::string> keys = TableKeys(kContentTables / "Dialogues.csv");
    const std::set<std::string> labelKeys(keys.begin(), keys.end());
    int screens = 0;
    for (const engine::Locale& locale : game.localization.AvailableLocales()) {
        game.localization.SetSelectedLocale(locale);
        for (int index = 0; index < CubeManager::Get().CountCubes(); ++index) {
            const CubeIdentifier cube(index);
            if (CubeManager::Get().GetCubeById(cube).GetComponent<Cube>()->dialogueAsset.empty()) {
                continue;
            }
            for (const GameState part : {GameState::DIALOGUE_INTRO, GameState::DIALOGUE_OUTRO}) {
                // Depth first over the choices: each path replays the choices that lead to it.
                std::vector<std::vector<std::size_t>> pending{{}};
                while (!pending.empty()) {
                    const std::vector<std::size_t> path = pending.back();
                    pending.pop_back();
                    game.Open(cube, part);
                    const Dialogue* dialogue = CubeManager::Get().ActiveCube()->Dialogue();
                    ASSERT_NE(dialogue, nullptr) << cube.ToString();
                    if (!(part == GameState::DIALOGUE_INTRO ? dialogue->Intro()
                                                            : dialogue->Outro())) {
                        break;
                    }
                    std::vector<std::size_t> taken;
                    for (int step = 0; game.InDialogue(); ++step) {
                        const std::string where =
                            locale.code + " " + cube.ToString() + " " +
                            (part == GameState::DIALOGUE_INTRO ? "intro" : "outro");
                        ASSERT_LT(step, 50) << where << ": the dialogue does not end";
                        const std::vector<DialogueOptionButton*> offered = game.AwaitChoice();
                        ASSERT_FALSE(offered.empty()) << where << ": no option after a text";
                        ++screens;
                        const std::string key =
                            cube.ToString() + "." +
                            game.panel->currentNode->Texts().at(
                                static_cast<std::size_t>(game.panel->currentNodeTextIndex));
                        EXPECT_NE(game.text->text(), key) << where;
                        EXPECT_EQ(Overflow(*game.text), "") << where;
                        for (DialogueOptionButton* button : offered) {
                            EXPECT_FALSE(labelKeys.contains(button->textGUI()->text()))
                                << where << ": " << button->textGUI()->text();
                            EXPECT_EQ(Overflow(*button->textGUI()), "") << where;
                        }
                        const std::size_t choice = step < static_cast<int>(path.size())
                                                       ? path[static_cast<std::size_t>(step)]
                                                       : 0;
                        if (step >= static_cast<int>(path.size())) {
                            for (std::size_t other = 1; other < offered.size(); ++other) {
                                std::vector<std::size_t> branch = taken;
                                branch.push_back(other);
                                pending.push_back(branch);
                            }
                        }
                        ASSERT_LT(choice, offered.size()) << where;
                        ASSERT_TRUE(offered[choice]->button()->Click()) << where;
                        taken.push_back(choice);
                    }
                    if (part == GameState::DIALOGUE_OUTRO) {
                        game.Wait(2.2f);  // the next cube's title times out into play
                    }
                }
            }
        }
    }
    EXPECT_GT(screens, 100);
    EXPECT_TRUE(game.log.errors.empty()) << game.log.errors.front();
}

}  // namespace
}  // namespace rollover::testing
