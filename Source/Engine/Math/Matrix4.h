#pragma once

#include <array>
#include <cstddef>
#include <iosfwd>

#include "Engine/Math/Float3.h"
#include "Engine/Math/Float4.h"
#include "Engine/Math/Rotation.h"

namespace rollover::engine {

// A 4x4 float matrix stored column-major (m[column * 4 + row]), acting on column vectors:
// p' = M p, and (A * B) p = A (B p). The layout is the one OpenGL / WebGL uniforms expect
// without transposing (Data()).
//
// Clip convention (Perspective, Orthographic): the view space is the engine's frame — a camera
// at the origin looks along +z with y up and x right (left-handed). Clip space is OpenGL's:
// after the divide by w, x and y run from -1 (left, bottom) to +1 (right, top) and z from -1 at
// the near plane to +1 at the far plane; for perspective w_clip = z_view. The normalised device
// frame is left-handed too, so no axis is flipped.
struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 Identity() { return {}; }
    static Matrix4 Zero();
    // From 16 values given row by row (reads naturally in code).
    static Matrix4 FromRows(const std::array<float, 16>& rowMajor);

    float operator()(int row, int column) const {
        return m[static_cast<std::size_t>(column * 4 + row)];
    }
    float& operator()(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
    const float* Data() const { return m.data(); }
    Float4 Column(int column) const;
    Float4 Row(int row) const;

    static Matrix4 Translate(const Float3& t);
    static Matrix4 Rotate(const Rotation& r);
    static Matrix4 Scale(const Float3& s);
    // Translate(position) * Rotate(rotation) * Scale(scale): scale first, then rotate, then move
    // (local to world of a transform).
    static Matrix4 TRS(const Float3& position, const Rotation& rotation, const Float3& scale);
    // World to view for a camera at position with the given rotation: the inverse of
    // TRS(position, rotation, One), computed directly.
    static Matrix4 View(const Float3& position, const Rotation& rotation);
    // Perspective projection: vertical field of view in degrees, aspect = width / height,
    // positive near < far distances along +z.
    static Matrix4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    // Orthographic projection of the view-space box [left, right] x [bottom, top] x [near, far].
    static Matrix4 Orthographic(float left, float right, float bottom, float top, float nearPlane,
                                float farPlane);
    // Orthographic projection centred on the view axis: half-height (the camera's orthographic
    // size) and aspect = width / height.
    static Matrix4 OrthographicHalfHeight(float halfHeight, float aspect, float nearPlane,
                                          float farPlane);

    Matrix4 Transposed() const;
    // The inverse, computed in double; a singular matrix (determinant 0 or not finite) gives the
    // zero matrix.
    Matrix4 Inverse() const;
    double Determinant() const;

    // The point p (w = 1) transformed, divided by the resulting w unless that w is 0.
    Float3 MultiplyPoint(const Float3& p) const;
    // The point p (w = 1) transformed by the upper 3x4 part only (no projective divide).
    Float3 MultiplyPoint3x4(const Float3& p) const;
    // The direction v (w = 0) transformed by the upper-left 3x3 part.
    Float3 MultiplyVector(const Float3& v) const;

    friend bool operator==(const Matrix4&, const Matrix4&) = default;
};

Matrix4 operator*(const Matrix4& a, const Matrix4& b);
Float4 operator*(const Matrix4& a, const Float4& v);

bool ApproxEqual(const Matrix4& a, const Matrix4& b, float eps = 1e-5f);

std::ostream& operator<<(std::ostream& out, const Matrix4& m);

}  // namespace rollover::engine
