/*
 * Parses short JSON texts and checks the positions kept for values and keys, and those carried by
 * errors. Good texts give a JsonDocument, queried by JSON pointer through ValueAt and KeyAt; bad
 * ones must throw DataError, whose diagnostics or message are compared. Lines and columns count
 * from one. FAIL() right after a parse that should throw keeps a silent success from passing.
 */
#include "Engine/Data/JsonDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace rollover::engine {
namespace {

void ExpectAt(SourcePosition at, int line, int column) {
    EXPECT_EQ(at.line, line);
    EXPECT_EQ(at.column, column);
}

TEST(JsonDocumentTest, RecordsWhereEveryValueAndKeyStarts) {
    const std::string text =
        "{\n"
        "  \"a\": [1, -2.5e3 ,\"x\", true, null],\n"
        "  \"b\" :{\"c~/d\": {}, \"e\": []},\n"
        "  \"ü\": 7}";
    const JsonDocument doc = JsonDocument::Parse(text, "t.json");
    EXPECT_EQ(doc.root()["a"][1].get<double>(), -2500.0);
    ExpectAt(doc.ValueAt(""), 1, 1);
    ExpectAt(doc.ValueAt("/a"), 2, 8);
    ExpectAt(doc.KeyAt("/a"), 2, 3);
    ExpectAt(doc.ValueAt("/a/0"), 2, 9);
    ExpectAt(doc.ValueAt("/a/1"), 2, 12);  // after a number's look-ahead
    ExpectAt(doc.ValueAt("/a/2"), 2, 20);
    ExpectAt(doc.ValueAt("/a/3"), 2, 25);
    ExpectAt(doc.ValueAt("/a/4"), 2, 31);
    ExpectAt(doc.KeyAt("/b"), 3, 3);
    ExpectAt(doc.ValueAt("/b"), 3, 8);
    // In a JSON pointer "~0" stands for "~" and "~1" for "/", so this names the key "c~/d".
    ExpectAt(doc.KeyAt("/b/c~0~1d"), 3, 9);
    ExpectAt(doc.ValueAt("/b/c~0~1d"), 3, 17);
    ExpectAt(doc.ValueAt("/b/e"), 3, 26);
    ExpectAt(doc.KeyAt("/ü"), 4, 3);
    ExpectAt(doc.ValueAt("/ü"), 4, 8);  // columns count characters, not bytes
}

TEST(JsonDocumentTest, ParseErrorsAgreeWithNlohmannsOwnPosition) {
    // Where the offending character is the token's first, our position is nlohmann's.
    for (const std::string text : {"{,}", "[1,\n 2,\n ]", "{\"a\" 1}", "\n\n  ]"}) {
        // Stays empty if nlohmann accepts the text; the search below then finds nothing and the
        // test fails.
        std::string theirs;
        try {
            const auto parsed = nlohmann::json::parse(text);
            (void)parsed;
        } catch (const nlohmann::json::parse_error& error) {
            theirs = error.what();
        }
        try {
            JsonDocument::Parse(text, "t.json");
            FAIL() << text;
        } catch (const DataError& error) {
            const Diagnostic& d = error.diagnostics().at(0);
            EXPECT_NE(theirs.find("line " + std::to_string(d.line) + ", column " +
                                  std::to_string(d.column)),
                      std::string::npos)
                << theirs << " vs " << error.what();
            // The library's own message prefix must not leak into ours.
            EXPECT_EQ(std::string(error.what()).find("[json.exception"), std::string::npos);
        }
    }
}

TEST(JsonDocumentTest, ParseErrorsPointAtTheStartOfTheBadToken) {
    try {
        JsonDocument::Parse("{\"a\": [1,\n  fals ]}", "t.json");
        FAIL();
    } catch (const DataError& error) {
        // The literal breaks off only after "fals", yet the column is 3, where the token begins.
        EXPECT_EQ(std::string(error.what()),
                  "t.json:2:3: invalid JSON: syntax error while parsing value - invalid literal");
    }
}

TEST(JsonDocumentTest, DuplicateKeysAreAllReported) {
    try {
        JsonDocument::Parse("{\"a\": 1, \"a\": 2,\n \"b\": {\"c\": 1, \"c\": 2}}", "t.json");
        FAIL();
    } catch (const DataError& error) {
        ASSERT_EQ(error.diagnostics().size(), 2u);
        // The position is that of the repeated key, not of the first one or of the value.
        ExpectAt({error.diagnostics()[0].line, error.diagnostics()[0].column}, 1, 10);
        ExpectAt({error.diagnostics()[1].line, error.diagnostics()[1].column}, 2, 16);
    }
}

TEST(JsonDocumentTest, NestingIsCappedWithAnErrorWhereItGoesTooDeep) {
    const auto nested = [](std::size_t depth) {
        std::string text;
        for (std::size_t i = 0; i < depth; ++i) {
            text += i % 2 == 0 ? "[" : "{\"k/~\":\n";
        }
        text += "0";
        for (std::size_t i = depth; i-- > 0;) {
            text += i % 2 == 0 ? "]" : "}";
        }
        return text;
    };
    // Exactly MAX_DEPTH levels must still parse; the limit is inclusive.
    const JsonDocument deepest = JsonDocument::Parse(nested(JsonDocument::MAX_DEPTH), "t.json");
    std::string pointer;
    for (std::size_t i = 0; i < JsonDocument::MAX_DEPTH; ++i) {
        pointer += i % 2 == 0 ? "/0" : "/k~1~0";
    }
    // Two levels share a line, so these formulas hold only while MAX_DEPTH is even.
    ExpectAt(deepest.ValueAt(pointer), JsonDocument::MAX_DEPTH / 2 + 1, 1);
    ExpectAt(deepest.KeyAt(pointer), JsonDocument::MAX_DEPTH / 2, 3);

    // Both depths fail at the same bracket, the first one past the limit, however much text
    // follows.
    for (const std::size_t depth : {JsonDocument::MAX_DEPTH + 1, std::size_t{100000}}) {
        SCOPED_TRACE(depth);
        try {
            JsonDocument::Parse(nested(depth), "t.json");
            FAIL();
        } catch (const DataError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "t.json:" + std::to_string(JsonDocument::MAX_DEPTH / 2 + 1) +
                          ":1: invalid JSON: arrays and objects nest deeper than " +
                          std::to_string(JsonDocument::MAX_DEPTH) + " levels");
        }
    }
}

TEST(JsonDocumentTest, SkipsAByteOrderMark) {
    const JsonDocument doc = JsonDocument::Parse("\xEF\xBB\xBF{\"a\": 1}", "t.json");
    // The mark takes up no column: the brace is still column 1 and the value column 7.
    ExpectAt(doc.ValueAt("/a"), 1, 7);
}

}  // namespace
}  // namespace rollover::engine
