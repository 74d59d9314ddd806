/*
 * Indexes a list of fields by grid position. The constructor enters each field's index into a flat
 * array with one cell per position, -1 where no field stands, and throws for a field outside the
 * grid or on a taken position. Lookups test the bounds first, because a position outside would map
 * to a wrong cell or past the array.
 */
#include "Puzzle/Layout/CubeLayout.h"

#include <stdexcept>
#include <utility>

namespace rollover {

namespace {

bool InGrid(const engine::Int3& p) {
    const auto inside = [](int v) {
        return v >= -CubeLayout::kGridHalf && v <= CubeLayout::kGridHalf;
    };
    return inside(p.x) && inside(p.y) && inside(p.z);
}

// x runs fastest: (-3, -3, -3) gives 0, (0, 3, 0) gives 3 + 42 + 147 = 192, and (3, 3, 3) gives
// 342, the last cell.
int CellIndex(const engine::Int3& p) {
    constexpr int n = CubeLayout::kGridSize;
    constexpr int h = CubeLayout::kGridHalf;
    return (p.x + h) + n * (p.y + h) + n * n * (p.z + h);
}

}  // namespace

CubeLayout::CubeLayout(std::string name, int size, std::vector<FieldLayout> fields)
    : name_(std::move(name)), size_(size), fields_(std::move(fields)) {
    cells_.fill(-1);
    for (size_t i = 0; i < fields_.size(); ++i) {
        const FieldLayout& field = fields_[i];
        if (!InGrid(field.position)) {
            throw std::invalid_argument("field outside the grid");
        }
        auto& cell = cells_[static_cast<size_t>(CellIndex(field.position))];
        if (cell != -1) {
            throw std::invalid_argument("two fields at one position");
        }
        cell = static_cast<std::int16_t>(i);
        if (field.player && playerField_ == -1) {
            playerField_ = static_cast<int>(i);
        }
    }
}

int CubeLayout::IndexAt(const engine::Int3& position) const {
    return InGrid(position) ? cells_[static_cast<size_t>(CellIndex(position))] : -1;
}

const FieldLayout* CubeLayout::FieldAt(const engine::Int3& position) const {
    const int index = IndexAt(position);
    return index < 0 ? nullptr : &fields_[static_cast<size_t>(index)];
}

}  // namespace rollover
