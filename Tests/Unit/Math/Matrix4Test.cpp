/*
 * Pins the matrix conventions the engine relies on: storage order, composition order, inverses,
 * the view matrix and the two projections. Expected values come either from hand-computed numbers
 * or from a second route to the same result, such as rotating and adding directly instead of going
 * through the matrix. Tolerances are tight, and zero where the result has to be exact.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "Engine/Math/Math.h"
#include "Unit/Math/MathTestUtil.h"

namespace rollover::engine {
namespace {

using test::Near;

TEST(Matrix4, LayoutIsColumnMajor) {
    const Matrix4 t = Matrix4::Translate({1, 2, 3});
    // Column-major storage puts element (row, column) at m[column * 4 + row], so the translation
    // column starts at index 12.
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t.m[13], 2.0f);
    EXPECT_EQ(t.m[14], 3.0f);
    EXPECT_EQ(t(0, 3), 1.0f);
    // FromRows takes its values in reading order, so the second value lands at (0, 1) while m[1]
    // holds the fifth, the one at (1, 0).
    const Matrix4 rows = Matrix4::FromRows({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    EXPECT_EQ(rows(0, 1), 2.0f);
    EXPECT_EQ(rows(1, 0), 5.0f);
    EXPECT_EQ(rows.m[1], 5.0f);
    EXPECT_EQ(rows.Row(2), (Float4{9, 10, 11, 12}));
    EXPECT_EQ(rows.Column(3), (Float4{4, 8, 12, 16}));
    EXPECT_EQ(rows.Transposed()(1, 0), 2.0f);
    EXPECT_EQ(Matrix4::Identity(), Matrix4{});
    EXPECT_EQ(rows.Data(), rows.m.data());
}

TEST(Matrix4, TrsScalesThenRotatesThenMoves) {
    const Float3 position{1, -2, 3};
    const Rotation rotation = Rotation::Euler(20, 70, -30);
    const Float3 scale{2, 0.5f, 3};
    const Matrix4 m = Matrix4::TRS(position, rotation, scale);
    const Float3 points[] = {{0, 0, 0}, {1, 0, 0}, {0.3f, -4, 2}};
    for (const Float3& p : points) {
        EXPECT_TRUE(Near(m.MultiplyPoint(p), rotation * Float3::Scale(scale, p) + position, 1e-5f))
            << p;
        // A TRS matrix has the bottom row 0, 0, 0, 1, so w stays 1 and skipping the perspective
        // divide changes nothing.
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), m.MultiplyPoint(p), 1e-6f)) << p;
        // Directions ignore the translation, hence no position on the expected side.
        EXPECT_TRUE(Near(m.MultiplyVector(p), rotation * Float3::Scale(scale, p), 1e-5f)) << p;
    }
    EXPECT_TRUE(ApproxEqual(
        m, Matrix4::Translate(position) * Matrix4::Rotate(rotation) * Matrix4::Scale(scale),
        1e-6f));
    // Rotate's columns are the turned axes.
    EXPECT_TRUE(
        Near(Matrix4::Rotate(Rotation::Euler(0, 90, 0)).Column(2).XYZ(), Float3::Right(), 1e-6f));
}

TEST(Matrix4, ProductsComposeLikeApplication) {
    const Matrix4 a = Matrix4::TRS({1, 2, 3}, Rotation::Euler(10, 20, 30), {1, 2, 1});
    const Matrix4 b = Matrix4::TRS({-3, 0, 1}, Rotation::Euler(-40, 5, 0), {0.5f, 1, 1});
    const Float3 p{0.7f, -1.1f, 2.5f};
    // The right factor acts first, as with rotations: b moves the point, then a.
    EXPECT_TRUE(Near((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p)), 1e-5f));
    EXPECT_TRUE(ApproxEqual(a * Matrix4::Identity(), a, 0));
    const Float4 h = a * Float4(p, 1.0f);
    EXPECT_TRUE(Near(h.XYZ(), a.MultiplyPoint(p), 1e-6f));
    EXPECT_EQ(h.w, 1.0f);
}

TEST(Matrix4, InverseAndView) {
    const Matrix4 m = Matrix4::TRS({4, -1, 2}, Rotation::Euler(33, -71, 12), {2, 3, 0.5f});
    EXPECT_TRUE(ApproxEqual(m * m.Inverse(), Matrix4::Identity(), 1e-5f));
    EXPECT_TRUE(ApproxEqual(m.Inverse() * m, Matrix4::Identity(), 1e-5f));
    // A rotation has determinant 1 and a translation adds nothing, so the determinant is the
    // product of the scales: 2 * 3 * 0.5 = 3.
    EXPECT_NEAR(m.Determinant(), 3.0, 1e-5);
    const Matrix4 p = Matrix4::Perspective(60, 1.5f, 0.3f, 100);
    EXPECT_TRUE(ApproxEqual(p * p.Inverse(), Matrix4::Identity(), 1e-5f));
    // Singular: the zero matrix, and MultiplyPoint does not divide by zero.
    const Matrix4 singular = Matrix4::Scale({1, 0, 1});
    EXPECT_EQ(singular.Inverse(), Matrix4::Zero());
    EXPECT_EQ(Matrix4::Zero().MultiplyPoint({1, 2, 3}), Float3::Zero());

    const Float3 eye{3, 4, -10};
    const Rotation look = Rotation::LookRotation(-eye);
    const Matrix4 view = Matrix4::View(eye, look);
    // The view matrix undoes the camera's own placement, so it equals the inverse of a TRS with
    // unit scale.
    EXPECT_TRUE(ApproxEqual(view, Matrix4::TRS(eye, look, Float3::One()).Inverse(), 1e-5f));
    // The target straight ahead lies on the view's +z axis at its distance.
    EXPECT_TRUE(Near(view.MultiplyPoint({0, 0, 0}), {0, 0, eye.Length()}, 1e-5f));
}

// One point in view space and where it must land after projection and divide; shared by the
// perspective and orthographic tests.
struct ClipCase {
    const char* name;
    Float3 view;
    Float3 ndc;
};

TEST(Matrix4, PerspectiveMapsTheFrustumToOpenGlClipSpace) {
    const float fov = 60, aspect = 2, n = 0.5f, f = 50;
    const Matrix4 p = Matrix4::Perspective(fov, aspect, n, f);
    const float t = std::tan(30 * kDegToRad);  // half-height per unit of depth
    // Depth is not linear between the planes. For left_mid at z = 10 the result is (f + n) / (f -
    // n) - 2fn / ((f - n) * z) = 50.5 / 49.5 - 50 / 495, about 0.91919, although 10 is only a
    // fifth of the way to the far plane.
    const ClipCase cases[] = {
        {"near_centre", {0, 0, n}, {0, 0, -1}},
        {"far_centre", {0, 0, f}, {0, 0, 1}},
        {"near_top", {0, t * n, n}, {0, 1, -1}},
        {"far_right_bottom", {t * f * aspect, -t * f, f}, {1, -1, 1}},
        {"left_mid", {-t * 10 * aspect, 0, 10}, {-1, 0, 0.9191919f}},
    };
    for (const ClipCase& c : cases) {
        EXPECT_TRUE(Near(p.MultiplyPoint(c.view), c.ndc, 2e-5f)) << c.name;
    }
    // w_clip = z_view: farther points have larger w (left-handed view looking along +z).
    EXPECT_EQ((p * Float4(0, 0, 7, 1)).w, 7.0f);
}

TEST(Matrix4, OrthographicMapsTheBoxToOpenGlClipSpace) {
    // Arguments run left, right, bottom, top, near, far. The box is deliberately off centre, so
    // its middle (-1, 1, 6) reaches the origin only if the offsets are right.
    const Matrix4 o = Matrix4::Orthographic(-4, 2, -1, 3, 1, 11);
    const ClipCase cases[] = {
        {"near_left_bottom", {-4, -1, 1}, {-1, -1, -1}},
        {"far_right_top", {2, 3, 11}, {1, 1, 1}},
        {"centre", {-1, 1, 6}, {0, 0, 0}},
    };
    for (const ClipCase& c : cases) {
        EXPECT_TRUE(Near(o.MultiplyPoint(c.view), c.ndc, 1e-6f)) << c.name;
    }
    // Half height 5 at aspect 2 gives half width 10, the same box as the explicit call below.
    const Matrix4 centred = Matrix4::OrthographicHalfHeight(5, 2, 0.1f, 100);
    EXPECT_TRUE(ApproxEqual(centred, Matrix4::Orthographic(-10, 10, -5, 5, 0.1f, 100), 0));
    EXPECT_TRUE(Near(centred.MultiplyPoint({10, 5, 100}), {1, 1, 1}, 1e-6f));
}

}  // namespace
}  // namespace rollover::engine
