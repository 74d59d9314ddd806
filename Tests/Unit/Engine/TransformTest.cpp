/*
 * Checks Transform in a scene that holds two objects, built anew for each test. The tests write a
 * pose or a parent in one space and read the result in another, so world and local values check
 * each other. The expected numbers rest on one turning sense: 90 degrees about +y takes +z to +x,
 * and 90 degrees about +x takes +y to +z.
 */
#include "Engine/Scene/Transform.h"

#include <gtest/gtest.h>

#include "Engine/Scene/Scene.h"

namespace rollover::engine {
namespace {

void ExpectNear(const Float3& actual, const Float3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
protected:
    // Must stay above the two references: members are initialised in declaration order, and both
    // objects are created in this scene.
    Scene scene;
    Transform& parent = scene.CreateObject("Parent").transform();
    Transform& child = scene.CreateObject("Child").transform();
};

TEST_F(TransformTest, WorldPoseComposesParentAndLocal) {
    parent.SetPosition({1, 0, 0});
    parent.SetRotation(Rotation::Euler(0, 90, 0));
    child.SetParent(&parent, false);
    child.SetLocalPosition({0, 0, 1});
    ExpectNear(child.position(), {2, 0, 0});
    // The offset from the parent is (0, 5, -1). Undoing the 90 degree turn maps world -z to local
    // +x, hence (1, 5, 0).
    child.SetPosition({1, 5, -1});
    ExpectNear(child.localPosition(), {1, 5, 0});
}

TEST_F(TransformTest, ReparentingKeepsWorldOrLocalPose) {
    parent.SetPosition({0, 3, 0});
    parent.SetRotation(Rotation::Euler(90, 0, 0));
    child.SetPosition({1, 1, 1});

    child.SetParent(&parent, true);
    ExpectNear(child.position(), {1, 1, 1});
    EXPECT_LT(Rotation::Angle(child.rotation(), Rotation::Identity()), 0.01f);

    child.SetParent(nullptr, true);
    child.SetLocalPosition({1, 1, 1});
    child.SetParent(&parent, false);
    ExpectNear(child.localPosition(), {1, 1, 1});
    ExpectNear(child.position(), parent.TransformPoint({1, 1, 1}));
    EXPECT_EQ(parent.childCount(), 1u);
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndCyclesAreRefused) {
    Transform& second = scene.CreateObject("Second").transform();
    child.SetParent(&parent);
    second.SetParent(&parent);
    EXPECT_EQ(parent.GetChild(0), &child);
    EXPECT_EQ(parent.GetChild(1), &second);
    EXPECT_EQ(parent.GetChild(2), nullptr);
    EXPECT_THROW(parent.SetParent(&child), std::invalid_argument);
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTargetWithUpKept) {
    child.SetPosition({0, 0, -5});
    child.LookAt({0, 0, 0});
    ExpectNear(child.forward(), {0, 0, 1});
    ExpectNear(child.up(), {0, 1, 0});
    child.LookAt({5, 0, -5});
    ExpectNear(child.forward(), {1, 0, 0});
}

TEST_F(TransformTest, RotateAroundTurnsPositionAndRotationAboutTheLine) {
    child.SetPosition({1, 0, 0});
    child.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    ExpectNear(child.position(), {0, 0, -1});
    ExpectNear(child.forward(), {1, 0, 0});
    // The position lies (0, -1, 0) off this axis. The turn makes that (0, 0, -1), which added to
    // the point (0, 1, -1) gives (0, 1, -2).
    child.RotateAround({0, 1, -1}, {1, 0, 0}, 90);
    ExpectNear(child.position(), {0, 1, -2});
}

}  // namespace
}  // namespace rollover::engine
