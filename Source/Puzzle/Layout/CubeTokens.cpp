/*
 * Defines the letters of the cube file and translates between them and field data. Two tables
 * drive the lookups by letter, the lists of letters for error messages and the writing of tokens,
 * so reading and writing use the same spelling. Arrow headings are relative to the drawing and
 * need a face's frame to become world directions; writing goes the other way by comparing those
 * directions.
 */
#include "Puzzle/Layout/CubeTokens.h"

#include <array>
#include <stdexcept>

namespace rollover {

namespace {

// Letters must stay distinct, since a lookup returns the first match. The four arrow rows share
// one tile kind and differ by heading.
constexpr std::array kTileTokens{
    TileToken{'.', TileKind::None, ArrowHeading::None, "hole"},
    TileToken{'O', TileKind::Solid, ArrowHeading::None, "solid tile"},
    TileToken{'~', TileKind::Slippery, ArrowHeading::None, "slippery tile"},
    TileToken{'x', TileKind::Vanish, ArrowHeading::None, "vanish tile"},
    TileToken{'F', TileKind::Finish, ArrowHeading::None, "finish tile"},
    TileToken{'>', TileKind::Arrow, ArrowHeading::Right, "arrow tile"},
    TileToken{'<', TileKind::Arrow, ArrowHeading::Left, "arrow tile"},
    TileToken{'^', TileKind::Arrow, ArrowHeading::Up, "arrow tile"},
    TileToken{'v', TileKind::Arrow, ArrowHeading::Down, "arrow tile"},
};

constexpr std::array kModifierTokens{
    ModifierToken{'m', TokenModifier::Movable, "movable"},
    ModifierToken{'*', TokenModifier::Fragment, "fragment"},
    ModifierToken{'!', TokenModifier::Irreversible, "irreversible fragment"},
    ModifierToken{'P', TokenModifier::Player, "player"},
};

}  // namespace

std::span<const TileToken> TileTokens() {
    return kTileTokens;
}

std::span<const ModifierToken> ModifierTokens() {
    return kModifierTokens;
}

// The pointer refers into the static table, so it stays valid and the caller does not own it;
// nullptr means no tile has this letter.
const TileToken* FindTileToken(char letter) {
    for (const TileToken& token : kTileTokens) {
        if (token.letter == letter) {
            return &token;
        }
    }
    return nullptr;
}

const ModifierToken* FindModifierToken(char letter) {
    for (const ModifierToken& token : kModifierTokens) {
        if (token.letter == letter) {
            return &token;
        }
    }
    return nullptr;
}

std::string TileLetterList() {
    std::string list;
    for (const TileToken& token : kTileTokens) {
        if (!list.empty()) {
            list += ' ';
        }
        list += token.letter;
    }
    return list;
}

// The last separator differs, giving "m, *, ! or P".
std::string ModifierLetterList() {
    std::string list;
    for (size_t i = 0; i < kModifierTokens.size(); ++i) {
        if (i > 0) {
            list += i + 1 == kModifierTokens.size() ? " or " : ", ";
        }
        list += kModifierTokens[i].letter;
    }
    return list;
}

// Left and up are the negated right and down of the frame. On the top face down is (0, 0, -1), so
// '^' gives (0, 0, 1).
engine::Int3 ArrowDirection(ArrowHeading heading, const FaceFrame& frame) {
    switch (heading) {
        case ArrowHeading::None:
            break;
        case ArrowHeading::Right:
            return frame.right;
        case ArrowHeading::Left:
            return -frame.right;
        case ArrowHeading::Down:
            return frame.down;
        case ArrowHeading::Up:
            return -frame.down;
    }
    return {};
}

// Finds the letter by trying each heading on the field's own face. An arrow on the top face with
// direction (-1, 0, 0) matches '<'; one with direction (0, 1, 0) would leave the face, matches no
// row and throws.
const TileToken& TileTokenOf(const FieldLayout& field) {
    const FaceFrame frame = FrameOf(field.face);
    for (const TileToken& tile : kTileTokens) {
        // Tiles other than arrows have no direction, and no heading gives them one.
        if (tile.tile == field.tile && ArrowDirection(tile.arrow, frame) == field.arrowDirection) {
            return tile;
        }
    }
    throw std::invalid_argument(
        "no cube file letter spells this field: an arrow tile needs a direction within its face, "
        "other tiles none");
}

bool HasModifier(const FieldLayout& field, TokenModifier modifier) {
    switch (modifier) {
        case TokenModifier::Movable:
            return field.movable;
        case TokenModifier::Fragment:
            return field.fragment == FragmentKind::Normal;
        case TokenModifier::Irreversible:
            return field.fragment == FragmentKind::Irreversible;
        case TokenModifier::Player:
            return field.player;
    }
    return false;
}

std::string WriteCubeToken(const FieldLayout& field) {
    std::string token(1, TileTokenOf(field).letter);
    // Modifiers come out in table order, whatever order the file used: a field read from "OPm" is
    // written as "OmP". A field has one fragment kind, so '*' and '!' cannot both appear.
    for (const ModifierToken& modifier : kModifierTokens) {
        if (HasModifier(field, modifier.modifier)) {
            token += modifier.letter;
        }
    }
    return token;
}

}  // namespace rollover
