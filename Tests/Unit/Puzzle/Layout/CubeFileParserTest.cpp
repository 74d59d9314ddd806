#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "Puzzle/Layout/CubeFileParser.h"
#include "Unit/Puzzle/Layout/CubeTestSupport.h"

namespace rollover {
namespace {

// A valid cube of faces of three fields; `top`, `front` and `tail` replace its parts.
std::string Cube(const std::string& top = "O O O\nO OP O\nO O O\n",
                 const std::string& front = "O O O\nO F O\nO O O\n", const std::string& tail = "") {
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
    ASSERT_EQ(layout.Fields().size(), 6u);
    // Fields come face by face in CubeFace order, whatever order the file used.
    EXPECT_EQ(layout.Fields()[0].face, CubeFace::Top);
    EXPECT_EQ(layout.Fields()[0].tile, TileKind::Vanish);
    const FieldLayout& player = layout.Field(layout.PlayerField());
    EXPECT_EQ(player.face, CubeFace::Front);
    EXPECT_EQ(player.tile, TileKind::Slippery);
    EXPECT_TRUE(player.movable);
    EXPECT_EQ(player.position, (engine::Int3{0, 0, -1}));
    EXPECT_EQ(player.line, 14);
    EXPECT_EQ(player.columnInFile, 1);
    EXPECT_EQ(layout.FieldAt({0, 0, 1})->fragment, FragmentKind::Normal);
    EXPECT_EQ(layout.FieldAt({-1, 0, 0})->fragment, FragmentKind::Irreversible);
}

TEST(CubeFileParser, ModifiersComeInAnyOrder) {
    const CubeParseResult result = ParseCubeFile(Cube("O O O\nO O*mP O\nO O O\n"), "m.cube");
    ASSERT_TRUE(result.Ok());
    const FieldLayout& field = result.layout->Field(result.layout->PlayerField());
    EXPECT_TRUE(field.movable);
    EXPECT_EQ(field.fragment, FragmentKind::Normal);
    EXPECT_EQ(field.tile, TileKind::Solid);
}

struct Expected {
    int line, column;
    std::string message;  // a part of the message
};

struct BadCase {
    const char* name;
    std::string text;
    std::vector<Expected> errors;  // all of them, in order
};

// The validator's errors: each case lists every error it must report, located.
TEST(CubeFileParser, ReportsEveryErrorWithItsLocation) {
    const BadCase cases[] = {
        {"unknown tile", Cube("O O O\nO OP Q\nO O O\n"), {{4, 6, "unknown tile 'Q'"}}},
        {"unknown modifier", Cube("O O O\nO OPz O\nO O O\n"), {{4, 5, "unknown modifier 'z'"}}},
        {"non-ASCII tile, column in characters",
         Cube("O O O\nO OP O\n\xC3\xA9 \xC3\xA9 O\n"),
         {{5, 1, "unknown tile '\xC3\xA9'"}, {5, 3, "unknown tile '\xC3\xA9'"}}},
        {"stray byte", Cube("O O O\nO OP O\nO O O\x01\n"), {{5, 6, "unknown modifier '\\x01'"}}},
        {"repeated modifier", Cube("O O O\nO OP* O**\nO O O\n"), {{4, 9, "'*' repeated"}}},
        {"movable hole", Cube("O O O\nO OP .m\nO O O\n"), {{4, 7, "'m' not allowed on a hole"}}},
        {"player on a hole", Cube("O O O\nO O .P\nO O O\n"), {{4, 6, "'P' not allowed on a hole"}}},
        {"both fragments", Cube("O O O\nO OP O*!\nO O O\n"), {{4, 8, "'*' and '!' together"}}},
        {"row too long",
         Cube("O O O\nO OP O O\nO O O\n"),
         {{4, 8, "row has 4 fields, expected 3"}}},
        {"row too short", Cube("O O O\nO OP\nO O O\n"), {{4, 5, "row has 2 fields, expected 3"}}},
        {"too few rows", Cube("O O O\nO OP O\n"), {{2, 1, "face 'top' has 2 rows, expected 3"}}},
        {"too many rows",
         Cube("O O O\nO OP O\nO O O\nO O O\n"),
         {{6, 1, "face 'top' has more than 3 rows"}}},
        {"face twice",
         Cube() + "top\nO O O\nO O O\nO O O\n",
         {{26, 1, "face 'top' given twice (first at line 2)"}}},
        {"face missing",
         "size 1\ntop\nOP\nfront\nF\nbottom\nO\nback\nO\nleft\nO\n",
         {{1, 1, "face 'right' missing"}}},
        {"size 4",
         "size 4\n",
         {{1, 6, "size 4 is not allowed: expected 1, 3 or 5"},
          {1, 1, "face 'top' missing"},
          {1, 1, "face 'bottom' missing"},
          {1, 1, "face 'front' missing"},
          {1, 1, "face 'back' missing"},
          {1, 1, "face 'left' missing"},
          {1, 1, "face 'right' missing"},
          {1, 1, "no player"},
          {1, 1, "no finish tile"}}},
        {"size not a number",
         "size three\ntop\nOP\nfront\nF\nbottom\nO\nback\nO\nleft\nO\nright\nO\n",
         {{1, 6, "size three is not allowed"}}},
        {"size missing",
         "top\nOP\nfront\nF\nbottom\nO\nback\nO\nleft\nO\nright\nO\n",
         {{1, 1, "expected 'size N'"}}},
        {"size twice",
         "size 1\nsize 1\ntop\nOP\nfront\nF\nbottom\nO\nback\nO\nleft\nO\nright\nO\n",
         {{2, 1, "size given twice (first at line 1)"}}},
        {"empty file",
         "",
         {{1, 1, "expected 'size N'"},
          {1, 1, "face 'top' missing"},
          {1, 1, "face 'bottom' missing"},
          {1, 1, "face 'front' missing"},
          {1, 1, "face 'back' missing"},
          {1, 1, "face 'left' missing"},
          {1, 1, "face 'right' missing"},
          {1, 1, "no player"},
          {1, 1, "no finish tile"}}},
        {"text before the first face",
         "size 1\nO\ntop\nOP\nfront\nF\nbottom\nO\nback\nO\nleft\nO\nright\nO\n",
         {{2, 1, "expected a face name"}}},
        {"text after the face name",
         "size 1\ntop O\nOP\nfront\nF\nbottom\nO\nback\nO\nleft\nO\nright\nO\n",
         {{2, 5, "expected the end of the line after the face name"}}},
        {"two players",
         Cube("OP O O\nO OP O\nO O OP\n"),
         {{4, 3, "a second player: the cube has one 'P', the first at 3:1"},
          {5, 5, "a second player: the cube has one 'P', the first at 3:1"}}},
        {"no finish",
         Cube("O O O\nO OP O\nO O O\n", "O O O\nO O O\nO O O\n"),
         {{1, 1, "no finish tile"}}},
        {"trailing text",
         Cube("O O O\nO OP O\nO O O\n", "O O O\nO F O\nO O O\n", "oops\n# fine\nO O O\n"),
         {{26, 1, "text after the last face"}, {28, 1, "text after the last face"}}},
        {"several errors at once",
         Cube("O O O\nO OPP Q\nO O\n", "O O O\nO F O\nO O O\n", "x\n"),
         {{4, 5, "'P' repeated"},
          {4, 7, "unknown tile 'Q'"},
          {5, 4, "row has 2 fields, expected 3"},
          {26, 1, "text after the last face"}}},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CubeParseResult result = ParseCubeFile(c.text, "bad.cube");
        if (c.errors.empty()) {
            EXPECT_TRUE(result.Ok());
            continue;
        }
        EXPECT_FALSE(result.layout.has_value());
        ASSERT_EQ(result.errors.size(), c.errors.size()) << [&] {
            std::string all;
            for (const CubeDiagnostic& e : result.errors) {
                all += e.ToString() + "\n";
            }
            return all;
        }();
        for (size_t i = 0; i < c.errors.size(); ++i) {
            const CubeDiagnostic& error = result.errors[i];
            EXPECT_EQ(error.file, "bad.cube");
            EXPECT_EQ(error.line, c.errors[i].line) << error.ToString();
            EXPECT_EQ(error.column, c.errors[i].column) << error.ToString();
            EXPECT_NE(error.message.find(c.errors[i].message), std::string::npos)
                << error.ToString();
        }
    }
}

TEST(CubeFileParser, DiagnosticsReadFileLineColumnMessage) {
    const CubeParseResult result = ParseCubeFile(Cube("O O O\nO OP Q\nO O O\n"), "Cubes/2-3.cube");
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0].ToString(),
              "Cubes/2-3.cube:4:6: unknown tile 'Q': expected one of . O ~ x F > < ^ v");
}

TEST(CubeFileParser, LoadsEveryFixtureAndReportsAnUnreadableFile) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(testing::CubeFixture(""))) {
        if (entry.path().extension() == ".cube") {
            SCOPED_TRACE(entry.path().string());
            const CubeParseResult result = LoadCubeFile(entry.path());
            EXPECT_TRUE(result.Ok());
            for (const CubeDiagnostic& error : result.errors) {
                ADD_FAILURE() << error.ToString();
            }
            ++count;
        }
    }
    EXPECT_GE(count, 10);

    const CubeParseResult missing = LoadCubeFile(testing::CubeFixture("no-such.cube"));
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_EQ(missing.errors[0].line, 1);
    EXPECT_NE(missing.errors[0].message.find("cannot read"), std::string::npos);
}

// Whatever the bytes, the parser answers with a layout or with located errors.
TEST(CubeFileParser, SurvivesRandomAndMangledInput) {
    std::mt19937 random(20261222);
    const std::string valid = Cube();
    const std::string alphabet = " \t\n\r#.O~xF<>^vm*!P0135sizetopfrontback\xC3\xA9\xFF";
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        if (round % 3 == 0) {
            text.resize(random() % 400);
            for (char& c : text) {
                c = static_cast<char>(random() % 256);
            }
        } else {
            text = valid;
            const int edits = 1 + static_cast<int>(random() % 6);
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
                        text.erase(at, 1 + random() % 8);
                        break;
                }
            }
        }
        const CubeParseResult result = ParseCubeFile(text, "fuzz.cube");
        ASSERT_NE(result.layout.has_value(), !result.errors.empty()) << text;
        for (const CubeDiagnostic& error : result.errors) {
            ASSERT_GE(error.line, 1);
            ASSERT_GE(error.column, 1);
            ASSERT_FALSE(error.message.empty());
        }
        if (result.layout) {
            ASSERT_EQ(result.layout->Fields().size(),
                      static_cast<size_t>(6 * result.layout->Size() * result.layout->Size()));
            ASSERT_GE(result.layout->PlayerField(), 0);
        }
    }
}

}  // namespace
}  // namespace rollover
