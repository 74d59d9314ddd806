/*
 * Checks how ReadCsv splits text into records and what it reports for malformed text. A table of
 * well-formed texts compares the fields alone, since FieldsOf drops everything else a record
 * carries, and a separate test checks the record's starting line. A second table expects a
 * DataError and compares the file, line, column and message of its single diagnostic. The texts
 * come from memory, so the file name passed along serves here to label errors.
 */
#include "Engine/Localization/CsvReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Data/DataError.h"

namespace rollover::engine {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

using Rows = std::vector<std::vector<std::string>>;

Rows FieldsOf(const std::vector<CsvRecord>& records) {
    Rows rows;
    for (const CsvRecord& record : records) {
        rows.push_back(record.fields);
    }
    return rows;
}

struct QuotingCase {
    // Becomes the suffix of the generated test's name, so it must be unique within the suite and
    // hold only letters, digits and underscores.
    const char* name;
    std::string text;
    Rows rows;
};

class CsvQuotingTest : public ::testing::TestWithParam<QuotingCase> {};

TEST_P(CsvQuotingTest, ReadsTheFieldsAsWritten) {
    EXPECT_EQ(FieldsOf(ReadCsv(GetParam().text, "t.csv")), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Rfc4180, CsvQuotingTest,
    ::testing::Values(
        QuotingCase{"Plain", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        QuotingCase{"NoFinalLineBreak", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        QuotingCase{"CrLf", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        QuotingCase{"QuotedComma", "k,\"one, two\"\n", {{"k", "one, two"}}},
        QuotingCase{"DoubledQuote", "k,\"say \"\"hi\"\"\"\n", {{"k", "say \"hi\""}}},
        QuotingCase{"OnlyADoubledQuote", "\"\"\"\"\n", {{"\""}}},
        QuotingCase{"QuotedLineFeed", "k,\"two\nlines\"\nn,x\n", {{"k", "two\nlines"}, {"n", "x"}}},
        QuotingCase{"QuotedCrLfBecomesLineFeed", "k,\"two\r\nlines\"\r\n", {{"k", "two\nlines"}}},
        QuotingCase{"EmptyFields", ",,\n", {{"", "", ""}}},
        QuotingCase{"EmptyQuotedField", "\"\",x\n", {{"", "x"}}},
        QuotingCase{"TrailingCommaAtEnd", "a,", {{"a", ""}}},
        QuotingCase{"SpacesAreKept", " a , b \n", {{" a ", " b "}}},
        QuotingCase{"BlankLineIsARecord", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
        QuotingCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBFkeys,en\n", {{"keys", "en"}}},
        QuotingCase{"Utf8Untouched", "k,\"W\xC3\xBCrfel\"\n", {{"k", "W\xC3\xBCrfel"}}},
        QuotingCase{"EmptyText", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CsvReaderTest, RecordsKnowTheLineTheyStartOn) {
    const std::vector<CsvRecord> records = ReadCsv("a\n\"b\nb\"\r\nc\n", "t.csv");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].line, 1);
    EXPECT_EQ(records[1].line, 2);
    EXPECT_EQ(records[2].line, 4);
}

struct MalformedCase {
    const char* name;
    std::string text;
    int line;
    // Counts from 1 and in characters, not bytes. In the ColumnsCountCharacters case the stray
    // quote follows two two-byte letters, a comma and an x, which makes it column 5, where a count
    // of bytes would give 7.
    int column;
    const char* expected;
};

class CsvMalformedTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(CsvMalformedTest, NamesFileLineColumnAndWhatWasExpected) {
    const MalformedCase& malformed = GetParam();
    try {
        ReadCsv(malformed.text, "Tables/T.csv");
        // Reached only when ReadCsv returns. All the checks stand in the catch block, so without
        // this line a malformed text that was accepted would pass.
        FAIL() << "read without an error";
    } catch (const DataError& error) {
        // Stops the test unless there is exactly one entry, because front() on an empty list is
        // undefined.
        ASSERT_EQ(error.diagnostics().size(), 1u);
        const Diagnostic& diagnostic = error.diagnostics().front();
        EXPECT_EQ(diagnostic.file, "Tables/T.csv");
        EXPECT_EQ(diagnostic.line, malformed.line);
        EXPECT_EQ(diagnostic.column, malformed.column);
        EXPECT_THAT(diagnostic.message, HasSubstr(malformed.expected));
        EXPECT_THAT(error.what(), HasSubstr("Tables/T.csv:" + std::to_string(malformed.line)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, CsvMalformedTest,
    ::testing::Values(
        // Reported where the field opened, which is what an author has to find.
        MalformedCase{"UnclosedQuote", "keys,en\nk,\"never\nclosed\n", 2, 3, "closing quote"},
        MalformedCase{"TextAfterClosingQuote", "k,\"a\"b\n", 1, 6, "after a closing quote"},
        MalformedCase{"QuoteInsideUnquotedField", "k,a\"b\"\n", 1, 4, "quote"},
        MalformedCase{"LoneCarriageReturn", "a\rb\n", 1, 2, "line feed"},
        MalformedCase{"ColumnsCountCharacters", "\xC3\xBC\xC3\xBC,x\"\n", 1, 5, "quote"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rollover::engine
