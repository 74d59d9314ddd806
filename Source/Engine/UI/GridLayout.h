#pragma once

#include <cstdint>

#include "Engine/Math/Float2.h"
#include "Engine/UI/LayoutGroup.h"

namespace rollover::engine {

// The corner of the rectangle where the first cell sits; rows run away from it.
enum class GridCorner : std::int32_t { UPPER_LEFT, UPPER_RIGHT, LOWER_LEFT, LOWER_RIGHT };

// Places its object's children in rows of cells of one size, in child order, as many to a row
// as fit across its RectTransform's width (at least one); children beyond the rows that fit
// run on past the rectangle's far edge. Each child's RectTransform becomes the cell's size,
// centred in its cell. Needs a RectTransform on its object; children without one keep their
// place but still take a cell.
class GridLayout : public LayoutGroup {
public:
    // Authored.
    Float2 cellSize{100.0f, 100.0f};
    Float2 spacing{0.0f, 0.0f};  // between neighbouring cells
    GridCorner startCorner = GridCorner::UPPER_LEFT;
    bool centerCells = false;  // the block of cells centred in the rectangle, else at its corner

    // Cells across the width and down the height of the rectangle; spacing counts.
    int ColumnCount() const;
    int RowCount() const;

    void ArrangeChildren() override;

private:
    static int CellsAlong(float extent, float cell, float gap);
};

}  // namespace rollover::engine
