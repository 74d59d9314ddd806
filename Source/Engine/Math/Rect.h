#pragma once

#include "Engine/Math/Float2.h"

namespace rollover::engine {

// An axis-aligned rectangle: its lower left corner and its extent.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Float2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included.
    bool Contains(Float2 point) const {
        return point.x >= x && point.x <= xMax() && point.y >= y && point.y <= yMax();
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace rollover::engine
