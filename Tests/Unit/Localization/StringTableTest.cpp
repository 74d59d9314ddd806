/*
 * Checks how CSV text becomes a table looked up by key and locale, and how malformed tables are
 * reported. Most tests parse a short literal, so the line numbers in the expected problems can be
 * counted in the string itself. Refused input arrives as a DataError whose diagnostics carry a
 * line and a message each. The last test builds its CSV with a small quoting helper and compares
 * every text with what went in.
 */
#include "Engine/Localization/StringTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Data/DataError.h"

namespace rollover::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(StringTableTest, FindsTextsByKeyAndLocaleColumn) {
    // The keys column stands in the middle, so columns must be found by their header name and not
    // by position. The rows end in CRLF, and the quoted comma in "Erster, Schritt" must not split
    // the field.
    const StringTable table = StringTable::Parse(
        "Cubes", "de,keys,en\r\nW\xC3\xBCrfel,cube,Cube\r\n\"Erster, Schritt\",1-1,First Step\r\n",
        "Cubes.csv");
    EXPECT_EQ(table.name(), "Cubes");
    EXPECT_THAT(table.localeCodes(), ElementsAre("de", "en"));
    ASSERT_NE(table.Find("cube", "de"), nullptr);
    EXPECT_EQ(*table.Find("cube", "de"), "W\xC3\xBCrfel");
    EXPECT_EQ(*table.Find("1-1", "en"), "First Step");
    EXPECT_EQ(*table.Find("1-1", "de"), "Erster, Schritt");
    // An unknown key and an unknown locale both give null, not an error.
    EXPECT_EQ(table.Find("1-2", "en"), nullptr);
    EXPECT_EQ(table.Find("cube", "fr"), nullptr);
    // Codes and keys compare exactly.
    EXPECT_EQ(table.Find("Cube", "en"), nullptr);
    EXPECT_EQ(table.Find("cube", "EN"), nullptr);
}

TEST(StringTableTest, EmptyCellsAreUntranslatedAndBlankLinesSkipped) {
    // The comma after Yes leaves the de cell empty. It must read as null, so a caller can tell a
    // missing translation from a text. The two blank lines add no rows, which leaves a size of 1.
    const StringTable table = StringTable::Parse("T", "keys,en,de\n\nonly-en,Yes,\n\n", "T.csv");
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(*table.Find("only-en", "en"), "Yes");
    EXPECT_EQ(table.Find("only-en", "de"), nullptr);
}

TEST(StringTableTest, ReportsEveryTableProblemWithItsLine) {
    try {
        StringTable::Parse("T",
                           "keys,en\n"
                           "a,A\n"
                           "b,B,extra\n"
                           ",nameless\n"
                           "a,again\n",
                           "Localization/T.csv");
        FAIL() << "parsed without an error";
    } catch (const DataError& error) {
        ASSERT_EQ(error.diagnostics().size(), 3u);
        EXPECT_EQ(error.diagnostics()[0].line, 3);
        EXPECT_THAT(error.diagnostics()[0].message, HasSubstr("expected 2 fields"));
        EXPECT_EQ(error.diagnostics()[1].line, 4);
        EXPECT_THAT(error.diagnostics()[1].message, HasSubstr("expected a key"));
        EXPECT_EQ(error.diagnostics()[2].line, 5);
        EXPECT_THAT(error.diagnostics()[2].message, HasSubstr("first on line 2"));
        EXPECT_THAT(error.what(), HasSubstr("Localization/T.csv:3: expected 2 fields"));
    }
}

TEST(StringTableTest, AnEndlessDeviceIsRefusedUnread) {
    try {
        // This device never reaches an end, so a load that tried to read it whole would not
        // return. The refusal has to come before the reading.
        StringTable::Load("/dev/zero");
        FAIL();
    } catch (const DataError& error) {
        EXPECT_NE(std::string(error.what()).find("it is a device"), std::string::npos)
            << error.what();
    }
}

TEST(StringTableTest, HeaderMustNameKeysAndDistinctLocales) {
    // Returns the first problem's message, or "no error" when the header is accepted, so a wrongly
    // accepted header fails the match with readable output.
    const auto problemOf = [](const char* csv) {
        try {
            StringTable::Parse("T", csv, "T.csv");
        } catch (const DataError& error) {
            return error.diagnostics().front().message;
        }
        return std::string("no error");
    };
    EXPECT_THAT(problemOf("key,en\n"), HasSubstr("\"keys\" column"));
    EXPECT_THAT(problemOf(""), HasSubstr("header row"));
    EXPECT_THAT(problemOf("keys,en,en\n"), HasSubstr("second column \"en\""));
    // Columns count from 1 in the message: the empty locale name follows keys, so it is column 2.
    EXPECT_THAT(problemOf("keys,,de\n"), HasSubstr("column 2"));
    EXPECT_THAT(problemOf("keys,en,keys\n"), HasSubstr("second one"));
}

// A text as the content's tables write it: quoted, with its quotes doubled, when it holds a
// comma or a quote; as it is otherwise.
std::string CsvField(std::string_view text) {
    // A line break does not lead to quoting, so texts passed here must hold none.
    if (text.find_first_of(",\"") == std::string_view::npos) {
        return std::string(text);
    }
    std::string field = "\"";
    for (const char c : text) {
        // Each quote is copied and then added once more, so "Hoo!" with its own quotes comes out
        // with three quotes at either end: the outer one and a doubled pair.
        field += c;
        if (c == '"') {
            field += '"';
        }
    }
    return field + "\"";
}

TEST(StringTableTest, TextsWithQuotesCommasAndAccentsReadBackAsWritten) {
    const std::vector<std::string> texts = {
        "She hoots: \"Beyond the trees, the desert begins.\"",
        "\"Hoo!\"",
        "Sie ruft: „Hinter den Bäumen beginnt die Wüste.“",
        "Elle hulule\u00a0: «\u00a0Hou hou\u00a0!\u00a0»",
        "¿Hola? ...¿ola? ¡Uy, perdona!",
        // The line-break escape is the typewriter's to replace; the table keeps both characters.
        "Gather them.\\nEvery move can be undone.",
        ",",
    };
    // The constant x in the last column shows up shifted fields: if a comma inside a text split
    // it, de would no longer read x.
    std::string csv = "keys,en,de\n";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        csv += "t" + std::to_string(i) + "," + CsvField(texts[i]) + ",x\n";
    }
    const StringTable table = StringTable::Parse("T", csv, "T.csv");
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string key = "t" + std::to_string(i);
        // Stops the test on a missing key, since the next line dereferences the result.
        ASSERT_NE(table.Find(key, "en"), nullptr) << texts[i];
        EXPECT_EQ(*table.Find(key, "en"), texts[i]);
        EXPECT_EQ(*table.Find(key, "de"), "x") << texts[i];
    }
}

}  // namespace
}  // namespace rollover::engine
