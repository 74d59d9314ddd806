#include "Engine/Localization/StringTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Engine/Data/DataError.h"

namespace rollover::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(StringTableTest, FindsTextsByKeyAndLocaleColumn) {
    const StringTable table = StringTable::Parse(
        "Cubes", "de,keys,en\r\nW\xC3\xBCrfel,cube,Cube\r\n\"Erster, Schritt\",1-1,First Step\r\n",
        "Cubes.csv");
    EXPECT_EQ(table.name(), "Cubes");
    EXPECT_THAT(table.localeCodes(), ElementsAre("de", "en"));
    ASSERT_NE(table.Find("cube", "de"), nullptr);
    EXPECT_EQ(*table.Find("cube", "de"), "W\xC3\xBCrfel");
    EXPECT_EQ(*table.Find("1-1", "en"), "First Step");
    EXPECT_EQ(*table.Find("1-1", "de"), "Erster, Schritt");
    EXPECT_EQ(table.Find("1-2", "en"), nullptr);
    EXPECT_EQ(table.Find("cube", "fr"), nullptr);
    // Codes and keys compare exactly.
    EXPECT_EQ(table.Find("Cube", "en"), nullptr);
    EXPECT_EQ(table.Find("cube", "EN"), nullptr);
}

TEST(StringTableTest, EmptyCellsAreUntranslatedAndBlankLinesSkipped) {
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

TEST(StringTableTest, AnEndlessDeviceIsRefusedAtTheCapNotReadForever) {
    try {
        StringTable::Load("/dev/zero");
        FAIL();
    } catch (const DataError& error) {
        EXPECT_NE(std::string(error.what()).find("larger than"), std::string::npos) << error.what();
    }
}

TEST(StringTableTest, HeaderMustNameKeysAndDistinctLocales) {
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
    EXPECT_THAT(problemOf("keys,,de\n"), HasSubstr("column 2"));
    EXPECT_THAT(problemOf("keys,en,keys\n"), HasSubstr("second one"));
}

}  // namespace
}  // namespace rollover::engine
