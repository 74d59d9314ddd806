#include "Engine/Physics/Physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Physics/BoxCollider.h"
#include "Engine/Scene/Scene.h"
#include "Unit/Math/MathTestUtil.h"

namespace rollover::engine {
namespace {

using test::Near;

// Rays are cast from the origin along +z unless a test says otherwise.
class RaycastTest : public ::testing::Test {
protected:
    BoxCollider& AddBox(const std::string& name, Float3 position, Float3 size = Float3::One(),
                        Transform* parent = nullptr) {
        GameObject& object = scene.CreateObject(name, parent);
        object.transform().SetLocalPosition(position);
        BoxCollider& box = object.AddComponent<BoxCollider>();
        box.size = size;
        return box;
    }

    static std::optional<RaycastHit> Cast(float maxDistance = 100.0f,
                                          Ray ray = Ray({0, 0, 0}, Float3::Forward())) {
        return Physics::Raycast(ray, maxDistance);
    }

    Scene scene;
};

TEST_F(RaycastTest, TheNearestHitGivesItsColliderPointAndDistance) {
    AddBox("Far", {0, 0, 8});
    BoxCollider& near = AddBox("Near", {0, 0, 5});
    AddBox("Beside", {3, 0, 2});
    const auto hit = Cast();
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &near);
    EXPECT_FLOAT_EQ(hit->distance, 4.5f);
    EXPECT_TRUE(Near(hit->point, {0, 0, 4.5f}));
    EXPECT_FALSE(Cast(100.0f, Ray({0, 0, 0}, Float3::Back())));
}

TEST_F(RaycastTest, DistancesAreWorldUnitsWhateverTheDirectionsLength) {
    AddBox("Box", {0, 3, 0});
    const auto hit = Physics::Raycast(Ray({0, 0, 0}, {0, 10, 0}), 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_FLOAT_EQ(hit->distance, 2.5f);
}

TEST_F(RaycastTest, OnlyHitsWithinTheMaximumDistanceCount) {
    AddBox("Box", {0, 0, 20.5f});  // its near face is 20 away
    struct Case {
        float maxDistance;
        bool hit;
    };
    for (const Case each : {Case{19.99f, false}, Case{20.0f, true}, Case{25.0f, true}}) {
        EXPECT_EQ(Cast(each.maxDistance).has_value(), each.hit) << each.maxDistance;
    }
}

TEST_F(RaycastTest, SwitchedOffInactiveAndDestroyedCollidersAreNotHit) {
    BoxCollider& disabled = AddBox("Disabled", {0, 0, 2});
    GameObject& parent = scene.CreateObject("Parent");
    AddBox("Inactive", {0, 0, 4}, Float3::One(), &parent.transform());
    BoxCollider& destroyed = AddBox("Destroyed", {0, 0, 6});
    BoxCollider& behind = AddBox("Behind", {0, 0, 8});

    disabled.SetEnabled(false);
    parent.SetActive(false);
    scene.Destroy(destroyed);
    EXPECT_EQ(Cast()->collider, &behind);
    scene.RunFrame(0.0f);
    EXPECT_EQ(Cast()->collider, &behind);

    disabled.SetEnabled(true);
    EXPECT_EQ(Cast()->collider, &disabled);
}

TEST_F(RaycastTest, ARayStartingInsideABoxDoesNotHitIt) {
    AddBox("Around", {0, 0, 0}, {4, 4, 4});
    BoxCollider& ahead = AddBox("Ahead", {0, 0, 5});
    EXPECT_EQ(Cast()->collider, &ahead);
}

TEST_F(RaycastTest, AFlatBoxIsHitFromEitherSide) {
    BoxCollider& plane = AddBox("Plane", {0, 2, 0}, {1, 0, 1});
    EXPECT_EQ(Physics::Raycast(Ray({0, 0, 0}, Float3::Up()), 10.0f)->collider, &plane);
    EXPECT_FLOAT_EQ(Physics::Raycast(Ray({0, 5, 0}, Float3::Down()), 10.0f)->distance, 3.0f);
    EXPECT_FALSE(Physics::Raycast(Ray({0.6f, 0, 0}, Float3::Up()), 10.0f));
}

TEST_F(RaycastTest, TurnedBoxesAreTestedInTheirOwnFrame) {
    // A long thin wall along x, turned to run along z: a ray along x at z = 1.5 meets it only
    // turned, and then at its thin side.
    BoxCollider& wall = AddBox("Wall", {5, 0, 0}, {4, 1, 0.2f});
    const Ray ray({0, 0, 1.5f}, Float3::Right());
    EXPECT_FALSE(Physics::Raycast(ray, 100.0f));
    wall.transform().SetLocalRotation(Rotation::Euler(0, 90, 0));
    const auto hit = Physics::Raycast(ray, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.9f, 1e-5f);

    // Turned 45° about y, a unit cube shows an edge: the ray down its diagonal meets it at
    // half a diagonal from its centre.
    wall.size = Float3::One();
    wall.transform().SetLocalRotation(Rotation::Euler(0, 45, 0));
    EXPECT_NEAR(Physics::Raycast(Ray({0, 0, 0}, Float3::Right()), 100.0f)->distance,
                5.0f - std::sqrt(0.5f), 1e-5f);
}

TEST_F(RaycastTest, ScaleAndCentreFollowTheWholeChainOfParents) {
    GameObject& scaled = scene.CreateObject("Scaled");
    scaled.transform().SetLocalScale({3, 3, 3});
    scaled.transform().SetLocalPosition({0, 0, 10});
    BoxCollider& box = AddBox("Box", {0, 0, 0}, Float3::One(), &scaled.transform());
    box.center = {0, 0, -1};  // 3 world units towards the origin
    // World extent in z: 10 - 3 ± 1.5; in x and y ± 1.5.
    EXPECT_NEAR(Cast()->distance, 5.5f, 1e-5f);
    EXPECT_TRUE(Cast(100.0f, Ray({1.4f, -1.4f, 0}, Float3::Forward())));
    EXPECT_FALSE(Cast(100.0f, Ray({1.6f, 0, 0}, Float3::Forward())));

    // A non-uniformly scaled parent stretches a turned child along the parent's axes, not the
    // child's: 4 wide in x, 1 deep in z.
    scaled.transform().SetLocalScale({4, 1, 1});
    box.center = {};
    box.transform().SetLocalRotation(Rotation::Euler(0, 90, 0));
    EXPECT_NEAR(Cast()->distance, 9.5f, 1e-5f);
    EXPECT_TRUE(Cast(100.0f, Ray({1.9f, 0, 0}, Float3::Forward())));
    EXPECT_FALSE(Cast(100.0f, Ray({2.1f, 0, 0}, Float3::Forward())));

    scaled.transform().SetLocalScale({0, 1, 1});  // squashed to nothing
    EXPECT_FALSE(Cast());
}

TEST_F(RaycastTest, EquallyNearCollidersGoToTheOneThatWokeFirst) {
    BoxCollider& first = AddBox("First", {0, 0, 5});
    AddBox("Second", {0, 0, 5});
    EXPECT_EQ(Cast()->collider, &first);
}

TEST_F(RaycastTest, OnlyTheCurrentScenesCollidersCount) {
    AddBox("Far", {0, 0, 8});
    Scene other;
    other.CreateObject("Near").AddComponent<BoxCollider>().transform().SetLocalPosition({0, 0, 2});
    EXPECT_FLOAT_EQ(Cast()->distance, 1.5f);
    scene.MakeCurrent();
    EXPECT_FLOAT_EQ(Cast()->distance, 7.5f);
}

}  // namespace
}  // namespace rollover::engine
