#include <cmath>
#include <ostream>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "Engine/Math/Math.h"
#include "Unit/Math/MathTestUtil.h"

namespace rollover::engine {
namespace {

using test::IsFinite;
using test::Near;
using test::Norm;

// ---------------------------------------------------------------------------------------------
// Conventions: left-handed, y up, z forward; Euler applies z, then x, then y.

struct ConventionCase {
    const char* name;
    Float3 euler;
    Float3 input;
    Float3 expected;
    friend void PrintTo(const ConventionCase& c, std::ostream* out) {
        *out << "Euler" << c.euler << " * " << c.input << " = " << c.expected;
    }
};

class RotationConvention : public ::testing::TestWithParam<ConventionCase> {};

TEST_P(RotationConvention, EulerTurnsVectorsAsSpecified) {
    const ConventionCase& c = GetParam();
    EXPECT_TRUE(Near(Rotation::Euler(c.euler) * c.input, c.expected, 1e-6f));
}

INSTANTIATE_TEST_SUITE_P(
    Pinned, RotationConvention,
    ::testing::Values(
        // The three pinned facts of the architecture guide.
        ConventionCase{"yaw90_forward_to_right", {0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
        ConventionCase{"pitch90_forward_to_down", {90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        ConventionCase{"roll90_right_to_up", {0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        // Consequences of the same conventions.
        ConventionCase{"yaw90_right_to_back", {0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
        ConventionCase{"pitch90_up_to_forward", {90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        ConventionCase{"roll90_up_to_left", {0, 0, 90}, {0, 1, 0}, {-1, 0, 0}},
        ConventionCase{"yaw_minus90_forward_to_left", {0, -90, 0}, {0, 0, 1}, {-1, 0, 0}},
        ConventionCase{"bottom_field_up_to_down", {0, 0, 180}, {0, 1, 0}, {0, -1, 0}},
        // Field rotations of cube-format.md: local up is the outward normal.
        ConventionCase{"front_field_normal", {270, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        ConventionCase{"left_field_normal", {270, 90, 0}, {0, 1, 0}, {-1, 0, 0}},
        ConventionCase{"back_field_normal", {270, 180, 0}, {0, 1, 0}, {0, 0, 1}},
        ConventionCase{"right_field_normal", {270, 270, 0}, {0, 1, 0}, {1, 0, 0}},
        // Order: z first, then x (here the order matters: x first would leave Right alone and
        // then roll it to Up).
        ConventionCase{"order_z_then_x", {90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
        // Order: x before y (y first would leave Up alone and then pitch it to Forward).
        ConventionCase{"order_x_then_y", {90, 90, 0}, {0, 1, 0}, {1, 0, 0}},
        // Order: z before y (y first would turn Right to Back, which the roll leaves alone).
        ConventionCase{"order_z_then_y", {0, 90, 90}, {1, 0, 0}, {0, 1, 0}}),
    [](const ::testing::TestParamInfo<ConventionCase>& info) {
        return std::string(info.param.name);
    });

TEST(Rotation, EulerIsYawTimesPitchTimesRoll) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> angle(-400.0f, 400.0f);
    for (int i = 0; i < 200; ++i) {
        const float x = angle(rng), y = angle(rng), z = angle(rng);
        const Rotation composed = Rotation::AngleAxis(y, Float3::Up()) *
                                  Rotation::AngleAxis(x, Float3::Right()) *
                                  Rotation::AngleAxis(z, Float3::Forward());
        EXPECT_TRUE(Near(Rotation::Euler(x, y, z), composed, 2e-6f)) << x << " " << y << " " << z;
    }
}

TEST(Rotation, PositiveAngleAboutUpCrossDCarriesUpOntoD) {
    // The player's roll: a positive turn about up × d carries the up direction onto d
    // (Rodrigues' rotation with the standard cross product).
    const Float3 directions[] = {Float3::Right(), Float3::Left(), Float3::Forward(),
                                 Float3::Back()};
    for (const Float3& d : directions) {
        const Rotation roll = Rotation::AngleAxis(90, Float3::Cross(Float3::Up(), d));
        EXPECT_TRUE(Near(roll * Float3::Up(), d, 1e-6f)) << d;
    }
}

TEST(Rotation, AngleAxisMatchesEulerOnTheAxes) {
    EXPECT_TRUE(Near(Rotation::AngleAxis(90, Float3::Up()) * Float3::Forward(), Float3::Right()));
    EXPECT_TRUE(Near(Rotation::AngleAxis(90, {0, 5, 0}), Rotation::Euler(0, 90, 0)));
    EXPECT_TRUE(Near(Rotation::AngleAxis(-30, Float3::Right()), Rotation::Euler(-30, 0, 0)));
    EXPECT_EQ(Rotation::AngleAxis(45, Float3::Zero()), Rotation::Identity());
    // Multiples of 90 are exact.
    EXPECT_EQ(Rotation::Euler(0, 0, 180), (Rotation{0, 0, 1, 0}));
    EXPECT_EQ(Rotation::Euler(0, 0, 0), Rotation::Identity());
}

TEST(Rotation, ProductAppliesTheRightFactorFirst) {
    const Rotation a = Rotation::Euler(0, 90, 0);
    const Rotation b = Rotation::Euler(90, 0, 0);
    // b first: Forward -> Down, then a leaves Down alone.
    EXPECT_TRUE(Near((a * b) * Float3::Forward(), Float3::Down(), 1e-6f));
    // a first: Forward -> Right, then b leaves Right alone.
    EXPECT_TRUE(Near((b * a) * Float3::Forward(), Float3::Right(), 1e-6f));
    const Float3 v{0.3f, -1.2f, 2.0f};
    EXPECT_TRUE(Near((a * b) * v, a * (b * v)));
}

TEST(Rotation, InverseNormalizedDot) {
    const Rotation r = Rotation::Euler(12, 34, 56);
    EXPECT_TRUE(Near(r * r.Inverse(), Rotation::Identity(), 1e-6f));
    EXPECT_TRUE(Near(r.Inverse() * (r * Float3{1, 2, 3}), {1, 2, 3}, 1e-5f));
    EXPECT_EQ((Rotation{0, 0, 0, 0}).Normalized(), Rotation::Identity());
    EXPECT_TRUE(Near((Rotation{0, 0, 2, 2}).Normalized(), {0, 0, 0.70710677f, 0.70710677f}));
    EXPECT_NEAR(Norm(Rotation::Euler(1, 2, 3)), 1.0f, 1e-7f);
    EXPECT_FLOAT_EQ(Rotation::Dot(r, r), 1.0f);
    // A non-unit quaternion still rotates without scaling.
    EXPECT_TRUE(Near((Rotation{0, 0, 0, 3}) * Float3{1, 2, 3}, {1, 2, 3}));
}

// ---------------------------------------------------------------------------------------------
// Euler read-back.

struct ReadBackCase {
    const char* name;
    Float3 euler;
    Float3 expected;
    friend void PrintTo(const ReadBackCase& c, std::ostream* out) {
        *out << "Euler" << c.euler << " reads back as " << c.expected;
    }
};

// The read-backs that the game compares exactly (authored field rotations and the gimbal case).
class RotationExactReadBack : public ::testing::TestWithParam<ReadBackCase> {};

TEST_P(RotationExactReadBack, ReadsBackExactly) {
    const ReadBackCase& c = GetParam();
    const Float3 read = Rotation::Euler(c.euler).EulerAngles();
    EXPECT_EQ(read.x, c.expected.x);
    EXPECT_EQ(read.y, c.expected.y);
    EXPECT_EQ(read.z, c.expected.z);
}

INSTANTIATE_TEST_SUITE_P(
    FieldRotations, RotationExactReadBack,
    ::testing::Values(ReadBackCase{"top", {0, 0, 0}, {0, 0, 0}},
                      ReadBackCase{"bottom", {0, 0, 180}, {0, 0, 180}},
                      ReadBackCase{"front", {270, 0, 0}, {270, 0, 0}},
                      ReadBackCase{"left", {270, 90, 0}, {270, 90, 0}},
                      ReadBackCase{"back", {270, 180, 0}, {270, 180, 0}},
                      ReadBackCase{"right", {270, 270, 0}, {270, 270, 0}},
                      // The same rotations written with negative or large angles.
                      ReadBackCase{"front_negative", {-90, 0, 0}, {270, 0, 0}},
                      ReadBackCase{"right_negative", {-90, -90, 0}, {270, 270, 0}},
                      ReadBackCase{"bottom_negative", {0, 0, -180}, {0, 0, 180}},
                      ReadBackCase{"top_full_turns", {360, -720, 360}, {0, 0, 0}},
                      // Gimbal lock: the whole turn goes into y, z reads 0.
                      ReadBackCase{"gimbal_270_roll_adds", {270, 60, 30}, {270, 90, 0}},
                      ReadBackCase{"gimbal_90_roll_subtracts", {90, 30, 20}, {90, 10, 0}},
                      ReadBackCase{"gimbal_90", {90, 0, 0}, {90, 0, 0}},
                      ReadBackCase{"upside_down_yaw", {180, 0, 0}, {0, 180, 180}}),
    [](const ::testing::TestParamInfo<ReadBackCase>& info) {
        return std::string(info.param.name);
    });

TEST(Rotation, FieldRotationsReadBackExactlyAlsoWhenComposed) {
    // A field's world rotation comes from products (parent * local, angle-axis turns); the
    // read-back must still be exact.
    const float yaws[] = {0, 90, 180, 270};
    for (float yaw : yaws) {
        const Rotation viaAxes =
            Rotation::AngleAxis(yaw, Float3::Up()) * Rotation::AngleAxis(-90, Float3::Right());
        const Rotation viaParent =
            Rotation::Identity() * Rotation::Euler(0, yaw, 0) * Rotation::Euler(270, 0, 0);
        const Rotation viaLook =
            Rotation::LookRotation(Rotation::Euler(270, yaw, 0) * Float3::Forward(),
                                   Rotation::Euler(270, yaw, 0) * Float3::Up());
        for (const Rotation& r : {viaAxes, viaParent, viaLook}) {
            const Float3 read = r.EulerAngles();
            EXPECT_EQ(read.x, 270.0f) << yaw;
            EXPECT_EQ(read.y, yaw) << yaw;
            EXPECT_EQ(read.z, 0.0f) << yaw;
        }
    }
    const Float3 bottom =
        (Rotation::AngleAxis(90, Float3::Forward()) * Rotation::AngleAxis(90, Float3::Forward()))
            .EulerAngles();
    EXPECT_EQ(bottom, (Float3{0, 0, 180}));
}

TEST(Rotation, AxisAlignedRotationsReadBackAsExactMultiplesOf90) {
    for (int a = 0; a < 4; ++a) {
        for (int b = 0; b < 4; ++b) {
            for (int c = 0; c < 4; ++c) {
                const Rotation r = Rotation::Euler(90.0f * a, 90.0f * b, 90.0f * c);
                const Float3 e = r.EulerAngles();
                for (float v : {e.x, e.y, e.z}) {
                    EXPECT_EQ(std::fmod(v, 90.0f), 0.0f) << a << b << c << " -> " << e;
                    EXPECT_GE(v, 0.0f);
                    EXPECT_LT(v, 360.0f);
                }
                EXPECT_TRUE(Near(Rotation::Euler(e), r, 1e-6f)) << a << b << c << " -> " << e;
            }
        }
    }
}

TEST(Rotation, ReadBackWrapsIntoZeroTo360) {
    const Float3 e = Rotation::Euler(-30, -45, -60).EulerAngles();
    EXPECT_NEAR(e.x, 330, 1e-4f);
    EXPECT_NEAR(e.y, 315, 1e-4f);
    EXPECT_NEAR(e.z, 300, 1e-4f);
    const Float3 f = Rotation::Euler(10, 400, 725).EulerAngles();
    EXPECT_NEAR(f.x, 10, 1e-4f);
    EXPECT_NEAR(f.y, 40, 1e-4f);
    EXPECT_NEAR(f.z, 5, 1e-4f);
    // A tiny negative angle must not become 360 after rounding to float.
    const Float3 g = Rotation::Euler(0, -1e-6f, 0).EulerAngles();
    EXPECT_LT(g.y, 360.0f);
}

TEST(Rotation, ReadBackReproducesTheRotation) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> angle(-720.0f, 720.0f);
    std::uniform_real_distribution<float> nearLock(-0.05f, 0.05f);
    for (int i = 0; i < 2000; ++i) {
        // Half of the samples sit within 0.05° of the gimbal lock.
        const float x = i % 2 == 0 ? angle(rng) : (i % 4 == 1 ? 90.0f : 270.0f) + nearLock(rng);
        const Rotation r = Rotation::Euler(x, angle(rng), angle(rng));
        const Float3 e = r.EulerAngles();
        for (float v : {e.x, e.y, e.z}) {
            ASSERT_GE(v, 0.0f);
            ASSERT_LT(v, 360.0f);
        }
        EXPECT_TRUE(e.x <= 90.0f || e.x >= 270.0f) << e;
        // Within the gimbal tolerance the pitch is snapped, which costs up to 0.01°.
        EXPECT_LT(Rotation::Angle(Rotation::Euler(e), r), 0.02f) << r << " -> " << e;
    }
}

TEST(Rotation, NearTheLockTheWholeTurnGoesIntoY) {
    // Within the tolerance (0.01° of the lock) z reads 0 and the pitch exactly 270.
    const Float3 e = Rotation::Euler(270.005f, 40, 20).EulerAngles();
    EXPECT_EQ(e.x, 270.0f);
    EXPECT_NEAR(e.y, 60.0f, 1e-2f);
    EXPECT_EQ(e.z, 0.0f);
    // Outside it, yaw and roll are separate again.
    const Float3 f = Rotation::Euler(271, 40, 20).EulerAngles();
    EXPECT_NEAR(f.x, 271.0f, 1e-3f);
    EXPECT_NEAR(f.y, 40.0f, 1e-2f);
    EXPECT_NEAR(f.z, 20.0f, 1e-2f);
}

TEST(Rotation, ReadBackSnapsAccumulatedFloatError) {
    // A side field reached through many small float steps (36 × −2.5° pitch, 30 × 3° yaw)
    // carries about 1e-5° of error; without the snap its yaw would read 89.99999.
    Rotation side = Rotation::Identity();
    for (int i = 0; i < 36; ++i) {
        side = Rotation::AngleAxis(-2.5f, Float3::Right()) * side;
    }
    for (int i = 0; i < 30; ++i) {
        side = Rotation::AngleAxis(3, Float3::Up()) * side;
    }
    EXPECT_EQ(side.EulerAngles(), (Float3{270, 90, 0}));
    // Five full turns in 0.2° steps come back to exactly zero.
    Rotation spin = Rotation::Identity();
    for (int i = 0; i < 5 * 1800; ++i) {
        spin = spin * Rotation::AngleAxis(0.2f, Float3::Up());
    }
    EXPECT_EQ(spin.EulerAngles(), Float3::Zero());
}

TEST(Rotation, ReadBackSnapsOnlyTinyDeviationsFromQuarterTurns) {
    // Within kEulerSnapDegrees (0.001°): snapped to the exact multiple of 90.
    EXPECT_EQ(Rotation::Euler(0, 0, 180.0005f).EulerAngles().z, 180.0f);
    EXPECT_EQ(Rotation::Euler(0, 89.9995f, 0).EulerAngles().y, 90.0f);
    EXPECT_EQ(Rotation::Euler(0, 0, -0.0005f).EulerAngles().z, 0.0f);
    // Beyond it: kept.
    EXPECT_NEAR(Rotation::Euler(0, 0, 180.01f).EulerAngles().z, 180.01f, 1e-4f);
    EXPECT_NEAR(Rotation::Euler(0, 0, 0.01f).EulerAngles().z, 0.01f, 1e-5f);
    EXPECT_NEAR(Rotation::Euler(0.01f, 0, 0).EulerAngles().x, 0.01f, 1e-5f);
}

// ---------------------------------------------------------------------------------------------
// Constructions.

struct FromToCase {
    const char* name;
    Float3 from, to;
};

TEST(Rotation, FromToRotationIsTheShortestArc) {
    const FromToCase cases[] = {
        {"perpendicular", {0, 0, 1}, {1, 0, 0}},
        {"edge_turn", {0, 1, 0}, {-1, 0, 0}},
        {"non_unit", {0, 0, 3}, {0, 2, 2}},
        {"general", {1, 2, 3}, {-3, 0.5f, 1}},
        {"nearly_opposite", {0, 0, 1}, {1e-4f, 0, -1}},
        {"nearly_same", {0, 0, 1}, {1e-4f, 0, 1}},
        {"opposite_forward", {0, 0, 1}, {0, 0, -1}},
        {"opposite_up", {0, 1, 0}, {0, -1, 0}},
        {"opposite_general", {1, 2, 3}, {-2, -4, -6}},
    };
    for (const FromToCase& c : cases) {
        const Rotation q = Rotation::FromToRotation(c.from, c.to);
        EXPECT_TRUE(IsFinite(q)) << c.name;
        EXPECT_NEAR(Norm(q), 1.0f, 1e-6f) << c.name;
        EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized(), 2e-6f)) << c.name;
        // Shortest arc: the turn is as large as the angle between the vectors.
        EXPECT_NEAR(Rotation::Angle(Rotation::Identity(), q), Float3::Angle(c.from, c.to), 1e-3f)
            << c.name;
    }
}

TEST(Rotation, FromToRotationSpecialCases) {
    // A 90° turn about from × to (the player's edge turn).
    const Float3 d{0, 1, 0}, e{0, 0, -1};
    EXPECT_TRUE(
        Near(Rotation::FromToRotation(d, e), Rotation::AngleAxis(90, Float3::Cross(d, e)), 1e-6f));
    // Opposite directions: a half turn about the vertical when from is horizontal.
    EXPECT_TRUE(Near(Rotation::FromToRotation(Float3::Forward(), Float3::Back()),
                     Rotation::Euler(0, 180, 0), 1e-6f));
    EXPECT_TRUE(Near(Rotation::FromToRotation(Float3::Up(), Float3::Down()),
                     Rotation::AngleAxis(180, Float3::Right()), 1e-6f));
    EXPECT_EQ(Rotation::FromToRotation(Float3::Zero(), Float3::Up()), Rotation::Identity());
    EXPECT_EQ(Rotation::FromToRotation(Float3::Up(), Float3::Zero()), Rotation::Identity());
    EXPECT_TRUE(Near(Rotation::FromToRotation({0, 2, 0}, {0, 5, 0}), Rotation::Identity(), 0));
}

TEST(Rotation, LookRotationAlignsForwardAndKeepsUp) {
    EXPECT_TRUE(Near(Rotation::LookRotation(Float3::Forward()), Rotation::Identity(), 1e-7f));
    EXPECT_TRUE(Near(Rotation::LookRotation(Float3::Right()), Rotation::Euler(0, 90, 0), 1e-6f));
    EXPECT_TRUE(Near(Rotation::LookRotation(Float3::Back()), Rotation::Euler(0, 180, 0), 1e-6f));
    EXPECT_TRUE(Near(Rotation::LookRotation(Float3::Forward(), Float3::Right()),
                     Rotation::Euler(0, 0, -90), 1e-6f));
    const Float3 forwards[] = {{1, 2, 3}, {0, -1, 1e-3f}, {-4, 0.2f, -1}, {0, 0.99f, 0.01f}};
    for (const Float3& f : forwards) {
        const Rotation r = Rotation::LookRotation(f);
        EXPECT_TRUE(Near(r * Float3::Forward(), f.Normalized(), 2e-6f)) << f;
        // x axis horizontal, y axis on the upper side: as close to Up as possible.
        EXPECT_NEAR((r * Float3::Right()).y, 0.0f, 2e-6f) << f;
        EXPECT_GT((r * Float3::Up()).y, 0.0f) << f;
    }
    // The orbit camera at pitch −45, yaw −225 looking at the origin: the camera's
    // rotation is the orbit rotation turned half around, and reads back as pitch 45.
    const Rotation orbit = Rotation::Euler(-45, -225, 0);
    const Float3 position = orbit * Float3{0, 0, 10};
    const Rotation look = Rotation::LookRotation(-position);
    EXPECT_TRUE(Near(look * Float3::Forward(), (-position).Normalized(), 1e-6f));
    const Float3 e = look.EulerAngles();
    EXPECT_NEAR(e.x, 45.0f, 1e-3f);
    EXPECT_NEAR(e.y, 315.0f, 1e-3f);
    EXPECT_NEAR(e.z, 0.0f, 1e-3f);
}

TEST(Rotation, CameraAutoCorrectionPipeline) {
    // The camera correction's worked case: player on the top face, camera level at pitch 0 and
    // yaw 30. The correction's target angles are pitch −45 and yaw 30.
    const Float3 n = Float3::Up();
    const Float3 v = Rotation::Euler(0, 30, 0) * Float3::Forward();
    const float alpha = Float3::Angle(n, v);
    ASSERT_NEAR(alpha, 90.0f, 1e-5f);
    const Float3 turned =
        Float3::RotateTowards(v, n, (alpha - 45.0f) * kDegToRad, 1.0f).Normalized();
    const Float3 e = Rotation::FromToRotation(Float3::Forward(), turned).EulerAngles();
    const float nextX = e.x > 90.0f ? e.x - 360.0f : e.x;
    EXPECT_NEAR(nextX, -45.0f, 1e-4f);
    EXPECT_NEAR(e.y, 30.0f, 1e-4f);
}

TEST(Rotation, LookRotationDegenerateInputIsSensible) {
    const Rotation zero = Rotation::LookRotation(Float3::Zero());
    EXPECT_EQ(zero, Rotation::Identity());
    // Forward parallel to up: the shortest turn from Forward.
    const Rotation down = Rotation::LookRotation(Float3::Down());
    EXPECT_TRUE(IsFinite(down));
    EXPECT_TRUE(Near(down * Float3::Forward(), Float3::Down(), 1e-6f));
    EXPECT_TRUE(Near(down, Rotation::Euler(90, 0, 0), 1e-6f));
    const Rotation up = Rotation::LookRotation(Float3::Up(), {0, 3, 0});
    EXPECT_TRUE(Near(up * Float3::Forward(), Float3::Up(), 1e-6f));
    const Rotation zeroUp = Rotation::LookRotation(Float3::Right(), Float3::Zero());
    EXPECT_TRUE(Near(zeroUp * Float3::Forward(), Float3::Right(), 1e-6f));
}

// ---------------------------------------------------------------------------------------------
// Angles and interpolation.

struct RotationAngleCase {
    const char* name;
    Rotation a, b;
    float degrees;
    float tolerance;
};

TEST(Rotation, AngleBetweenRotations) {
    const Rotation r = Rotation::Euler(10, 20, 30);
    const RotationAngleCase cases[] = {
        {"same", r, r, 0, 1e-5f},
        {"negated_quaternion", r, {-r.x, -r.y, -r.z, -r.w}, 0, 1e-5f},
        {"quarter_yaw", Rotation::Identity(), Rotation::Euler(0, 90, 0), 90, 1e-5f},
        {"half_roll", Rotation::Identity(), Rotation::Euler(0, 0, 180), 180, 0},
        {"relative", Rotation::Euler(0, 30, 0), Rotation::Euler(0, 100, 0), 70, 1e-4f},
        {"wraps", Rotation::Euler(0, 350, 0), Rotation::Euler(0, 10, 0), 20, 1e-4f},
        {"tiny", Rotation::Identity(), Rotation::AngleAxis(0.001f, {1, 1, 0}), 0.001f, 1e-6f},
    };
    for (const RotationAngleCase& c : cases) {
        EXPECT_NEAR(Rotation::Angle(c.a, c.b), c.degrees, c.tolerance) << c.name;
        EXPECT_NEAR(Rotation::Angle(c.b, c.a), c.degrees, c.tolerance) << c.name;
    }
}

TEST(Rotation, SlerpFollowsTheShortestArc) {
    const Rotation a = Rotation::Identity();
    const Rotation b = Rotation::Euler(0, 90, 0);
    EXPECT_TRUE(Near(Rotation::Slerp(a, b, 0.5f), Rotation::Euler(0, 45, 0), 1e-6f));
    EXPECT_TRUE(Near(Rotation::Slerp(a, b, 0.0f), a, 1e-7f));
    EXPECT_TRUE(Near(Rotation::Slerp(a, b, 1.0f), b, 1e-7f));
    EXPECT_TRUE(Near(Rotation::Slerp(a, b, 2.0f), b, 1e-7f));  // clamped
    EXPECT_TRUE(Near(Rotation::SlerpUnclamped(a, b, 2.0f), Rotation::Euler(0, 180, 0), 1e-6f));
    // -b is the same rotation; the path still goes the short way.
    const Rotation minusB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(Near(Rotation::Slerp(a, minusB, 0.5f), Rotation::Euler(0, 45, 0), 1e-6f));
    // Nearly equal rotations do not blow up.
    EXPECT_TRUE(IsFinite(Rotation::Slerp(a, Rotation::AngleAxis(1e-6f, Float3::Up()), 0.5f)));
}

TEST(Rotation, RotateTowardsStepsWithoutOvershooting) {
    const Rotation from = Rotation::Identity();
    const Rotation to = Rotation::Euler(0, 95, 0);
    Rotation current = from;
    for (int step = 1; step <= 12; ++step) {
        current = Rotation::RotateTowards(current, to, 10.0f);
        const float expected = std::min(10.0f * step, 95.0f);
        EXPECT_NEAR(Rotation::Angle(from, current), expected, 1e-3f) << step;
        EXPECT_NEAR(Rotation::Angle(current, to), 95.0f - expected, 1e-3f) << step;
        // Stays in the plane of the turn.
        EXPECT_NEAR((current * Float3::Forward()).y, 0.0f, 1e-6f) << step;
    }
    EXPECT_EQ(current, to);  // exactly, once in reach
    EXPECT_EQ(Rotation::RotateTowards(from, to, 95.0f), to);
    EXPECT_EQ(Rotation::RotateTowards(from, to, 1000.0f), to);
    EXPECT_EQ(Rotation::RotateTowards(to, to, 5.0f), to);
    EXPECT_EQ(Rotation::RotateTowards(from, to, 0.0f), from);
    // Negative steps turn away, at most until the two are opposite.
    EXPECT_NEAR(Rotation::Angle(Rotation::RotateTowards(from, to, -20.0f), to), 115.0f, 1e-3f);
    EXPECT_NEAR(Rotation::Angle(Rotation::RotateTowards(from, to, -500.0f), to), 180.0f, 1e-3f);
}

}  // namespace
}  // namespace rollover::engine
