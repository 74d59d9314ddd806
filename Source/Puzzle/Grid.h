#pragma once

#include <cstddef>
#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Math/Int3.h"
#include "Puzzle/GridEntity.h"
#include "Puzzle/GridItemOutOfBoundsException.h"

namespace rollover {

// A dense cube of cells indexed by integer position: with h = size / 2 each axis runs from -h
// to size - 1 - h, and x varies fastest, then y, then z. Lookups are one index computation.
template <class T>
class Grid {
public:
    explicit Grid(int size) : size_(size), items_(static_cast<std::size_t>(size) * size * size) {}

    int size() const { return size_; }
    // The cells in index order; a cell is empty until something is inserted there.
    const std::vector<engine::Ref<T>>& items() const { return items_; }

    // Stores the entity in the cell of its Position, replacing what was there. The entity must
    // be a T, and its position inside the grid.
    void Insert(GridEntity& item) {
        T* typed = dynamic_cast<T*>(&item);
        if (!typed) {
            throw std::bad_cast();
        }
        if (!Contains(item.Position())) {
            throw GridItemOutOfBoundsException(
                "Grid size is too small to insert this item!",
                std::make_exception_ptr(std::out_of_range("grid index out of range")));
        }
        items_[static_cast<std::size_t>(PositionToIndex(item.Position()))] = typed;
    }

    // The content of the cell, or none; also none outside the grid, which holds nothing.
    T* GetItem(const engine::Int3& position) const {
        if (!Contains(position)) {
            return nullptr;
        }
        return items_[static_cast<std::size_t>(PositionToIndex(position))].Get();
    }

private:
    int Half() const { return size_ / 2; }

    bool Contains(const engine::Int3& p) const {
        const int low = -Half();
        const int high = size_ - 1 - Half();
        return p.x >= low && p.x <= high && p.y >= low && p.y <= high && p.z >= low && p.z <= high;
    }

    int PositionToIndex(const engine::Int3& p) const {
        const int h = Half();
        return (p.x + h) + size_ * (p.y + h) + size_ * size_ * (p.z + h);
    }

    int size_;
    std::vector<engine::Ref<T>> items_;
};

}  // namespace rollover
