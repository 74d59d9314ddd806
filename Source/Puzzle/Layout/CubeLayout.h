#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Math/Float3.h"
#include "Engine/Math/Int3.h"
#include "Engine/Math/Rotation.h"

namespace rollover {

// A cube as the level designer wrote it, as plain data: the one description that both the
// cube template and the abstract rules model are built from. Made by CubeFileParser.

// The six faces, named as in the cube file.
enum class CubeFace : std::int32_t { Top, Bottom, Front, Back, Left, Right };

// What floor a field has. None is a hole: the field exists but the player falls through it.
enum class TileKind : std::int32_t { None, Solid, Slippery, Vanish, Finish, Arrow };

// The item standing on a field. An irreversible fragment stays taken through undo.
enum class FragmentKind : std::int32_t { None, Normal, Irreversible };

struct FieldLayout {
    CubeFace face = CubeFace::Top;
    int row = 0;     // counted from 0, from the top of the drawing
    int column = 0;  // counted from 0, from the left of the drawing

    engine::Int3 position;  // grid position, every component within -3..3
    engine::Int3 normal;    // outward normal of the face: the field's local up
    // The field's authored rotation as Euler degrees: top (0, 0, 0), bottom (0, 0, 180), sides
    // (270, psi, 0) with psi 0 front, 90 left, 180 back, 270 right. These read back exactly.
    engine::Float3 rotation;

    TileKind tile = TileKind::None;
    // Arrow tiles only (zero otherwise): the world direction the arrow pushes the player in.
    engine::Int3 arrowDirection;
    // Arrow tiles only (0 otherwise): the tile's turn in degrees about its field's up axis, one
    // of 0, 90, 180, 270. Authored as the tile's local rotation Euler(0, arrowYaw, 0) below the
    // field, it makes the tile's local -x axis point along arrowDirection.
    float arrowYaw = 0;
    bool movable = false;

    FragmentKind fragment = FragmentKind::None;
    bool player = false;

    // Where the field's token stands in the file (1-based), for messages about it.
    int line = 0;
    int columnInFile = 0;

    bool HasTile() const { return tile != TileKind::None; }
    engine::Rotation Rotation() const { return engine::Rotation::Euler(rotation); }
    // The arrow tile's local rotation below its field (identity for other tiles).
    engine::Rotation TileLocalRotation() const { return engine::Rotation::Euler(0, arrowYaw, 0); }
};

class CubeLayout {
public:
    // Cells per axis of the grid every cube lives in (positions -3..3).
    static constexpr int kGridSize = 7;
    static constexpr int kGridHalf = kGridSize / 2;

    // `fields` must stand at distinct positions inside the grid.
    CubeLayout(std::string name, int size, std::vector<FieldLayout> fields);

    const std::string& Name() const { return name_; }  // the file it was read from
    int Size() const { return size_; }                 // fields along a face's side: 1, 3 or 5

    // All 6 * size * size fields, face by face in the order of CubeFace, each row by row.
    const std::vector<FieldLayout>& Fields() const { return fields_; }
    const FieldLayout& Field(int index) const { return fields_.at(static_cast<size_t>(index)); }

    // Index into Fields() of the field at `position`, or -1 where none stands (also outside the
    // grid). Constant time.
    int IndexAt(const engine::Int3& position) const;
    // The field at `position`, or nullptr.
    const FieldLayout* FieldAt(const engine::Int3& position) const;

    int PlayerField() const { return playerField_; }  // index of the player's start field

private:
    std::string name_;
    int size_;
    std::vector<FieldLayout> fields_;
    std::array<std::int16_t, kGridSize * kGridSize * kGridSize> cells_{};
    int playerField_ = -1;
};

}  // namespace rollover
