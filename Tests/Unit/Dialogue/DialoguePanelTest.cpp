#include "Dialogue/DialoguePanel.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Dialogue/DialogueOptionButton.h"
#include "Dialogue/DialogueOptionsContainer.h"
#include "Dialogue/DialogueTextRenderer.h"
#include "Dialogue/Model/Dialogue.h"
#include "Engine/Localization/LocalizationService.h"
#include "Engine/Localization/StringTable.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/TextLabel.h"
#include "Game/GameComponents.h"
#include "Motion/Transparency.h"
#include "Unit/Flow/CubeFlowTestScene.h"
#include "Unit/Text/TestFonts.h"

namespace rollover {
namespace {

using testing::CubeFlowTestScene;

// Texts of two cubes under the same text ids, and the shared option labels.
constexpr std::string_view kTexts =
    "keys,en\n"
    "1-1.a,Alpha\n"
    "1-1.b,Beta\n"
    "1-1.c,Gamma\n"
    "1-1.d,Delta\n"
    "1-2.a,Second cube\n"
    "2-2.a,Bridge\n"
    "9-5.a,The end\n"
    "continue,Continue\n"
    "yes,Yes\n"
    "no,No\n"
    "off,No more stories\n";

std::string Document(std::string_view intro, std::string_view outro = "") {
    std::string xml = "<dialogue xmlns=\"DialogueSchema.xsd\">";
    if (!intro.empty()) {
        xml += "<intro>" + std::string(intro) + "</intro>";
    }
    if (!outro.empty()) {
        xml += "<outro>" + std::string(outro) + "</outro>";
    }
    return xml + "</dialogue>";
}

// A node group of one node: its texts and options as written.
std::string Group(std::string_view id, std::string_view body) {
    return (id.empty() ? std::string("<node-group>")
                       : "<node-group id=\"" + std::string(id) + "\">") +
           "<node>" + std::string(body) + "</node></node-group>";
}

// The dialogue screen as the main scene has it (panel, text, options container, the option
// template) over the game and cube managers. The typewriter is fast enough that each text is
// typed out within one frame of the flow scene.
class DialogueScreen {
public:
    DialogueScreen() { RegisterGameComponents(); }

    void Boot(const char* cube, const std::string& dialogue, const char* video = "",
              std::vector<GameState> shownIn = {GameState::DIALOGUE_INTRO,
                                                GameState::DIALOGUE_OUTRO}) {
        {
            engine::Scene::AwakeBatch batch(flow.scene);
            engine::GameObject& canvas = flow.scene.CreateObject("Dialogue");
            engine::GameObject& screen =
                flow.scene.CreateObject("Dialogue Panel", &canvas.transform());
            screen.AddComponent<Transparency>();
            panel = &screen.AddComponent<DialoguePanel>();
            panel->gameStates = std::move(shownIn);

            engine::GameObject& text =
                flow.scene.CreateObject("Dialogue Text", &screen.transform());
            text.AddComponent<Transparency>();
            text.AddComponent<engine::TextLabel>();
            text.AddComponent<DialogueTextRenderer>().speed = 1000.0f;

            engine::GameObject& options =
                flow.scene.CreateObject("Dialogue Options", &screen.transform());
            options.AddComponent<Transparency>();
            container = &options.AddComponent<DialogueOptionsContainer>();

            engine::GameObject& holder = flow.scene.CreateObject("Templates");
            holder.SetActive(false);
            engine::GameObject& option =
                flow.scene.CreateObject("Dialogue Option", &holder.transform());
            option.AddComponent<Transparency>();
            option.AddComponent<engine::TextLabel>();
            option.AddComponent<engine::Button>();
            container->buttonPrefab = &option.AddComponent<DialogueOptionButton>();
        }
        flow.Returning(cube);
        flow.Author(cube, dialogue, video);
        flow.Boot();
        flow.PlayingResumed();
    }

    // The labels of the option buttons on screen, in their order.
    std::vector<std::string> Offered() const {
        std::vector<std::string> labels;
        for (DialogueOptionButton* button :
             container->gameObject().GetComponentsInChildren<DialogueOptionButton>(true)) {
            if (!button->gameObject().IsDestroyRequested()) {
                labels.push_back(button->textGUI() ? button->textGUI()->text() : "(uninitialized)");
            }
        }
        return labels;
    }
    std::string Shown() const {
        return panel->gameObject().GetComponentInChildren<engine::TextLabel>(true)->text();
    }
    bool InDialogue() const {
        return flow.GameStateNow() == GameState::DIALOGUE_INTRO ||
               flow.GameStateNow() == GameState::DIALOGUE_OUTRO;
    }

    // Clicks the option button with this label; false when there is none.
    bool Pick(const std::string& label) {
        for (DialogueOptionButton* button :
             container->gameObject().GetComponentsInChildren<DialogueOptionButton>(true)) {
            if (!button->gameObject().IsDestroyRequested() && button->textGUI()->text() == label) {
                return button->button()->Click();
            }
        }
        return false;
    }

    // Lets the current text be typed out and its options come up: "text [option | option]".
    std::string Screen() {
        for (int frame = 0; frame < 8 && InDialogue() && Offered().empty(); ++frame) {
            flow.Advance(CubeFlowTestScene::kFrame);
        }
        std::string line = Shown() + " [";
        const std::vector<std::string> labels = Offered();
        for (std::size_t i = 0; i < labels.size(); ++i) {
            line += (i ? " | " : "") + labels[i];
        }
        return line + "]";
    }

    // Each screen of the dialogue, picking the given labels in turn.
    std::vector<std::string> Play(const std::vector<std::string>& picks) {
        std::vector<std::string> screens;
        for (const std::string& label : picks) {
            screens.push_back(Screen());
            EXPECT_TRUE(Pick(label)) << label << " on " << screens.back();
        }
        return screens;
    }

    void EnterIntro() { flow.GameStates().SetState(GameState::DIALOGUE_INTRO); }

    engine::FontLibrary fonts =
        engine::FontLibrary::FromFolder(engine::testing::ContentFontsFolder());
    engine::ScopedCurrent<engine::FontLibrary> installedFonts{fonts};
    engine::LocalizationService service{std::vector<engine::StringTable>{
        engine::StringTable::Parse("Dialogues", kTexts, "Dialogues.csv")}};
    engine::ScopedLocalizationService serviceScope{service};
    testing::LogLines log;
    CubeFlowTestScene flow;
    DialoguePanel* panel = nullptr;
    DialogueOptionsContainer* container = nullptr;
};

// Every text but the last is followed by "continue", the last by the node's options; an option
// with an action and a next group runs the action (dialogues off) and goes on there; the end
// of the intro leads to play with the intro marked played.
TEST(DialoguePanel, TextsAreContinuedThenTheOptionsLeadOnUntilOneLeadsNowhere) {
    DialogueScreen s;
    s.Boot("1-1", Document(Group("",
                                 "<text>a</text><text>b</text><text>c</text>"
                                 "<option><text>yes</text><next>more</next></option>"
                                 "<option><text>off</text><action>disable-dialogues</action>"
                                 "<next>more</next></option>") +
                           Group("more", "<text>d</text>")));
    s.EnterIntro();
    EXPECT_EQ(s.Play({"Continue", "Continue", "No more stories", "Continue"}),
              (std::vector<std::string>{"Alpha [Continue]", "Beta [Continue]",
                                        "Gamma [Yes | No more stories]", "Delta [Continue]"}));
    EXPECT_EQ(s.flow.GameStateNow(), GameState::PLAYING);
    EXPECT_EQ(s.flow.store().GetInt("DIALOGUES", 1), 0);
    EXPECT_TRUE(s.flow.cubeManager->ActiveCube()->Dialogue()->Intro()->Finished());
    s.flow.Advance(CubeFlowTestScene::kFrame);
    EXPECT_TRUE(s.Offered().empty());
    EXPECT_TRUE(s.log.errors.empty()) << s.log.errors.front();
}

// A dialogue state entered again while the panel still fades out from it shows the panel and
// starts the part again, as it does after the whole fade.
TEST(DialoguePanel, ADialogueEnteredAgainDuringTheFadeOutStartsAgain) {
    DialogueScreen s;
    s.Boot("1-1", Document(Group("",
                                 "<text>a</text><text>b</text><option><text>yes</text>"
                                 "</option>")));
    s.EnterIntro();
    EXPECT_EQ(s.Play({"Continue"}), std::vector<std::string>{"Alpha [Continue]"});
    EXPECT_EQ(s.Screen(), "Beta [Yes]");
    s.flow.GameStates().SetState(GameState::MENU);
    s.flow.Advance(0.1f);
    s.EnterIntro();
    EXPECT_EQ(s.Screen(), "Alpha [Continue]");
    s.flow.Advance(1.0f);
    EXPECT_TRUE(s.panel->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(s.panel->gameObject().GetComponent<Transparency>()->Alpha(), 1.0f);
    EXPECT_EQ(s.Play({"Continue", "Yes"}),
              (std::vector<std::string>{"Alpha [Continue]", "Beta [Yes]"}));
    EXPECT_EQ(s.flow.GameStateNow(), GameState::PLAYING);
    EXPECT_TRUE(s.log.errors.empty()) << s.log.errors.front();
}

// Node texts belong to their cube; option labels are the same in every cube.
TEST(DialoguePanel, NodeTextsAreKeyedByTheCubeAndLabelsAreShared) {
    DialogueScreen s;
    s.Boot("1-2", Document(Group("", "<text>a</text><option><text>yes</text></option>")));
    s.EnterIntro();
    EXPECT_EQ(s.Screen(), "Second cube [Yes]");
}

// Where the end of a dialogue leads: the outro of the game's last cube to the menu, any other
// to the next cube's title; an intro to the help video when the cube has one, else to play.
// The intro counts as played afterwards whichever part was shown, the outro never does.
TEST(DialoguePanel, TheEndLeadsByPartCubeAndHelpVideo) {
    struct Case {
        const char* cube;
        bool outro;
        const char* video;
        const char* shown;
        GameState after;
    };
    const std::string part = Group("", "<text>a</text>");
    for (const Case& c : {Case{"1-1", false, "", "Alpha", GameState::PLAYING},
                          Case{"1-1", false, "arrows", "Alpha", GameState::HELP},
                          Case{"2-2", true, "", "Bridge", GameState::CUBE_TITLE},
                          Case{"9-5", true, "arrows", "The end", GameState::CREDITS}}) {
        SCOPED_TRACE(std::string(c.cube) + (c.outro ? " outro" : " intro") + " " + c.video);
        DialogueScreen scene;
        scene.Boot(c.cube, Document(part, part), c.video);
        Cube* cube = scene.flow.cubeManager->ActiveCube();
        if (c.outro) {
            scene.flow.cubeManager->Win();
            scene.flow.AfterFade();
            ASSERT_EQ(scene.flow.GameStateNow(), GameState::DIALOGUE_OUTRO);
        } else {
            scene.EnterIntro();
        }
        const rollover::Dialogue& dialogue = *cube->Dialogue();  // lives to the end of the frame
        EXPECT_EQ(scene.Screen(), std::string(c.shown) + " [Continue]");
        EXPECT_TRUE(scene.Pick("Continue"));
        EXPECT_EQ(scene.flow.GameStateNow(), c.after);
        EXPECT_TRUE(dialogue.Intro()->Finished());
        EXPECT_FALSE(dialogue.Outro()->Finished());
        EXPECT_TRUE(scene.log.errors.empty()) << scene.log.errors.front();
    }
}

// An unknown action (an empty one too) and a next id that names no group stop the dialogue
// where it is, with the game's messages; an unknown action stops before the next group.
TEST(DialoguePanel, BadActionsAndMissingGroupsFailWithTheirMessages) {
    struct Case {
        const char* option;
        const char* message;
    };
    for (const Case& c :
         {Case{"<action>dance</action><next>more</next>", "Invalid dialogue action id!"},
          Case{"<action/><next>more</next>", "Invalid dialogue action id!"},
          Case{"<next>nowhere</next>", "Missing dialogue node id!"}}) {
        SCOPED_TRACE(c.option);
        DialogueScreen scene;
        scene.Boot("1-1", Document(Group("", "<text>a</text><option><text>yes</text>" +
                                                 std::string(c.option) + "</option>") +
                                   Group("more", "<text>b</text>")));
        scene.EnterIntro();
        EXPECT_EQ(scene.Screen(), "Alpha [Yes]");
        EXPECT_TRUE(scene.Pick("Yes"));
        ASSERT_EQ(scene.log.errors.size(), 1u);
        EXPECT_NE(scene.log.errors[0].find(c.message), std::string::npos) << scene.log.errors[0];
        EXPECT_EQ(scene.Screen(), "Alpha []");
        EXPECT_EQ(scene.flow.GameStateNow(), GameState::DIALOGUE_INTRO);
    }
}

// A panel authored to show in another state than the dialogue ones has no part to play there.
TEST(DialoguePanel, ShownOutsideTheDialogueStatesItFailsWithItsMessage) {
    DialogueScreen s;
    s.Boot("1-1", Document(Group("", "<text>a</text>")), "",
           {GameState::DIALOGUE_INTRO, GameState::HELP});
    try {
        s.flow.GameStates().SetState(GameState::HELP);
        ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& failure) {
        EXPECT_STREQ(failure.what(), "Invalid dialogue state");
    }
}

// A button removed by a click does nothing when clicked in the same frame; and a dialogue state
// without a part to play moves on by itself.
TEST(DialoguePanel, RemovedButtonsAndMissingPartsDoNotStrandThePlayer) {
    DialogueScreen s;
    s.Boot("1-1", Document(Group("",
                                 "<text>a</text>"
                                 "<option><text>yes</text><next>more</next></option>"
                                 "<option><text>no</text><next>x</next></option>") +
                           Group("more", "<text>b</text>")));
    s.EnterIntro();
    ASSERT_EQ(s.Screen(), "Alpha [Yes | No]");
    std::vector<DialogueOptionButton*> buttons =
        s.container->gameObject().GetComponentsInChildren<DialogueOptionButton>(true);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_TRUE(buttons[0]->button()->Click());
    buttons[1]->button()->Click();  // would lead nowhere
    EXPECT_EQ(s.Play({"Continue"}), std::vector<std::string>{"Beta [Continue]"});
    EXPECT_EQ(s.flow.GameStateNow(), GameState::PLAYING);
    EXPECT_TRUE(s.log.errors.empty()) << s.log.errors.front();

    s.flow.Wait(0.5f);                                        // the panel's fade-out
    s.flow.GameStates().SetState(GameState::DIALOGUE_OUTRO);  // this cube has no outro
    s.flow.Advance(CubeFlowTestScene::kFrame);
    s.flow.Advance(CubeFlowTestScene::kFrame);
    EXPECT_EQ(s.flow.GameStateNow(), GameState::CUBE_TITLE);
    EXPECT_TRUE(s.log.errors.empty()) << s.log.errors.front();
}

}  // namespace
}  // namespace rollover
