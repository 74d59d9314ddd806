/*
 * Builds transform and projection matrices, multiplies and inverts them, and applies them to
 * points and directions. A default matrix is the identity, so the affine builders overwrite only
 * the entries they need and keep the bottom row 0 0 0 1. Sums and cofactors are formed in double
 * and rounded to float when stored, which keeps rounding errors from piling up inside one
 * operation. Load copies a matrix into a double grid, from which Minor3 supplies the 3x3
 * determinants for both Determinant and Inverse.
 */
#include "Engine/Math/Matrix4.h"

#include <cmath>
#include <ostream>

#include "Engine/Math/Scalar.h"

namespace rollover::engine {

Matrix4 Matrix4::Zero() {
    Matrix4 r;
    // The default constructor gives the identity, so the ones on the diagonal have to be
    // overwritten.
    r.m.fill(0.0f);
    return r;
}

Matrix4 Matrix4::FromRows(const std::array<float, 16>& rowMajor) {
    Matrix4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // The input index runs along rows while the storage runs down columns: rowMajor[3],
            // the last value of the first row, ends up in m[12].
            r(row, column) = rowMajor[static_cast<std::size_t>(row * 4 + column)];
        }
    }
    return r;
}

Float4 Matrix4::Column(int column) const {
    return {(*this)(0, column), (*this)(1, column), (*this)(2, column), (*this)(3, column)};
}

Float4 Matrix4::Row(int row) const {
    return {(*this)(row, 0), (*this)(row, 1), (*this)(row, 2), (*this)(row, 3)};
}

Matrix4 Matrix4::Translate(const Float3& t) {
    Matrix4 r;
    r(0, 3) = t.x;
    r(1, 3) = t.y;
    r(2, 3) = t.z;
    return r;
}

Matrix4 Matrix4::Rotate(const Rotation& rotation) {
    // The columns are the images of the axes.
    const Float3 columns[3] = {rotation * Float3::Right(), rotation * Float3::Up(),
                               rotation * Float3::Forward()};
    Matrix4 r;
    for (int c = 0; c < 3; ++c) {
        r(0, c) = columns[c].x;
        r(1, c) = columns[c].y;
        r(2, c) = columns[c].z;
    }
    return r;
}

Matrix4 Matrix4::Scale(const Float3& s) {
    Matrix4 r;
    r(0, 0) = s.x;
    r(1, 1) = s.y;
    r(2, 2) = s.z;
    return r;
}

Matrix4 Matrix4::TRS(const Float3& position, const Rotation& rotation, const Float3& scale) {
    // Scaling column c of the rotation by s[c] equals multiplying by Scale on the right, so the
    // scale acts along the local axes before the rotation. The position goes in last and is
    // therefore neither scaled nor rotated.
    Matrix4 r = Rotate(rotation);
    const float s[3] = {scale.x, scale.y, scale.z};
    for (int c = 0; c < 3; ++c) {
        for (int row = 0; row < 3; ++row) {
            r(row, c) *= s[c];
        }
    }
    r(0, 3) = position.x;
    r(1, 3) = position.y;
    r(2, 3) = position.z;
    return r;
}

Matrix4 Matrix4::View(const Float3& position, const Rotation& rotation) {
    // Inverse of T R: R^T, then −R^T p.
    const Matrix4 rot = Rotate(rotation);
    Matrix4 r;
    for (int row = 0; row < 3; ++row) {
        for (int c = 0; c < 3; ++c) {
            // The transpose of a pure rotation is its inverse, so no general inversion is needed.
            r(row, c) = rot(c, row);
        }
    }
    for (int row = 0; row < 3; ++row) {
        // Reads the rotation rows stored just above, so this loop must come second. With no
        // rotation and a camera at (0, 0, -10), r(2, 3) becomes 10: the world origin lies 10 in
        // front of the camera.
        r(row, 3) =
            -static_cast<float>(double(r(row, 0)) * position.x + double(r(row, 1)) * position.y +
                                double(r(row, 2)) * position.z);
    }
    return r;
}

Matrix4 Matrix4::Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    // The cotangent of half the vertical angle: 90 degrees gives 1, and a narrower angle gives a
    // larger factor and so a larger image.
    const double f = 1.0 / std::tan(0.5 * double(fovYDegrees) * kDegToRadDouble);
    const double n = nearPlane, fa = farPlane;
    // Starting from zero rather than the identity leaves r(3, 3) at 0, so that clip w is z alone.
    Matrix4 r = Zero();
    r(0, 0) = static_cast<float>(f / aspect);
    r(1, 1) = static_cast<float>(f);
    // These two terms send near to -1 and far to +1 after the divide by w. With near 1 and far 3
    // they are 2 and -3: z = 1 gives (2 - 3) / 1 = -1, z = 3 gives (6 - 3) / 3 = 1. Equal planes
    // would divide by zero.
    r(2, 2) = static_cast<float>((fa + n) / (fa - n));
    r(2, 3) = static_cast<float>(-2.0 * fa * n / (fa - n));
    r(3, 2) = 1.0f;
    return r;
}

Matrix4 Matrix4::Orthographic(float left, float right, float bottom, float top, float nearPlane,
                              float farPlane) {
    const double l = left, ri = right, b = bottom, t = top, n = nearPlane, f = farPlane;
    Matrix4 r;
    // Each axis is scaled by 2 / size and then shifted by its centre. For left 0 and right 4 the
    // scale is 0.5 and the shift -1, so x = 0 maps to -1 and x = 4 to +1. The two bounds of an
    // axis must differ.
    r(0, 0) = static_cast<float>(2.0 / (ri - l));
    r(1, 1) = static_cast<float>(2.0 / (t - b));
    r(2, 2) = static_cast<float>(2.0 / (f - n));
    r(0, 3) = static_cast<float>(-(ri + l) / (ri - l));
    r(1, 3) = static_cast<float>(-(t + b) / (t - b));
    r(2, 3) = static_cast<float>(-(f + n) / (f - n));
    return r;
}

Matrix4 Matrix4::OrthographicHalfHeight(float halfHeight, float aspect, float nearPlane,
                                        float farPlane) {
    // A half-height of 5 with aspect 2 covers x from -10 to 10 and y from -5 to 5. The symmetric
    // bounds cancel the x and y shifts.
    const float halfWidth = halfHeight * aspect;
    return Orthographic(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane);
}

Matrix4 Matrix4::Transposed() const {
    Matrix4 r;
    for (int row = 0; row < 4; ++row) {
        for (int c = 0; c < 4; ++c) {
            r(row, c) = (*this)(c, row);
        }
    }
    return r;
}

namespace {

// Cofactor expansion in double; a[row][column].
using Grid = double[4][4];

void Load(const Matrix4& m, Grid a) {
    for (int row = 0; row < 4; ++row) {
        for (int c = 0; c < 4; ++c) {
            a[row][c] = m(row, c);
        }
    }
}

// Determinant of the 3x3 grid left after removing one row and one column. The indices i and j
// advance only for entries that are kept, which packs them into s without gaps. The sign of the
// cofactor is left to the caller.
double Minor3(const Grid a, int skipRow, int skipColumn) {
    double s[3][3];
    for (int row = 0, i = 0; row < 4; ++row) {
        if (row == skipRow) {
            continue;
        }
        for (int c = 0, j = 0; c < 4; ++c) {
            if (c == skipColumn) {
                continue;
            }
            s[i][j++] = a[row][c];
        }
        ++i;
    }
    return s[0][0] * (s[1][1] * s[2][2] - s[1][2] * s[2][1]) -
           s[0][1] * (s[1][0] * s[2][2] - s[1][2] * s[2][0]) +
           s[0][2] * (s[1][0] * s[2][1] - s[1][1] * s[2][0]);
}

}  // namespace

double Matrix4::Determinant() const {
    Grid a;
    Load(*this, a);
    double det = 0.0;
    for (int c = 0; c < 4; ++c) {
        // Expansion along the top row, with signs + - + -.
        det += ((c % 2 == 0) ? 1.0 : -1.0) * a[0][c] * Minor3(a, 0, c);
    }
    return det;
}

Matrix4 Matrix4::Inverse() const {
    Grid a;
    Load(*this, a);
    double cofactor[4][4];
    for (int row = 0; row < 4; ++row) {
        for (int c = 0; c < 4; ++c) {
            cofactor[row][c] = (((row + c) % 2 == 0) ? 1.0 : -1.0) * Minor3(a, row, c);
        }
    }
    double det = 0.0;
    for (int c = 0; c < 4; ++c) {
        // The top-row cofactors are already there, so the determinant costs just four more
        // products.
        det += a[0][c] * cofactor[0][c];
    }
    // The test is for exactly zero, so a very small determinant is still divided by and gives
    // large entries.
    if (det == 0.0 || !std::isfinite(det)) {
        return Zero();
    }
    Matrix4 r;
    for (int row = 0; row < 4; ++row) {
        for (int c = 0; c < 4; ++c) {
            // The swapped indices transpose the cofactors into the adjugate.
            r(row, c) = static_cast<float>(cofactor[c][row] / det);  // adjugate / det
        }
    }
    return r;
}

Float3 Matrix4::MultiplyPoint(const Float3& p) const {
    const Float4 h = *this * Float4(p, 1.0f);
    // For an affine matrix w is 1 and the divide changes nothing; after a perspective matrix w is
    // the view depth, 0 in the camera's plane.
    if (h.w == 0.0f) {
        return h.XYZ();
    }
    return {static_cast<float>(double(h.x) / h.w), static_cast<float>(double(h.y) / h.w),
            static_cast<float>(double(h.z) / h.w)};
}

Float3 Matrix4::MultiplyPoint3x4(const Float3& p) const {
    return (*this * Float4(p, 1.0f)).XYZ();
}

Float3 Matrix4::MultiplyVector(const Float3& v) const {
    // With w = 0 the translation column is multiplied by zero and drops out.
    return (*this * Float4(v, 0.0f)).XYZ();
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    // The product goes into a separate matrix, so the result may be assigned back to either
    // operand.
    Matrix4 r;
    for (int row = 0; row < 4; ++row) {
        for (int c = 0; c < 4; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) {
                sum += double(a(row, k)) * b(k, c);
            }
            r(row, c) = static_cast<float>(sum);
        }
    }
    return r;
}

Float4 operator*(const Matrix4& a, const Float4& v) {
    const double in[4] = {v.x, v.y, v.z, v.w};
    float out[4];
    for (int row = 0; row < 4; ++row) {
        double sum = 0.0;
        for (int k = 0; k < 4; ++k) {
            sum += double(a(row, k)) * in[k];
        }
        out[row] = static_cast<float>(sum);
    }
    return {out[0], out[1], out[2], out[3]};
}

bool ApproxEqual(const Matrix4& a, const Matrix4& b, float eps) {
    for (std::size_t i = 0; i < 16; ++i) {
        // Written as a negated <= so that a NaN difference counts as unequal; > would let it pass.
        if (!(std::fabs(a.m[i] - b.m[i]) <= eps)) {
            return false;
        }
    }
    return true;
}

std::ostream& operator<<(std::ostream& out, const Matrix4& m) {
    out << "Matrix4[";
    for (int row = 0; row < 4; ++row) {
        out << (row ? "; " : "") << m(row, 0) << ' ' << m(row, 1) << ' ' << m(row, 2) << ' '
            << m(row, 3);
    }
    return out << ']';
}

}  // namespace rollover::engine
