/*
 * Checks that a cube layout survives being packed into a "#cube=" link and unpacked again, and
 * that a bad link is refused at a known column. The tests load a cube from disk, turn its layout
 * into a fragment with CubeLinkFragment, and hand that text, whole or altered, to ReadCubeLink,
 * which answers with the same CubeParseResult the file loader gives. The last test works one layer
 * below, on the compressed stream and its size limit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "Puzzle/Layout/CubeDrawing.h"
#include "Puzzle/Layout/CubeLink.h"
#include "Puzzle/Layout/ZlibStream.h"
#include "Unit/Puzzle/Layout/CubeTestSupport.h"

namespace rollover {
namespace {

// A fixture that does not parse throws from layout.value() in LoadFixture, so no fragment is built
// from a missing layout.
std::string Fragment(const std::string& fixture) {
    return CubeLinkFragment(testing::LoadFixture(fixture));
}

// The payload of a fragment: what follows "#cube=".
std::string Payload(const std::string& fragment) {
    // The extra 1 skips the '#', which the key leaves out: 1 + 5 characters for "#cube=".
    return fragment.substr(1 + kCubeLinkKey.size());
}

TEST(CubeLink, EveryContentCubeAndFixtureComesBackFieldForField) {
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::path& dir :
         {std::filesystem::path(ROLLOVER_SOURCE_DIR) / "Content/Cubes",
          std::filesystem::path(ROLLOVER_FIXTURES_DIR) / "Cubes"}) {
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (entry.path().extension() == ".cube") {
                files.push_back(entry.path());
            }
        }
    }
    // Guards against a pass that checked next to nothing because few cube files were found.
    ASSERT_GT(files.size(), 45u);
    for (const std::filesystem::path& file : files) {
        const CubeParseResult original = LoadCubeFile(file);
        ASSERT_TRUE(original.Ok()) << file;
        const std::string fragment = CubeLinkFragment(*original.layout);
        // Packing the same layout twice must give the same text.
        EXPECT_EQ(fragment, CubeLinkFragment(*original.layout)) << file;
        ASSERT_TRUE(fragment.starts_with("#cube=")) << fragment;
        // The cast matters because isalnum is undefined for negative char values. The '=' sign is
        // not accepted here, so the writer may not pad its payload.
        EXPECT_TRUE(std::all_of(fragment.begin() + 6, fragment.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
        })) << fragment;
        const CubeParseResult back = ReadCubeLink(fragment, "link");
        ASSERT_TRUE(back.Ok()) << file << ": " << back.errors.front().ToString();
        EXPECT_EQ(CubeDrawing::Of(*back.layout).tokens, CubeDrawing::Of(*original.layout).tokens)
            << file;
    }
}

TEST(CubeLink, ReadsTheWholeAddressTheFragmentOrThePayloadAlone) {
    const std::string fragment = Fragment("edge-roll.cube");
    const std::string payload = Payload(fragment);
    // The last form adds "==", padding the writer never emits but the reader has to tolerate.
    for (const std::string& link : {"https://example.org/rollover/index.html" + fragment,
                                    "http://localhost:8000/?x=1" + fragment, fragment,
                                    "cube=" + payload, payload, fragment + "=="}) {
        const CubeParseResult result = ReadCubeLink(link, "link");
        // The streamed message is evaluated only on failure, so front() is not called on the empty
        // error list of a good result.
        EXPECT_TRUE(result.Ok()) << link << ": " << result.errors.front().ToString();
    }
    EXPECT_TRUE(LooksLikeCubeLink("https://example.org/" + fragment));
    EXPECT_TRUE(LooksLikeCubeLink("cube=" + payload));
    EXPECT_FALSE(LooksLikeCubeLink("Content/Cubes/1-1.cube"));
}

// Each bad link is refused with one error at the place that is wrong.
TEST(CubeLink, RefusesBadLinksWithOneLocatedError) {
    const std::string fragment = Fragment("largest.cube");
    const std::string payload = Payload(fragment);
    std::string flipped = fragment;
    // Picks 'B' when the character is already 'A', so the text really changes yet stays within the
    // link's alphabet.
    flipped[fragment.size() / 2] = flipped[fragment.size() / 2] == 'A' ? 'B' : 'A';
    struct Case {
        std::string link;
        // Counted from 1 over the whole link; 0 marks the case whose error comes from the cube
        // parser.
        int column;
        std::string message;
    };
    // The bare address has 26 characters, so its missing payload is reported at 27. The '%'
    // follows 6 + 10 characters, hence 17. Faults of the payload as a whole point at its first
    // character, 7.
    const std::vector<Case> cases = {
        {"https://example.org/#cube=", 27, "carries no cube"},
        {"#cube=" + payload.substr(0, 10) + "%20" + payload.substr(10), 17, "unexpected character"},
        {"#cube=" + payload.substr(0, 9), 15, "truncated"},
        {"#cube=" + payload.substr(0, payload.size() - 3), 7, "damaged or truncated"},
        {flipped, 7, "damaged or truncated"},
        {"#cube=" + std::string(kMaxCubeLinkChars + 1, 'A'), 7, "too long"},
        // A short payload that would unpack to 64 KiB of blanks.
        {"#cube=" + CubeLinkPayload(std::string(1 << 16, ' ')), 7,
         "unpacks to more than 16384 bytes"},
        {"#cube=" + CubeLinkPayload("no cube at all"), 0, ""},
    };
    for (const Case& c : cases) {
        const CubeParseResult result = ReadCubeLink(c.link, "shared");
        ASSERT_FALSE(result.Ok()) << c.link;
        ASSERT_FALSE(result.errors.empty());
        const engine::Diagnostic& error = result.errors.front();
        EXPECT_EQ(error.file, "shared");
        if (c.column == 0) {
            // Text that unpacks is the parser's to judge, located in the text.
            EXPECT_EQ(error.ToString(), "shared:1:1: expected 'size N' (N one of 1, 3, 5) first");
            continue;
        }
        // The parser's case has already moved on, so the count of one holds only for faults in the
        // link itself.
        EXPECT_EQ(result.errors.size(), 1u) << c.link;
        EXPECT_EQ(error.line, 1);
        EXPECT_EQ(error.column, c.column) << error.ToString();
        // "truncated" also occurs in "damaged or truncated", so the column check above is what
        // tells those cases apart.
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.ToString();
    }
}

TEST(ZlibStream, UnpacksUpToItsLimitAndNoFurther) {
    const std::string text(1000, 'x');
    const std::vector<std::uint8_t> stream = ZlibCompress(text);
    // The limit is inclusive: 1000 bytes fit into 1000, and one less is TooLarge, distinct from
    // the Damaged of a cut stream.
    EXPECT_EQ(ZlibInflate(stream, 1000).data, text);
    EXPECT_EQ(ZlibInflate(stream, 999).problem, ZlibInflation::Problem::TooLarge);
    // A refusal leaves nothing behind that changes how the next stream reads.
    EXPECT_EQ(ZlibInflate(std::span(stream).first(3), 1000).problem,
              ZlibInflation::Problem::Damaged);
    EXPECT_EQ(ZlibInflate(stream, 1000).problem, ZlibInflation::Problem::None);
}

}  // namespace
}  // namespace rollover
