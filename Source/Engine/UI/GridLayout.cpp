/*
 * Works out how many columns fit the object's own rectangle, then gives each child a row and
 * column from its index alone and moves it there. The rectangle is read once at the start, so it
 * has to be laid out before ArrangeChildren runs. RowCount answers callers but takes no part in
 * the placing.
 */
#include "Engine/UI/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/RectTransform.h"

namespace rollover::engine {

int GridLayout::CellsAlong(float extent, float cell, float gap) {
    // With an extent of 320, cells of 100 and gaps of 10, (320 + 10) / 110 gives 3 cells.
    const float pitch = cell + gap;
    // Written as a negated test so that a NaN pitch also ends up at one cell.
    if (!(pitch > 0.0f) || !std::isfinite(extent)) {
        return 1;
    }
    // A cell needs no gap after the last one; a rectangle too small for one still gets one.
    const float fitting = std::floor((extent + gap) / pitch);
    // The upper bound keeps the float inside the range of int before the cast.
    return static_cast<int>(std::clamp(fitting, 1.0f, 1.0e6f));
}

int GridLayout::ColumnCount() const {
    const RectTransform* own = gameObject().GetComponent<RectTransform>();
    return CellsAlong(own ? own->rect().width : 0.0f, cellSize.x, spacing.x);
}

int GridLayout::RowCount() const {
    const RectTransform* own = gameObject().GetComponent<RectTransform>();
    return CellsAlong(own ? own->rect().height : 0.0f, cellSize.y, spacing.y);
}

void GridLayout::ArrangeChildren() {
    const RectTransform* own = gameObject().GetComponent<RectTransform>();
    if (!own) {
        return;
    }
    const Rect area = own->rect();
    const auto& children = transform().children();
    const int count = static_cast<int>(children.size());
    const int columns = ColumnCount();
    const int usedColumns = std::min(columns, std::max(count, 1));
    // Rounds up, so 7 children in 3 columns use 3 rows; columns is at least 1, so the division
    // holds.
    const int usedRows = (count + columns - 1) / columns;

    const Float2 pitch{cellSize.x + spacing.x, cellSize.y + spacing.y};
    const Float2 used{static_cast<float>(usedColumns) * pitch.x - spacing.x,
                      static_cast<float>(usedRows) * pitch.y - spacing.y};
    // A block larger than the rectangle gets a negative margin and sticks out equally on both
    // sides.
    const Float2 margin = centerCells
                              ? Float2{(area.width - used.x) * 0.5f, (area.height - used.y) * 0.5f}
                              : Float2{0.0f, 0.0f};
    const bool fromRight =
        startCorner == GridCorner::UPPER_RIGHT || startCorner == GridCorner::LOWER_RIGHT;
    const bool fromTop =
        startCorner == GridCorner::UPPER_LEFT || startCorner == GridCorner::UPPER_RIGHT;

    for (int index = 0; index < count; ++index) {
        RectTransform* cell =
            children[static_cast<std::size_t>(index)]->gameObject().GetComponent<RectTransform>();
        if (!cell) {
            continue;
        }
        // The cell's centre, measured from the start corner towards the rectangle's inside.
        const float across =
            margin.x + static_cast<float>(index % columns) * pitch.x + cellSize.x * 0.5f;
        const float down =
            margin.y + static_cast<float>(index / columns) * pitch.y + cellSize.y * 0.5f;
        const Float2 centre{fromRight ? area.xMax() - across : area.x + across,
                            fromTop ? area.yMax() - down : area.y + down};

        // Anchored at the lower left corner, so that later layouts keep the place.
        cell->anchorMin = cell->anchorMax = Float2{0.0f, 0.0f};
        cell->size = cellSize;
        // Comes after the anchors and size are set, because it refreshes the anchor reference that
        // SetAnchoredPosition adds back below.
        cell->LayOutIn(area);
        const Float2 pivotFromCentre{(cell->pivot.x - 0.5f) * cellSize.x,
                                     (cell->pivot.y - 0.5f) * cellSize.y};
        cell->SetAnchoredPosition(centre + pivotFromCentre - Float2{area.x, area.y});
    }
}

}  // namespace rollover::engine
