/*
 * Checks a dialogue from the Content folder against the localization table it relies on. The XML
 * is parsed into a Dialogue, whose intro and outro are walked group by group and node by node.
 * Texts and option labels are looked up in the table for its locales, and the ids that options
 * lead to are looked up in the part that holds them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Dialogue/DialogueDocument.h"
#include "Engine/Localization/StringTable.h"

namespace rollover {
namespace {

const std::filesystem::path kContent = std::filesystem::path(ROLLOVER_SOURCE_DIR) / "Content";

// Binary mode hands the line endings to the parser unchanged. A file that can't be opened gives an
// empty string, not an error.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every text the sample can show exists in each locale of the table, so playing it never shows
// a bare key.
TEST(SampleDialogueTest, EveryTextAndLabelOfCube11IsTranslated) {
    const Dialogue dialogue =
        ReadDialogueDocument(ReadText(kContent / "Dialogues" / "1-1.xml"), "Dialogues/1-1.xml");
    const engine::StringTable table =
        engine::StringTable::Load(kContent / "Localization" / "Dialogues.csv");
    // Fatal checks, since the loop below dereferences both parts.
    ASSERT_NE(dialogue.Intro(), nullptr);
    ASSERT_NE(dialogue.Outro(), nullptr);

    for (const DialoguePart* part : {dialogue.Intro(), dialogue.Outro()}) {
        for (const DialogueNodeGroup& group : part->NodeGroups()) {
            for (const DialogueNode& node : group.Nodes()) {
                EXPECT_FALSE(node.Texts().empty());
                for (const std::string& text : node.Texts()) {
                    for (const std::string& locale : table.localeCodes()) {
                        // Node texts are looked up with the dialogue's prefix, option labels as
                        // they stand.
                        EXPECT_NE(table.Find("1-1." + text, locale), nullptr)
                            << "1-1." << text << " in " << locale;
                    }
                }
                for (const DialogueOption& option : node.Options()) {
                    ASSERT_TRUE(option.Text().has_value());
                    for (const std::string& locale : table.localeCodes()) {
                        EXPECT_NE(table.Find(*option.Text(), locale), nullptr)
                            << *option.Text() << " in " << locale;
                    }
                    // A missing or empty id passes unchecked; any other must name a group of the
                    // same part.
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
    EXPECT_NE(table.Find("continue", "de"), nullptr);
}

}  // namespace
}  // namespace rollover
