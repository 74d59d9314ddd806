#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "Engine/Math/Float2.h"

namespace rollover::engine {

// The icons the interface draws in code, as strokes.
enum class Icon : std::int32_t {
    NONE,
    PLAY,     // a triangle pointing right
    UNDO,     // an arrow turning back to the left
    REDO,     // the same, to the right
    RESTART,  // most of a circle with an arrow head where it ends: round to the start
    BOOK,     // an open book
    GEAR,     // a wheel with teeth
    BACK,     // a chevron pointing left
    SPEAKER,  // a speaker with sound waves
    ARROW,    // an arrow pointing up (the roll arrows turn it)
    HINT,     // a light bulb
    CHECK,    // a tick
    STAR,     // a five-pointed star, drawn solid
    LOCK,     // a padlock
};

inline constexpr std::size_t kIconCount = static_cast<std::size_t>(Icon::LOCK) + 1;

// A polyline in the icon's square, (-0.5, -0.5) to (0.5, 0.5), y up; drawn with round caps and
// joins, so that arcs may be polylines.
struct IconStroke {
    std::vector<Float2> points;
};

// Empty for NONE.
std::span<const IconStroke> IconStrokes(Icon icon);

}  // namespace rollover::engine
