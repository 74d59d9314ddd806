#include <gtest/gtest.h>

#include <bit>
#include <stdexcept>
#include <string>

#include "Puzzle/Layout/CubeFileParser.h"
#include "Puzzle/Layout/CubeNet.h"
#include "Puzzle/Layout/CubeTokens.h"

namespace rollover {
namespace {

constexpr CubeFace kEveryFace[] = {CubeFace::Top,  CubeFace::Bottom, CubeFace::Front,
                                   CubeFace::Back, CubeFace::Left,   CubeFace::Right};

// A hole carries neither a movable tile nor the player.
bool Allowed(const FieldLayout& field) {
    return field.tile != TileKind::None || (!field.movable && !field.player);
}

void SetModifier(FieldLayout& field, TokenModifier modifier) {
    switch (modifier) {
        case TokenModifier::Movable:
            field.movable = true;
            break;
        case TokenModifier::Fragment:
            field.fragment = FragmentKind::Normal;
            break;
        case TokenModifier::Irreversible:
            field.fragment = FragmentKind::Irreversible;
            break;
        case TokenModifier::Player:
            field.player = true;
            break;
    }
}

// A cube of faces of one field: `token` on `face`, and the finish (with the player unless the
// token has it) on another face.
std::string OneFieldCube(CubeFace face, const std::string& token, bool tokenHasPlayer) {
    const CubeFace finishFace = face == CubeFace::Top ? CubeFace::Bottom : CubeFace::Top;
    std::string text = "size 1\n";
    for (const CubeFace each : kEveryFace) {
        const std::string field = each == face         ? token
                                  : each == finishFace ? (tokenHasPlayer ? "F" : "FP")
                                                       : "O";
        text += std::string(FaceName(each)) + "\n" + field + "\n";
    }
    return text;
}

// Every tile letter with every allowed set of modifiers, on every face (arrows point along the
// face's drawing, so each face reads them differently): written, then parsed, gives the field.
TEST(CubeTokens, EveryKindWithEveryModifierSetRoundTripsOnEveryFace) {
    const auto modifiers = ModifierTokens();
    const unsigned subsets = 1u << modifiers.size();
    int checked = 0;
    for (const CubeFace face : kEveryFace) {
        for (const TileToken& tile : TileTokens()) {
            for (unsigned subset = 0; subset < subsets; ++subset) {
                FieldLayout field;
                field.face = face;
                field.tile = tile.tile;
                field.arrowDirection = ArrowDirection(tile.arrow, FrameOf(face));
                int fragments = 0;
                for (size_t m = 0; m < modifiers.size(); ++m) {
                    if (subset & (1u << m)) {
                        SetModifier(field, modifiers[m].modifier);
                        fragments += modifiers[m].modifier == TokenModifier::Fragment ||
                                     modifiers[m].modifier == TokenModifier::Irreversible;
                    }
                }
                if (fragments > 1 || !Allowed(field)) {
                    continue;
                }
                const std::string token = WriteCubeToken(field);
                SCOPED_TRACE("token '" + token + "' on " + std::string(FaceName(face)));
                EXPECT_EQ(token.front(), tile.letter);
                EXPECT_EQ(token.size(), 1u + static_cast<size_t>(std::popcount(subset)));

                const CubeParseResult result =
                    ParseCubeFile(OneFieldCube(face, token, field.player), "token.cube");
                ASSERT_TRUE(result.Ok()) << result.errors.front().ToString();
                const FieldLayout* read = nullptr;
                for (const FieldLayout& each : result.layout->Fields()) {
                    read = each.face == face ? &each : read;
                }
                ASSERT_NE(read, nullptr);
                EXPECT_EQ(read->tile, field.tile);
                EXPECT_EQ(read->arrowDirection, field.arrowDirection);
                EXPECT_EQ(read->movable, field.movable);
                EXPECT_EQ(read->fragment, field.fragment);
                EXPECT_EQ(read->player, field.player);
                EXPECT_EQ(WriteCubeToken(*read), token);
                ++checked;
            }
        }
    }
    // A hole takes only a fragment of either kind (3 sets), a tile any set with at most one
    // fragment (12): nothing was skipped that the parser accepts.
    EXPECT_EQ(checked, static_cast<int>(6 * (3 + (TileTokens().size() - 1) * 12)));
}

TEST(CubeTokens, AFieldNoLetterSpellsIsRefused) {
    FieldLayout arrowWithoutDirection;
    arrowWithoutDirection.tile = TileKind::Arrow;
    EXPECT_THROW(WriteCubeToken(arrowWithoutDirection), std::invalid_argument);

    FieldLayout arrowOutOfItsFace;
    arrowOutOfItsFace.face = CubeFace::Top;
    arrowOutOfItsFace.tile = TileKind::Arrow;
    arrowOutOfItsFace.arrowDirection = FrameOf(CubeFace::Top).normal;
    EXPECT_THROW(WriteCubeToken(arrowOutOfItsFace), std::invalid_argument);
}

}  // namespace
}  // namespace rollover
