/*
 * Checks the dialogue model as the document reader builds it: how groups and nodes are looked up,
 * how lookups fail on empty input, and how the finished flag behaves. Each test parses a small
 * inline document through Read and then queries its intro or outro. Parts are dereferenced without
 * a null check, so a test's XML must contain every part it touches.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Dialogue/Model/Dialogue.h"
#include "Dialogue/Model/DialogueDocument.h"

namespace rollover {
namespace {

// Adds the root element and its namespace, so callers pass only the parts inside it.
Dialogue Read(const std::string& parts) {
    return ReadDialogueDocument("<dialogue xmlns=\"DialogueSchema.xsd\">" + parts + "</dialogue>",
                                "model.xml");
}

TEST(DialogueModelTest, GroupsAreFoundFirstOrByTheirIdInDocumentOrder) {
    const Dialogue dialogue = Read(
        "<intro>"
        "<node-group><node><text>opening</text></node></node-group>"
        "<node-group id=\"twin\"><node><text>earlier</text></node></node-group>"
        "<node-group id=\"Twin\"><node><text>other case</text></node></node-group>"
        "<node-group id=\"twin\"><node><text>later</text></node></node-group>"
        "<node-group id=\"\"><node><text>empty id</text></node></node-group>"
        "</intro>");
    const DialoguePart& intro = *dialogue.Intro();

    EXPECT_EQ(intro.FindFirst().Find().Texts().front(), "opening");
    // Two groups share this id; the one written first wins, so "later" is never reached by id.
    EXPECT_EQ(intro.FindById("twin")->Find().Texts().front(), "earlier");
    EXPECT_EQ(intro.FindById("Twin")->Find().Texts().front(), "other case");
    EXPECT_EQ(intro.FindById("missing"), nullptr);
    // The group without an id never matches, not even the empty id.
    EXPECT_EQ(intro.FindById("")->Find().Texts().front(), "empty id");
}

TEST(DialogueModelTest, TheFirstNodeIsFoundWhateverItsConditionsSay) {
    const Dialogue dialogue = Read(
        "<outro><node-group id=\"g\">"
        "<node><condition>never</condition><condition>false</condition><text>first</text></node>"
        "<node><text>second</text></node>"
        "</node-group></outro>");
    const DialogueNode& node = dialogue.Outro()->FindById("g")->Find();
    EXPECT_EQ(node.Texts().front(), "first");
    // True even though the conditions read "never" and "false": neither the lookup nor this check
    // is gated by them.
    EXPECT_TRUE(node.IsConditionMet());
}

TEST(DialogueModelTest, EmptyPartsAndGroupsFailWithoutChangingTheModel) {
    const Dialogue dialogue = Read("<intro/><outro><node-group id=\"empty\"/></outro>");
    // An empty part throws out_of_range, a logic_error, so the runtime_error handler below would
    // not catch it.
    EXPECT_THROW(dialogue.Intro()->FindFirst(), std::out_of_range);
    try {
        dialogue.Outro()->FindFirst().Find();
        FAIL() << "found a node in an empty group";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Could not find dialogue node!");
    }
    // The failed lookup neither removed the empty group nor added one.
    EXPECT_EQ(dialogue.Outro()->NodeGroups().size(), 1u);
}

TEST(DialogueModelTest, FinishedIsPerPartAndStartsAsAuthored) {
    Dialogue dialogue = Read("<intro><Finished>false</Finished></intro><outro/>");
    EXPECT_FALSE(dialogue.Intro()->Finished());

    dialogue.Intro()->SetFinished(true);
    EXPECT_TRUE(dialogue.Intro()->Finished());
    // The outro has no Finished element, so it starts false and stays so when the intro's flag is
    // set.
    EXPECT_FALSE(dialogue.Outro()->Finished());

    // Reading afresh starts unplayed again: the flag lives in this model only.
    EXPECT_FALSE(Read("<intro/>").Intro()->Finished());
    EXPECT_TRUE(Read("<intro><Finished>true</Finished></intro>").Intro()->Finished());
}

}  // namespace
}  // namespace rollover
