/*
 * Turns a mesh style into triangles: Build picks a shape function by the style's shape, and that
 * function feeds a Builder, which appends to one MeshGeometry. Vertices go in first and come back
 * as indices, which Triangle then joins, so a vertex must exist before a triangle names it. The
 * shape functions need not care about corner order, because Triangle settles the winding from an
 * outward direction they pass. Rounded boxes and beams share vertices between triangles for smooth
 * shading, while gems repeat them for flat facets.
 */
#include "Engine/Render/MeshGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Engine/Math/Scalar.h"

namespace rollover::engine {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int kBevelSteps = 2;

Float3 Normalized(const Float3& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero vector comes back unchanged, since dividing by its length would put NaN into the
    // vertex data.
    return length > 0.0f ? Float3{v.x / length, v.y / length, v.z / length} : v;
}

float Axis(const Float3& v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}
void SetAxis(Float3& v, int axis, float value) {
    (axis == 0 ? v.x : (axis == 1 ? v.y : v.z)) = value;
}

// Appends to a geometry it only refers to, so that geometry must outlive it. Indices count from
// the start of the whole geometry, not from the current shape.
class Builder {
public:
    explicit Builder(MeshGeometry& geometry) : geometry_(geometry) {}

    std::uint32_t Vertex(const Float3& p, const Float3& n, float u, float v) {
        geometry_.vertices.insert(geometry_.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, u, v});
        // Counted after the insert, so the first vertex gives 8 / 8 - 1 = 0.
        return static_cast<std::uint32_t>(geometry_.VertexCount() - 1);
    }
    // A triangle turned so that it faces along `outward`.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const Float3& outward) {
        const Float3 pa = Position(a), pb = Position(b), pc = Position(c);
        const Float3 e1 = pb - pa, e2 = pc - pa;
        const Float3 normal{e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z,
                            e1.x * e2.y - e1.y * e2.x};
        // The cross product points to the side from which a, b, c run counter-clockwise; if that
        // is against `outward`, swapping b and c reverses the winding. Only indices change, so the
        // vertex normals must already be right. A triangle without area gives 0 and is kept as it
        // is.
        if (normal.x * outward.x + normal.y * outward.y + normal.z * outward.z >= 0.0f) {
            geometry_.indices.insert(geometry_.indices.end(), {a, b, c});
        } else {
            geometry_.indices.insert(geometry_.indices.end(), {a, c, b});
        }
    }

private:
    Float3 Position(std::uint32_t index) const {
        const float* v = &geometry_.vertices[index * MeshGeometry::kFloatsPerVertex];
        return {v[0], v[1], v[2]};
    }
    MeshGeometry& geometry_;
};

// Coordinates along one side of a rounded box: a few in the bevels, so that the rounding is
// smooth, and only the bevels' inner ends in between. Every step more costs a software
// rasteriser dearly (a large cube holds over a hundred boxes), so the rounding is coarse and
// the smooth normals do the rest.
std::vector<float> BevelSamples(float half, float radius) {
    // Six ascending values. With half 0.5 and radius 0.1 they are -0.5, -0.441, -0.4, 0.4, 0.441
    // and 0.5. With radius 0 each end repeats its value three times, which gives triangles without
    // area.
    std::vector<float> samples;
    for (int k = kBevelSteps; k >= 0; --k) {
        // The tangent spaces the samples by equal angles once RoundedBox projects them onto the
        // rounding: here step 1 of 2 is tan(22.5 degrees) = 0.414 of the radius, step 2 the full
        // radius.
        samples.push_back(-half + radius - radius * std::tan(kPi / 4.0f * float(k) / kBevelSteps));
    }
    for (int k = 0; k <= kBevelSteps; ++k) {
        samples.push_back(half - radius + radius * std::tan(kPi / 4.0f * float(k) / kBevelSteps));
    }
    return samples;
}

// A box of the given full size with edges rounded by `radius`, centred on `centre`. A tile
// (`tile` set) gets surface coordinates on its top and no bottom, which lies on the cube and
// is never seen.
void RoundedBox(Builder& builder, const Float3& size, const Float3& centre, float radius,
                bool tile) {
    const Float3 half{size.x / 2, size.y / 2, size.z / 2};
    // Staying just under the smallest half size keeps `inner` above zero on a box with volume, so
    // the lower bounds of the clamps below stay under the upper ones and the flat middle never
    // folds over.
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}) * 0.999f);
    const Float3 inner{half.x - radius, half.y - radius, half.z - radius};
    for (int axis = 0; axis < 3; ++axis) {
        for (const float sign : {-1.0f, 1.0f}) {
            if (tile && axis == 1 && sign < 0.0f) {
                continue;
            }
            const int t1 = (axis + 1) % 3, t2 = (axis + 2) % 3;
            const std::vector<float> s1 = BevelSamples(Axis(half, t1), radius);
            const std::vector<float> s2 = BevelSamples(Axis(half, t2), radius);
            Float3 faceNormal{};
            SetAxis(faceNormal, axis, sign);
            const bool marked = tile && axis == 1 && sign > 0.0f;
            // Each face has its own grid of 6 by 6 vertices. Neighbouring faces repeat the
            // vertices along their common edge, but compute the same position and normal there
            // when the radius is above zero, so no seam shows.
            std::vector<std::uint32_t> grid;
            for (const float a : s1) {
                for (const float b : s2) {
                    Float3 p{};
                    SetAxis(p, axis, sign * Axis(half, axis));
                    SetAxis(p, t1, a);
                    SetAxis(p, t2, b);
                    // The nearest point of the inner box; pushing out from it by the radius rounds
                    // edges and corners. With half 0.5 and radius 0.1, the corner (0.5, 0.5, 0.5)
                    // clamps to 0.4 on each axis and ends at 0.4 + 0.1 * 0.577 = 0.458.
                    const Float3 clamped{std::clamp(p.x, -inner.x, inner.x),
                                         std::clamp(p.y, -inner.y, inner.y),
                                         std::clamp(p.z, -inner.z, inner.z)};
                    const Float3 offset = p - clamped;
                    // With radius 0 the point lies on the inner box and the offset has no
                    // direction, so the face's own normal stands in and the edges stay sharp.
                    const bool flat = offset.x == 0.0f && offset.y == 0.0f && offset.z == 0.0f;
                    const Float3 normal = flat ? faceNormal : Normalized(offset);
                    const Float3 position = clamped + normal * radius + centre;
                    // Taken from the point before rounding and before `centre` is added, so the
                    // values span exactly 0 to 1 over the full size.
                    const float u = marked ? p.x / size.x + 0.5f : -1.0f;
                    const float v = marked ? p.z / size.z + 0.5f : -1.0f;
                    grid.push_back(builder.Vertex(position, normal, u, v));
                }
            }
            // The grid is stored row by row along t1, so a step in i skips a whole row of t2
            // samples.
            const std::size_t columns = s2.size();
            for (std::size_t i = 0; i + 1 < s1.size(); ++i) {
                for (std::size_t j = 0; j + 1 < columns; ++j) {
                    const std::uint32_t a = grid[i * columns + j], b = grid[i * columns + j + 1];
                    const std::uint32_t c = grid[(i + 1) * columns + j + 1];
                    const std::uint32_t d = grid[(i + 1) * columns + j];
                    builder.Triangle(a, b, c, faceNormal);
                    builder.Triangle(a, c, d, faceNormal);
                }
            }
        }
    }
}

// An eight-sided double pyramid, flat shaded.
void Gem(Builder& builder, const Float3& size, const Float3& centre) {
    constexpr int kSides = 8;
    const Float3 top = centre + Float3{0, size.y / 2, 0};
    const Float3 bottom = centre + Float3{0, -size.y / 2, 0};
    const float waist = size.y * 0.12f;  // the widest ring sits a little above the middle
    auto ring = [&](int i) {
        const float angle = 2.0f * kPi * float(i) / kSides;
        return centre + Float3{std::cos(angle) * size.x / 2, waist, std::sin(angle) * size.z / 2};
    };
    for (int i = 0; i < kSides; ++i) {
        const Float3 a = ring(i), b = ring(i + 1);
        for (const Float3& tip : {top, bottom}) {
            // The facet's middle relative to the gem's centre. The solid is convex around that
            // centre, so this direction points outwards and can decide both the normal's sign and
            // the winding.
            const Float3 mid{(a.x + b.x + tip.x) / 3 - centre.x, (a.y + b.y + tip.y) / 3 - centre.y,
                             (a.z + b.z + tip.z) / 3 - centre.z};
            const Float3 e1 = b - a, e2 = tip - a;
            Float3 normal = Normalized(
                {e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x});
            // Triangle only reorders indices, so the normal stored in the vertices has to be
            // turned here.
            if (normal.x * mid.x + normal.y * mid.y + normal.z * mid.z < 0.0f) {
                normal = normal * -1.0f;
            }
            // The three calls may run in any order, as C++ leaves argument evaluation open, but
            // each index still names its own corner. Facets share no vertices: 16 facets make 48.
            builder.Triangle(builder.Vertex(a, normal, -1, -1), builder.Vertex(b, normal, -1, -1),
                             builder.Vertex(tip, normal, -1, -1), mid);
        }
    }
}

// An open column standing on `centre`, its surface coordinates (around, up).
void Beam(Builder& builder, const Float3& size, const Float3& centre) {
    constexpr int kSides = 16;
    std::vector<std::uint32_t> bottom, top;
    // One column more than there are sides: the first and last lie at the same place, but carry 0
    // and 1 as their `around` value, so the surface coordinates do not run backwards across the
    // last side.
    for (int i = 0; i <= kSides; ++i) {
        const float angle = 2.0f * kPi * float(i) / kSides;
        const Float3 normal{std::cos(angle), 0.0f, std::sin(angle)};
        const Float3 foot = centre + Float3{normal.x * size.x / 2, 0.0f, normal.z * size.z / 2};
        const float around = float(i) / kSides;
        bottom.push_back(builder.Vertex(foot, normal, around, 0.0f));
        top.push_back(builder.Vertex(foot + Float3{0, size.y, 0}, normal, around, 1.0f));
    }
    for (int i = 0; i < kSides; ++i) {
        // The direction through the middle of the side, half a step past its first edge.
        const float angle = 2.0f * kPi * (float(i) + 0.5f) / kSides;
        const Float3 out{std::cos(angle), 0.0f, std::sin(angle)};
        builder.Triangle(bottom[i], bottom[i + 1], top[i + 1], out);
        builder.Triangle(bottom[i], top[i + 1], top[i], out);
    }
}

// A square in the xz plane, facing up, its surface coordinates across it.
void Square(Builder& builder, const Float3& size, const Float3& centre) {
    const Float3 up{0, 1, 0};
    std::array<std::uint32_t, 4> corners{};
    for (int i = 0; i < 4; ++i) {
        // The corners run round the edge as (0,0), (1,0), (1,1), (0,1), so the triangles 0-1-2 and
        // 0-2-3 meet along one diagonal and cover the square.
        const float u = (i == 1 || i == 2) ? 1.0f : 0.0f;
        const float v = i >= 2 ? 1.0f : 0.0f;
        corners[static_cast<std::size_t>(i)] = builder.Vertex(
            centre + Float3{(u - 0.5f) * size.x, 0.0f, (v - 0.5f) * size.z}, up, u, v);
    }
    builder.Triangle(corners[0], corners[1], corners[2], up);
    builder.Triangle(corners[0], corners[2], corners[3], up);
}

}  // namespace

MeshGeometry MeshGeometry::Build(const MeshStyle& style) {
    MeshGeometry geometry;
    Builder builder(geometry);
    // Block and gem are centred on the offset, while tile, plane and beam stand on it; code that
    // works out where a mesh touches the ground depends on this.
    switch (style.shape) {
        case MeshShape::Block:
            RoundedBox(builder, style.size, style.offset, style.bevel, false);
            break;
        case MeshShape::Tile:
        case MeshShape::Plane:
            // Lies on the surface below its object: its base at the offset's height.
            RoundedBox(builder, style.size, style.offset + Float3{0, style.size.y / 2, 0},
                       style.bevel, true);
            break;
        case MeshShape::Gem:
        case MeshShape::Spark:
            Gem(builder, style.size, style.offset);
            break;
        case MeshShape::Beam:
            Beam(builder, style.size, style.offset);
            break;
        case MeshShape::Shadow:
            Square(builder, style.size, style.offset);
            break;
    }
    return geometry;
}

}  // namespace rollover::engine
