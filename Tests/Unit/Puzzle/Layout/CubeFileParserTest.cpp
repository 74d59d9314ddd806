/*
 * Feeds cube texts to the parser and checks that each yields either a complete layout or a list of
 * located errors, never both. Most texts come from one helper that builds a valid cube of size 3
 * and lets a test swap single parts, so the line numbers in the expected errors follow from its
 * fixed shape. The remaining tests cover encoding marks, the limit on listed errors, reading from
 * disk and thousands of damaged inputs.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "Puzzle/CubeFileReader.h"
#include "Unit/Puzzle/Layout/CubeTestSupport.h"

namespace rollover {
namespace {

// A valid cube of faces of three fields; `top`, `front` and `tail` replace its parts.
std::string CubeText(const std::string& top = "O O O\nO OP O\nO O O\n",
                     const std::string& front = "O O O\nO F O\nO O O\n",
                     const std::string& tail = "") {
    std::string text = "size 3\ntop\n" + top + "front\n" + front;
    for (const char* face : {"bottom", "back", "left", "right"}) {
        text += std::string(face) + "\nO O O\nO O O\nO O O\n";
    }
    return text + tail;
}

TEST(CubeFileParser, ReadsCommentsBlankLinesCarriageReturnsAndAnyFaceOrder) {
    const std::string text =
        "# a cube\r\n"
        "\r\n"
        "size 1   # one field a face\r\n"
        "right\r\n  O\r\n"
        "back\r\n\tO*\r\n"
        "left\r\nO!\r\n"
        "  # between faces\r\n"
        "bottom\r\nF\r\n"
        "front\r\n~mP\r\n"
        "top\r\nx  # trailing comment\r\n"
        "# the end\r\n";
    const CubeParseResult result = ParseCubeFile(text, "mixed.cube");
    ASSERT_TRUE(result.Ok()) << result.errors.front().ToString();
    const CubeLayout& layout = *result.layout;
    EXPECT_EQ(layout.Name(), "mixed.cube");
    // Size 1 gives one field on each of the six faces.
    ASSERT_EQ(layout.Fields().size(), 6u);
    // Fields come face by face in CubeFace order, whatever order the file used.
    EXPECT_EQ(layout.Fields()[0].face, CubeFace::Top);
    EXPECT_EQ(layout.Fields()[0].tile, TileKind::Vanish);
    const FieldLayout& player = layout.Field(layout.PlayerField());
    EXPECT_EQ(player.face, CubeFace::Front);
    EXPECT_EQ(player.tile, TileKind::Slippery);
    EXPECT_TRUE(player.movable);
    // With size 1 each face lies one step from the centre, and the front face is on the negative z
    // side.
    EXPECT_EQ(player.position, (engine::Int3{0, 0, -1}));
    EXPECT_EQ(player.line, 14);
    EXPECT_EQ(player.columnInFile, 1);
    // The back face, written with '*', is at z = 1; the left face below, written with '!', is at x
    // = -1.
    EXPECT_EQ(layout.FieldAt({0, 0, 1})->fragment, FragmentKind::Normal);
    EXPECT_EQ(layout.FieldAt({-1, 0, 0})->fragment, FragmentKind::Irreversible);
}

TEST(CubeFileParser, ModifiersComeInAnyOrder) {
    // The fragment comes before the movable mark and the player here, and all three still land on
    // the same field.
    const CubeParseResult result = ParseCubeFile(CubeText("O O O\nO O*mP O\nO O O\n"), "m.cube");
    ASSERT_TRUE(result.Ok());
    const FieldLayout& field = result.layout->Field(result.layout->PlayerField());
    EXPECT_TRUE(field.movable);
    EXPECT_EQ(field.fragment, FragmentKind::Normal);
    EXPECT_EQ(field.tile, TileKind::Solid);
}

struct BadCase {
    const char* name;
    // A string and not a character pointer, because one case holds a NUL byte, at which a C string
    // would end.
    std::string text;
    std::vector<std::string> errors;  // all of them, in order, as printed after "bad.cube:"
};

// The validator's errors: each bad file lists every error it must report, located exactly.
TEST(CubeFileParser, ReportsEveryErrorWithItsLocation) {
    // Errors about something absent have no place of their own in the text, so they point to 1:1.
    // Faces come in a fixed order, then the player, then the finish.
    const std::string missingAll[] = {"1:1: face 'top' missing",
                                      "1:1: face 'bottom' missing",
                                      "1:1: face 'front' missing",
                                      "1:1: face 'back' missing",
                                      "1:1: face 'left' missing",
                                      "1:1: face 'right' missing",
                                      "1:1: no player: exactly one field needs the modifier 'P'",
                                      "1:1: no finish tile: at least one field needs 'F'"};
    // Takes the list by value so it can be extended. The case's own errors stay in front, as the
    // parser reports absent parts last.
    const auto withMissingAll = [&](std::vector<std::string> first) {
        first.insert(first.end(), std::begin(missingAll), std::end(missingAll));
        return first;
    };
    // Columns start at 1 and count characters, not bytes: in a row of two-byte letters the second
    // one is at column 3. A bad modifier is located at itself, so 'z' in "O OPz O" is at 5, while
    // a second player is located at its field. A surplus field is reported where it begins, and a
    // short row just past its end, so "O OP" gives column 5.
    const BadCase cases[] = {
        {"unknown tile",
         CubeText("O O O\nO OP Q\nO O O\n"),
         {"4:6: unknown tile 'Q': expected one of . O ~ x F > < ^ v"}},
        {"unknown modifier",
         CubeText("O O O\nO OPz O\nO O O\n"),
         {"4:5: unknown modifier 'z': expected m, *, ! or P"}},
        {"non-ASCII tile, column in characters",
         CubeText("O O O\nO OP O\n\xC3\xA9 \xC3\xA9 O\n"),
         {"5:1: unknown tile '\xC3\xA9': expected one of . O ~ x F > < ^ v",
          "5:3: unknown tile '\xC3\xA9': expected one of . O ~ x F > < ^ v"}},
        {"stray byte",
         CubeText("O O O\nO OP O\nO O O\x01\n"),
         {"5:6: unknown modifier '\\x01': expected m, *, ! or P"}},
        {"NUL byte",
         CubeText(std::string("O O O\nO OP O\nO ") + '\0' + " O\n"),
         {"5:3: unknown tile '\\x00': expected one of . O ~ x F > < ^ v"}},
        {"repeated modifier",
         CubeText("O O O\nO OP* O**\nO O O\n"),
         {"4:9: modifier '*' repeated: each at most once"}},
        {"movable hole",
         CubeText("O O O\nO OP .m\nO O O\n"),
         {"4:7: modifier 'm' not allowed on a hole '.': expected a tile"}},
        {"player on a hole",
         CubeText("O O O\nO O .P\nO O O\n"),
         {"4:6: modifier 'P' not allowed on a hole '.': expected a tile"}},
        {"both fragments",
         CubeText("O O O\nO OP O*!\nO O O\n"),
         {"4:8: '*' and '!' together: a field holds one fragment"}},
        {"row too long",
         CubeText("O O O\nO OP O O\nO O O\n"),
         {"4:8: row has 4 fields, expected 3"}},
        {"row too short", CubeText("O O O\nO OP\nO O O\n"), {"4:5: row has 2 fields, expected 3"}},
        {"too few rows", CubeText("O O O\nO OP O\n"), {"2:1: face 'top' has 2 rows, expected 3"}},
        {"too many rows",
         CubeText("O O O\nO OP O\nO O O\nO O O\n"),
         {"6:1: face 'top' has more than 3 rows"}},
        {"face twice",
         CubeText() + "top\nO O O\nO O O\nO O O\n",
         {"26:1: face 'top' given twice (first at line 2)"}},
        {"face missing",
         "size 1\ntop\nOP\nfront\nF\nbottom\nO\nback\nO\nleft\nO\n",
         {"1:1: face 'right' missing"}},
        {"size 4", "size 4\n", withMissingAll({"1:6: size 4 is not allowed: expected 1, 3 or 5"})},
        {"size not a number",
         "size three\ntop\nOP\nfront\nF\nbottom\nO\nback\nO\nleft\nO\nright\nO\n",
         {"1:6: size three is not allowed: expected 1, 3 or 5"}},
        {"size without a number",
         "size\ntop\nOP\nfront\nF\nbottom\nO\nback\nO\nleft\nO\nright\nO\n",
         {"1:5: expected the size after 'size': 1, 3 or 5"}},
        {"text after the size",
         "size 1 3\ntop\nOP\nfront\nF\nbottom\nO\nback\nO\nleft\nO\nright\nO\n",
         {"1:8: expected the end of the line after the size"}},
        {"size missing",
         "top\nOP\nfront\nF\nbottom\nO\nback\nO\nleft\nO\nright\nO\n",
         {"1:1: expected 'size N' (N one of 1, 3, 5) first"}},
        {"size after the faces",
         "top\nOP\nsize 1\nfront\nF\nbottom\nO\nback\nO\nleft\nO\nright\nO\n",
         {"1:1: expected 'size N' (N one of 1, 3, 5) first",
          "3:1: 'size N' must come before the faces"}},
        {"size twice",
         "size 1\nsize 1\ntop\nOP\nfront\nF\nbottom\nO\nback\nO\nleft\nO\nright\nO\n",
         {"2:1: size given twice (first at line 1)"}},
        {"empty file", "", withMissingAll({"1:1: expected 'size N' (N one of 1, 3, 5)"})},
        {"only comments and blanks", "# nothing\n\n   \t\n",
         withMissingAll({"1:1: expected 'size N' (N one of 1, 3, 5)"})},
        {"text before the first face",
         "size 1\nO\ntop\nOP\nfront\nF\nbottom\nO\nback\nO\nleft\nO\nright\nO\n",
         {"2:1: expected a face name: top, bottom, front, back, left or right"}},
        {"text after the face name",
         "size 1\ntop O\nOP\nfront\nF\nbottom\nO\nback\nO\nleft\nO\nright\nO\n",
         {"2:5: expected the end of the line after the face name"}},
        {"two players",
         CubeText("OP O O\nO OP O\nO O OP\n"),
         {"4:3: a second player: the cube has one 'P', the first at 3:1",
          "5:5: a second player: the cube has one 'P', the first at 3:1"}},
        {"no player",
         CubeText("O O O\nO O O\nO O O\n"),
         {"1:1: no player: exactly one field needs the modifier 'P'"}},
        {"no finish",
         CubeText("O O O\nO OP O\nO O O\n", "O O O\nO O O\nO O O\n"),
         {"1:1: no finish tile: at least one field needs 'F'"}},
        {"trailing text",
         CubeText("O O O\nO OP O\nO O O\n", "O O O\nO F O\nO O O\n", "oops\n# fine\nO O O\n"),
         {"26:1: text after the last face: expected only comments",
          "28:1: text after the last face: expected only comments"}},
        {"byte order mark, then an error: columns count after the mark",
         "\xEF\xBB\xBF" + CubeText("O O O\nO OP Q\nO O O\n"),
         {"4:6: unknown tile 'Q': expected one of . O ~ x F > < ^ v"}},
        {"several errors at once",
         CubeText("O O O\nO OPP Q\nO O\n", "O O O\nO F O\nO O O\n", "x\n"),
         {"4:5: modifier 'P' repeated: each at most once",
          "4:7: unknown tile 'Q': expected one of . O ~ x F > < ^ v",
          "5:4: row has 2 fields, expected 3",
          "26:1: text after the last face: expected only comments"}},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One mistake should not set off others. The size cases with one-field faces expect a
        // single error, so row lengths are not judged without a valid size, and a player on a hole
        // is not also reported as a missing player.
        const CubeParseResult result = ParseCubeFile(c.text, "bad.cube");
        // A single error is enough to withhold the layout, so callers never get a partly read
        // cube.
        EXPECT_FALSE(result.layout.has_value());
        std::vector<std::string> reported;
        for (const engine::Diagnostic& error : result.errors) {
            reported.push_back(error.ToString());
        }
        std::vector<std::string> expected;
        for (const std::string& error : c.errors) {
            // The prefix matches the name handed to the parser, which each printed error starts
            // with.
            expected.push_back("bad.cube:" + error);
        }
        // Whole lists are compared, so an extra, missing or reordered error fails the case.
        EXPECT_EQ(reported, expected);
    }
}

TEST(CubeFileParser, SkipsAByteOrderMarkAndReadsCarriageReturns) {
    const std::string text = "\xEF\xBB\xBF" + CubeText();
    std::string crlf;
    for (const char c : text) {
        // Turns each line end into a carriage return and a line feed and leaves other bytes alone,
        // the mark at the start included.
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    const CubeParseResult result = ParseCubeFile(crlf, "bom.cube");
    ASSERT_TRUE(result.Ok()) << result.errors.front().ToString();
    // In "O OP O" the player's field begins at the third character. The column is that of the tile
    // letter, not of the 'P' behind it.
    EXPECT_EQ(result.layout->Field(result.layout->PlayerField()).columnInFile, 3);
}

// A file of nothing but errors lists the first hundred and says it stopped: a megabyte of
// garbage neither floods the output nor fills the memory.
TEST(CubeFileParser, ListsAtMostAHundredErrors) {
    const std::string text = "size 1\ntop\nO" + std::string(1'000'000, 'z') + "\n";
    const CubeParseResult result = ParseCubeFile(text, "flood.cube");
    // A hundred errors and one closing note. The missing faces are not listed either, as the
    // parser stops at the limit.
    ASSERT_EQ(result.errors.size(), 101u);
    // Index 99 is the hundredth error: 2 + 99 gives column 101. The note takes the next column,
    // 102, where the listing ended.
    EXPECT_EQ(result.errors[99].ToString(),
              "flood.cube:3:101: unknown modifier 'z': expected m, *, ! or P");
    EXPECT_EQ(result.errors[100].ToString(),
              "flood.cube:3:102: too many errors: only the first 100 are listed");
}

TEST(CubeFileParser, DiagnosticsReadFileLineColumnMessage) {
    const CubeParseResult result =
        ParseCubeFile(CubeText("O O O\nO OP Q\nO O O\n"), "Cubes/2-3.cube");
    ASSERT_EQ(result.errors.size(), 1u);
    // The name is printed as it was passed in, folder included, so the message leads straight to
    // the file.
    EXPECT_EQ(result.errors[0].ToString(),
              "Cubes/2-3.cube:4:6: unknown tile 'Q': expected one of . O ~ x F > < ^ v");
}

TEST(CubeFileParser, LoadsEveryFixtureAndReportsAnUnreadableFile) {
    int count = 0;
    // An empty name yields the fixture directory itself. Every cube file in it must parse, so a
    // deliberately broken one cannot be kept there.
    for (const auto& entry : std::filesystem::directory_iterator(testing::CubeFixture(""))) {
        if (entry.path().extension() == ".cube") {
            SCOPED_TRACE(entry.path().string());
            const CubeParseResult result = LoadCubeFile(entry.path());
            EXPECT_TRUE(result.Ok());
            // Prints the reasons when a fixture fails, since the check above would only say that
            // it did.
            for (const engine::Diagnostic& error : result.errors) {
                ADD_FAILURE() << error.ToString();
            }
            ++count;
        }
    }
    // Guards against a wrong or emptied directory, where the loop would pass without testing
    // anything.
    EXPECT_GE(count, 10);

    const CubeParseResult missing = LoadCubeFile(testing::CubeFixture("no-such.cube"));
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_EQ(missing.errors[0].line, 1);
    EXPECT_NE(missing.errors[0].message.find("cannot read"), std::string::npos);
}

// Whatever the bytes, the parser answers with a layout or with located errors.
TEST(CubeFileParser, SurvivesRandomAndMangledInput) {
    // The seed is fixed and the generator's sequence is set by the standard, so a failing round
    // comes back on every run. Plain remainders are used below because the library's distributions
    // may differ between platforms.
    std::mt19937 random(20261222);
    const std::string valid = CubeText();
    // Mixes the format's own characters with the two bytes of one letter, which edits can place
    // apart, and a byte that never occurs in valid UTF-8.
    const std::string alphabet = " \t\n\r#.O~xF<>^vm*!P0135sizetopfrontback\xC3\xA9\xFF";
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        // Every third round is pure noise of up to 399 bytes. The other 2000 rounds damage a valid
        // cube in one to six places, which gets deeper into the parser than noise that fails on
        // its first line.
        if (round % 3 == 0) {
            text.resize(random() % 400);
            for (char& c : text) {
                c = static_cast<char>(random() % 256);
            }
        } else {
            text = valid;
            const int edits = 1 + static_cast<int>(random() % 6);
            // The check for an empty text protects the remainder in the loop, as dividing by a
            // size of zero is undefined.
            for (int e = 0; e < edits && !text.empty(); ++e) {
                const size_t at = random() % text.size();
                const char c = alphabet[random() % alphabet.size()];
                switch (random() % 3) {
                    case 0:
                        text[at] = c;
                        break;
                    case 1:
                        text.insert(at, 1, c);
                        break;
                    default:
                        // Removes one to eight characters. Near the end the count may exceed what
                        // is left; erase then stops at the end of the text.
                        text.erase(at, 1 + random() % 8);
                        break;
                }
            }
        }
        const CubeParseResult result = ParseCubeFile(text, "fuzz.cube");
        // Both sides are truth values, so this demands exactly one of a layout and errors. The
        // text is printed on failure so the input can be tried again.
        ASSERT_NE(result.layout.has_value(), !result.errors.empty()) << text;
        for (const engine::Diagnostic& error : result.errors) {
            ASSERT_GE(error.line, 1);
            ASSERT_GE(error.column, 1);
            ASSERT_FALSE(error.message.empty());
        }
        if (result.layout) {
            // An edit may still leave a valid cube, and then the field count must fit its size: 54
            // for size 3.
            ASSERT_EQ(result.layout->Fields().size(),
                      static_cast<size_t>(6 * result.layout->Size() * result.layout->Size()));
            // A layout is only given out with a player, so its index is never negative.
            ASSERT_GE(result.layout->PlayerField(), 0);
        }
    }
}

}  // namespace
}  // namespace rollover
