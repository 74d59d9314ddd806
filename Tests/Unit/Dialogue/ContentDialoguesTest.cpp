#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Dialogue/Model/DialogueDocument.h"
#include "Engine/Localization/StringTable.h"
#include "Flow/CubeIdentifier.h"
#include "Flow/World.h"
#include "Flow/WorldsFile.h"
#include "Unit/Localization/ContentTablesSupport.h"

namespace rollover::testing {
namespace {

struct AttachedDialogue {
    std::string code;  // the cube's text code, which prefixes its texts' keys
    Dialogue dialogue;
};

// Every dialogue the game's worlds attach to a cube, read as the cube reads it.
std::vector<AttachedDialogue> ReadAttachedDialogues(const std::vector<World>& worlds) {
    std::vector<AttachedDialogue> dialogues;
    for (std::size_t world = 0; world < worlds.size(); ++world) {
        const std::vector<CubeTemplate>& cubes = worlds[world].cubes;
        for (std::size_t cube = 0; cube < cubes.size(); ++cube) {
            // Cubes without a dialogue are skipped, so positions in the result do not match cube
            // indices; each entry carries its code for that reason.
            if (cubes[cube].dialogue.empty()) {
                continue;
            }
            const std::string code =
                CubeIdentifier(static_cast<int>(world), static_cast<int>(cube)).ToString();
            // The resolved path is the one opened; the path as written only names the document in
            // errors.
            dialogues.push_back({code, ReadDialogueDocument(ReadText(cubes[cube].dialogue.resolved),
                                                            cubes[cube].dialogue.path)});
        }
    }
    return dialogues;
}

class ContentDialoguesTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so worlds must stay above dialogues,
    // which is built from it.
    const std::vector<World> worlds = WorldsFile::Read(kContent / WorldsFile::kContentPath);
    const std::vector<AttachedDialogue> dialogues = ReadAttachedDialogues(worlds);
    const engine::StringTable table = engine::StringTable::Load(kContentTables / "Dialogues.csv");

    void ExpectTranslated(const std::string& key) const {
        // Goes through all locales even after a miss, so that one run lists each missing
        // translation.
        for (const std::string& locale : table.localeCodes()) {
            EXPECT_NE(table.Find(key, locale), nullptr) << key << " in " << locale;
        }
    }
};

// Playing any dialogue of the game never shows a bare key, never follows an option into
// nothing and never runs an action the game does not know; and the table holds no text that
// no dialogue shows.
TEST_F(ContentDialoguesTest, EveryDialogueShowsOnlyTranslatedTextsAndLeadsOnlyToItsOwnGroups) {
    // With no dialogues the loops below would check nothing and pass.
    ASSERT_FALSE(dialogues.empty());
    std::set<std::string> used = {"continue"};  // the panel's own label after a text
    for (const AttachedDialogue& attached : dialogues) {
        SCOPED_TRACE(attached.code);
        for (const DialoguePart* part : {attached.dialogue.Intro(), attached.dialogue.Outro()}) {
            if (part == nullptr) {
                continue;
            }
            // A part that exists must have a group, and each group a node; otherwise the dialogue
            // would have nothing to show.
            ASSERT_FALSE(part->NodeGroups().empty());
            for (const DialogueNodeGroup& group : part->NodeGroups()) {
                ASSERT_FALSE(group.Nodes().empty()) << group.Id().value_or("(first group)");
                for (const DialogueNode& node : group.Nodes()) {
                    EXPECT_FALSE(node.Texts().empty());
                    for (const std::string& text : node.Texts()) {
                        used.insert(attached.code + "." + text);
                        ExpectTranslated(attached.code + "." + text);
                    }
                    for (const DialogueOption& option : node.Options()) {
                        ASSERT_TRUE(option.Text().has_value());
                        // Labels carry no cube code, so dialogues can share one row of the table,
                        // and the set keeps it once.
                        used.insert(*option.Text());
                        ExpectTranslated(*option.Text());
                        // An absent or an empty id names no group and is allowed. Any other id is
                        // looked up in the same part, so an intro cannot lead into a group of the
                        // outro.
                        if (option.NextNodeGroupId() && !option.NextNodeGroupId()->empty()) {
                            EXPECT_NE(part->FindById(*option.NextNodeGroupId()), nullptr)
                                << *option.NextNodeGroupId();
                        }
                        if (option.ActionId()) {
                            EXPECT_EQ(*option.ActionId(), "disable-dialogues");
                        }
                    }
                }
            }
        }
    }
    // The opposite direction: a row left behind after its text was removed or renamed fails here.
    for (const std::string& key : TableKeys(kContentTables / "Dialogues.csv")) {
        EXPECT_TRUE(used.contains(key)) << key << " is shown by no dialogue";
    }
}

// The story opens and closes every world, runs to the game's last cube, and somewhere lets
// the player turn the stories off.
TEST_F(ContentDialoguesTest, EveryWorldHasAnIntroAtItsStartAndAnOutroAtItsEnd) {
    // The loop at the end relies on this count, since it asks for the first and last cube of each
    // world by index.
    ASSERT_EQ(worlds.size(), static_cast<std::size_t>(CubeIdentifier::WOLRD_COUNT));
    std::set<std::string> intros;
    std::set<std::string> outros;
    bool canSwitchOff = false;
    for (const AttachedDialogue& attached : dialogues) {
        for (const DialoguePart* part : {attached.dialogue.Intro(), attached.dialogue.Outro()}) {
            if (part == nullptr) {
                continue;
            }
            (part == attached.dialogue.Intro() ? intros : outros).insert(attached.code);
            for (const DialogueNodeGroup& group : part->NodeGroups()) {
                for (const DialogueNode& node : group.Nodes()) {
                    for (const DialogueOption& option : node.Options()) {
                        // An absent action compares unequal to the string, so it needs no check of
                        // its own. Once true, the flag stays true.
                        canSwitchOff = canSwitchOff || option.ActionId() == "disable-dialogues";
                    }
                }
            }
        }
    }
    for (int world = 0; world < CubeIdentifier::WOLRD_COUNT; ++world) {
        // Indices count from zero, while the message counts worlds from one.
        EXPECT_TRUE(intros.contains(CubeIdentifier(world, 0).ToString())) << world + 1;
        EXPECT_TRUE(
            outros.contains(CubeIdentifier(world, CubeIdentifier::WOLRD_SIZE - 1).ToString()))
            << world + 1;
    }
    // One such option anywhere in the dialogues is enough.
    EXPECT_TRUE(canSwitchOff);
}

// The first story's offer to switch the stories off comes only after the one text that tells
// the goal and the undo, so a player who takes it still learns how the game is played.
TEST_F(ContentDialoguesTest, TheFirstIntroTellsTheGoalBeforeItOffersToSkipTheStories) {
    const auto first = std::find_if(dialogues.begin(), dialogues.end(),
                                    [](const AttachedDialogue& d) { return d.code == "1-1"; });
    ASSERT_NE(first, dialogues.end());
    ASSERT_NE(first->dialogue.Intro(), nullptr);
    int offers = 0;
    for (const DialogueNodeGroup& group : first->dialogue.Intro()->NodeGroups()) {
        for (const DialogueNode& node : group.Nodes()) {
            const bool offersSkip = std::any_of(
                node.Options().begin(), node.Options().end(),
                [](const DialogueOption& o) { return o.ActionId() == "disable-dialogues"; });
            if (offersSkip) {
                ++offers;
                EXPECT_NE(std::find(node.Texts().begin(), node.Texts().end(), "finish"),
                          node.Texts().end());
            }
        }
    }
    EXPECT_EQ(offers, 1);
}

}  // namespace
}  // namespace rollover::testing
