#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Render/MeshCatalogue.h"

namespace rollover::engine {

// Triangles of one mesh as the renderer uploads them. Each vertex is position (3), normal (3)
// and surface coordinates (2): on a tile's top face (0..1, 0..1) across local x and z, on a
// beam (around, up), elsewhere (-1, -1). Triangles wind counter-clockwise seen from outside.
struct MeshGeometry {
    static constexpr int kFloatsPerVertex = 8;
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;

    std::size_t VertexCount() const { return vertices.size() / kFloatsPerVertex; }

    // The geometry of a style's shape at its sizes.
    static MeshGeometry Build(const MeshStyle& style);
};

}  // namespace rollover::engine
