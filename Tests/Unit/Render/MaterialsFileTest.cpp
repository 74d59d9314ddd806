/*
 * Checks how materials text becomes a table of materials by mesh name, and what is reported when
 * the text is wrong. Correct text goes straight to the parser; wrong text mostly goes through a
 * helper that catches the thrown error and flattens its diagnostics into one string each. A test
 * can therefore compare a whole report, including its order and positions, in one expectation.
 */
#include "Engine/Render/MaterialsFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Data/DataError.h"

namespace rollover::engine {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// The problems reading `text` reports, as "line:column: message".
std::vector<std::string> Problems(const std::string& text,
                                  const std::vector<std::string>& required = {}) {
    std::vector<std::string> lines;
    try {
        MaterialsFile::Parse(text, "Materials.json", required);
        // Stands in for an empty list, so text that is accepted by mistake shows up clearly in the
        // failed comparison.
        lines.push_back("read without a problem");
    } catch (const DataError& error) {
        for (const Diagnostic& problem : error.diagnostics()) {
            // The file name is checked here because the returned lines leave it out.
            EXPECT_EQ(problem.file, "Materials.json");
            lines.push_back(std::to_string(problem.line) + ":" + std::to_string(problem.column) +
                            ": " + problem.message);
        }
    }
    return lines;
}

TEST(MaterialsFile, ReadsEveryMaterialByNameWithItsColours) {
    const MaterialTable table = MaterialsFile::Parse(R"({"materials": {
        "player": {"color": "#e64d33"},
        "spark": {"color": "#ffffff80", "colors": {"_EmissionColor": "#fff3b0"}}}})",
                                                     "Materials.json", {"player", "spark"});
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at("player")->name, "player");
    // Each pair of hex digits is divided by 255, so e6 is 230 / 255, about 0.9. Six digits leave
    // alpha at 1; the eight of "spark" below set it to 128 / 255.
    EXPECT_EQ(table.at("player")->color, (Rgba{0xe6 / 255.0f, 0x4d / 255.0f, 0x33 / 255.0f, 1.0f}));
    EXPECT_TRUE(table.at("player")->colors.empty());
    EXPECT_EQ(table.at("spark")->color, (Rgba{1.0f, 1.0f, 1.0f, 0x80 / 255.0f}));
    EXPECT_EQ(table.at("spark")->GetColor("_EmissionColor"),
              (Rgba{1.0f, 0xf3 / 255.0f, 0xb0 / 255.0f, 1.0f}));
}

TEST(MaterialsFile, ListsEveryProblemAtItsLineAndColumnWithWhatWasExpected) {
    // In the raw string each row is a line of its own, and columns count from 1. In row 3 the
    // missing key is reported at the brace in column 11 and the unknown key at its own quote in
    // column 12.
    const std::string text = R"({"materials": {
  "player": {"color": "red"},
  "tile": {"colour": "#ffffff"},
  "spark": "#ffffff",
  "beam": {"color": "#ffffff", "colors": {"_Rim": 3}},
  "plane": {"color": "#ffffff", "colors": []}
}, "extra": 1})";
    // The required "player" is present, so only its colour is reported and not a missing material.
    // "tile-arrow" is missing although "tile" exists, since whole names are compared.
    EXPECT_THAT(
        Problems(text, {"player", "fragment", "tile-arrow"}),
        ElementsAreArray({
            "1:15: materials: missing a material for \"fragment\", \"tile-arrow\"",
            "2:23: materials.player.color: expected a colour \"#rrggbb\" or \"#rrggbbaa\", got "
            "the string \"red\"",
            "3:11: materials.tile: missing \"color\": expected the main colour",
            "3:12: materials.tile: unknown key \"colour\" (did you mean \"color\"?); expected one "
            "of \"color\", \"colors\"",
            "4:12: materials.spark: expected a material {\"color\": colour, \"colors\": {...}}, "
            "got the string \"#ffffff\"",
            "5:51: materials.beam.colors._Rim: expected a colour \"#rrggbb\" or \"#rrggbbaa\", "
            "got the number 3",
            "6:43: materials.plane.colors: expected an object of colours by property name, got an "
            "empty array",
            "7:4: unknown key \"extra\"; expected one of \"materials\"",
        }));
}

TEST(MaterialsFile, AFileThatIsNoMaterialsFileIsReportedWhereItGoesWrong) {
    // Column 30 is the brace after the trailing comma. The broken syntax is the only problem
    // listed: the colour with too few digits is not reported as well. Only the position is
    // compared, which leaves the wording free.
    EXPECT_THAT(Problems("{\"materials\": {\n  \"player\": {\"color\": \"#fff\",}}}"),
                ElementsAreArray({::testing::StartsWith("2:30: ")}));
    EXPECT_THAT(Problems("[1, 2]"),
                ElementsAreArray({"1:1: expected an object {\"materials\": {...}}, got an array "
                                  "of 2 values"}));
    EXPECT_THAT(Problems("{}"), ElementsAreArray({"1:1: missing \"materials\": expected an "
                                                  "object of materials by mesh name"}));
    try {
        // A file that cannot be read raises the same error type as wrong content, with the path in
        // front of the message.
        MaterialsFile::Read("/nonexistent/Materials.json");
        FAIL() << "read";
    } catch (const DataError& error) {
        EXPECT_THAT(error.what(), HasSubstr("/nonexistent/Materials.json: cannot read"));
    }
}

}  // namespace
}  // namespace rollover::engine
