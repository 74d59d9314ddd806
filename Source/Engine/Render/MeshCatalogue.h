#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "Engine/Math/Float3.h"

namespace rollover::engine {

// The kinds of mesh the renderer can build. Each is made in code from a MeshStyle's sizes.
enum class MeshShape {
    Block,   // a box with rounded edges, centred on `offset`
    Tile,    // a flat rounded slab lying on the surface below its object, top face marked
    Gem,     // an eight-sided double pyramid
    Beam,    // a soft vertical column of light rising from the surface
    Spark,   // a tiny glint
    Plane,   // a thin square lying on the surface (the lit field planes)
    Shadow,  // a soft round blot, drawn under objects (made by the renderer itself)
};

// A pattern drawn on a tile's top face, so that tile kinds differ by more than colour.
enum class SurfaceMarking { None, Chevron, Stripe, Cracks, Ring, Grip };

// How one named mesh looks: its shape and what a designer tunes about it.
struct MeshStyle {
    MeshShape shape = MeshShape::Block;
    Float3 size{0.9f, 0.9f, 0.9f};  // full extents, local units
    Float3 offset{0.0f, 0.0f, 0.0f};
    float bevel = 0.08f;  // edge radius
    SurfaceMarking marking = SurfaceMarking::None;
    bool grip = false;      // ridges along two edges of the top, on top of the marking
    float gloss = 0.15f;    // strength of the specular highlight, 0..1
    float glow = 0.0f;      // share of the colour emitted unlit, 0..1
    bool additive = false;  // adds its light to what is behind (beams, sparks)
    float shadow = 0.0f;    // diameter of the contact shadow under it; 0: none
    // Height of the surface the shadow falls on, in the frame of the object's parent (whose
    // up is the surface's normal).
    float shadowLevel = -0.5f;
};

// The meshes of a game by name, read from a content file:
//   { "meshes": { "player": { "shape": "block", "size": [0.86, 0.86, 0.86], "bevel": 0.12,
//                             "shadow": 1.1 }, ... } }
// Every key of a style is optional; the defaults are MeshStyle's.
class MeshCatalogue {
public:
    // Throws DataError naming the file, line and column of what is wrong.
    static MeshCatalogue Load(const std::filesystem::path& file);
    static MeshCatalogue Parse(std::string text, std::string fileName);

    // The style of that name, or the default block.
    const MeshStyle& Find(std::string_view name) const;
    void Set(std::string name, const MeshStyle& style) { styles_[std::move(name)] = style; }
    const std::map<std::string, MeshStyle, std::less<>>& styles() const { return styles_; }

private:
    std::map<std::string, MeshStyle, std::less<>> styles_;
};

}  // namespace rollover::engine
