/*
 * Fixes an entity's cell and normal from its world transform on waking, and compares cells for
 * adjacency.
 */
#include "Puzzle/GridEntity.h"

#include "Engine/Scene/Transform.h"

namespace rollover {

void GridEntity::Awake() {
    SetPosition(engine::Int3::Round(transform().position()));
    transform().SetPosition(Position().ToFloat3());
    SetNormal(transform().rotation() * engine::Float3::Up());
}

bool GridEntity::IsAdjacent(const GridEntity& other) const {
    // Distances between cells are 0, 1 or at least 1.41, so diagonal neighbours are excluded.
    return (Position() - other.Position()).Length() <= 1.0f;
}

}  // namespace rollover
