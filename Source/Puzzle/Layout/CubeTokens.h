#pragma once

#include <span>
#include <string>

#include "Engine/Math/Int3.h"
#include "Puzzle/Layout/CubeLayout.h"
#include "Puzzle/Layout/CubeNet.h"

namespace rollover {

// The alphabet of a cube file's field tokens, in one place for the parser and every writer: a
// token is one tile letter followed by modifier letters, each at most once. A new tile kind is
// one line of the table in CubeTokens.cpp.

// Where an arrow letter points in its face's drawing.
enum class ArrowHeading { None, Right, Left, Down, Up };

struct TileToken {
    char letter = 0;
    TileKind tile = TileKind::None;
    ArrowHeading arrow = ArrowHeading::None;  // arrow tiles only
    const char* name = "";                    // as the tools describe the field: "hole", ...
};

enum class TokenModifier { Movable, Fragment, Irreversible, Player };

struct ModifierToken {
    char letter = 0;
    TokenModifier modifier = TokenModifier::Movable;
    const char* name = "";  // as the tools describe it: "movable", ...
};

// Every tile letter, one entry each; arrows have four, one per heading.
std::span<const TileToken> TileTokens();
// Every modifier letter, in the order a writer puts them after the tile letter.
std::span<const ModifierToken> ModifierTokens();

// The entry of `letter`, or nullptr when it is no tile letter.
const TileToken* FindTileToken(char letter);
const ModifierToken* FindModifierToken(char letter);

// "a b c" and "a, b or c": the letters as messages list them.
std::string TileLetterList();
std::string ModifierLetterList();

// The world direction of an arrow letter's heading on a face drawn as `frame` (zero for None).
engine::Int3 ArrowDirection(ArrowHeading heading, const FaceFrame& frame);

// The tile entry that spells `field` on its face; throws std::invalid_argument for a field no
// letter spells (an arrow without a direction in its face, another tile with one).
const TileToken& TileTokenOf(const FieldLayout& field);
bool HasModifier(const FieldLayout& field, TokenModifier modifier);

// The token that reads back as `field` on its face.
std::string WriteCubeToken(const FieldLayout& field);

}  // namespace rollover
