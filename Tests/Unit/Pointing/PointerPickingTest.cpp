/*
 * Feeds pointer input to a test platform, steps whole frames and checks which collider the
 * raycaster hit and which events the emitters raised. Within a frame the pointer position becomes
 * a ray from the camera, the nearest collider is remembered as the last hit, and the emitters act
 * on that shared result. Input therefore has to be set before Frame is called, and its effect is
 * read afterwards from the returned log or from LastHit. Several tests spend one frame first, so
 * that the emitters have started or earlier events are out of the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Data/DataLoader.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/PhysicsComponents.h"
#include "Engine/Render/Camera.h"
#include "Engine/Runtime/FrameLoop.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/Scene.h"
#include "Pointing/MouseEventsEmitter.h"
#include "Pointing/MouseRaycaster.h"
#include "Pointing/PointerComponents.h"

namespace rollover {
namespace {

using engine::BoxCollider;
using engine::Float2;
using engine::Float3;
using engine::GameObject;

// The raycaster, then a camera at the origin looking along +z over a 100 x 100 screen, then
// flat planes facing the camera. Each plane's emitter writes what it raises into one log.
class PointerPickingTest : public ::testing::Test {
protected:
    // The screen size is set before the camera exists, and the pointer is parked in the corner so
    // that a test begins with nothing under it.
    PointerPickingTest() {
        platform.platform().SetScreenSize(100, 100);
        scene.CreateObject("Mouse Raycaster").AddComponent<MouseRaycaster>();
        camera = &scene.CreateObject("Camera").AddComponent<engine::Camera>();
        input().PointerMove({0, 0});  // the corner, away from every plane
    }

    // A plane one unit across, `depth` in front of the camera and `across` to the right.
    GameObject& AddPlane(const std::string& name, float depth, float across = 0.0f) {
        GameObject& object = scene.CreateObject(name);
        object.transform().SetPosition({across, 0, depth});
        // With no thickness in z, the face the ray meets lies exactly at the plane's depth.
        object.AddComponent<BoxCollider>().size = {1, 1, 0};
        return object;
    }

    // The handlers copy the name, so they do not depend on the object, but they hold the fixture's
    // address to reach the log.
    MouseEventsEmitter& AddEmitter(GameObject& object) {
        auto& emitter = object.AddComponent<MouseEventsEmitter>();
        const std::string name = object.name();
        emitter.OnMouseEnter.Subscribe([this, name] { log.push_back(name + " enter"); });
        emitter.OnMouseDown.Subscribe([this, name] { log.push_back(name + " down"); });
        emitter.OnMouseUp.Subscribe([this, name] { log.push_back(name + " up"); });
        return emitter;
    }

    // Lets a test aim at an object by its centre. The result holds as long as neither the object
    // nor the camera moves.
    Float2 PixelOf(const GameObject& object) const {
        const Float3 screen = camera->WorldToScreenPoint(object.transform().position());
        return {screen.x, screen.y};
    }

    // One frame after the user's input; returns what the emitters raised in it.
    std::vector<std::string> Frame() {
        // Clearing first means that events of earlier frames never show up in the result, so a
        // test can drop a frame's events by ignoring what it returns.
        log.clear();
        loop.Step(0.02f);
        return log;
    }

    engine::Input& input() { return platform.platform().input(); }
    engine::Collider* LastHit() const { return MouseRaycaster::Get().LastHit(); }

    // The order of these members matters: the platform is built first and destroyed last, and the
    // loop is built from the scene.
    engine::ScopedPlatform platform;
    engine::Scene scene;
    engine::FrameLoop loop{scene};
    engine::Camera* camera = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(PointerPickingTest, TheRaycasterRemembersTheNearestColliderUnderThePointer) {
    GameObject& far = AddPlane("Far", 6);
    GameObject& near = AddPlane("Near", 3);
    EXPECT_EQ(MouseRaycaster::Get().LastHit(), nullptr);  // before the first cast

    // Both planes are centred on the camera's axis, so this pixel covers the far one as well, and
    // it is hit as soon as the near one drops out.
    input().PointerMove(PixelOf(near));
    Frame();
    EXPECT_EQ(LastHit(), near.GetComponent<BoxCollider>());
    near.GetComponent<BoxCollider>()->SetEnabled(false);
    Frame();
    EXPECT_EQ(LastHit(), far.GetComponent<BoxCollider>());
    // The collider is switched on again before the object is made inactive, so that the next miss
    // can be due to the object alone.
    near.GetComponent<BoxCollider>()->SetEnabled(true);
    near.SetActive(false);  // an inactive object is not there for the ray either
    Frame();
    EXPECT_EQ(LastHit(), far.GetComponent<BoxCollider>());
    near.SetActive(true);
    Frame();
    EXPECT_EQ(LastHit(), near.GetComponent<BoxCollider>());
    input().PointerMove({0, 0});
    Frame();
    EXPECT_EQ(LastHit(), nullptr);
}

TEST_F(PointerPickingTest, NothingMoreThanTwentyUnitsFromTheCameraIsHit) {
    struct Case {
        float depth;
        bool hit;
    };
    // The pointer is in the middle of the screen, so the ray runs straight ahead and the distance
    // to the plane equals its depth.
    for (const Case each : {Case{19.9f, true}, Case{20.1f, false}}) {
        GameObject& plane = AddPlane("Plane", each.depth);
        input().PointerMove({50, 50});
        Frame();
        EXPECT_EQ(LastHit() != nullptr, each.hit) << each.depth;
        // The plane at 19.9 must not remain for the second case, where it would be hit in place of
        // the expected miss.
        scene.Destroy(plane);
    }
}

TEST_F(PointerPickingTest, APressOnOverlappingPlanesGoesOnlyToTheNearerOne) {
    AddEmitter(AddPlane("Far", 6));
    AddEmitter(AddPlane("Near", 3));
    input().PointerMove({50, 50});
    // The pointer is already over the planes here; whatever this frame raises is dropped, so the
    // log checked below holds the press alone.
    Frame();
    input().PointerDown({50, 50});
    EXPECT_EQ(Frame(), (Log{"Near down"}));
}

TEST_F(PointerPickingTest, AReleaseReachesEverySwitchedOnEmitterWhereverThePointerIs) {
    GameObject& pressed = AddPlane("Pressed", 3);
    AddEmitter(pressed);
    AddEmitter(AddPlane("Aside", 3, 4));
    // The two that must stay silent differ: here the emitter component is off, while the hidden
    // plane's whole object is made inactive after the press.
    AddEmitter(AddPlane("Off", 3, -4)).SetEnabled(false);
    GameObject& hidden = AddPlane("Hidden", 3, -8);
    AddEmitter(hidden);
    input().PointerDown(PixelOf(pressed));
    Frame();
    hidden.SetActive(false);
    // The corner lies over none of the planes, so the emitters that answer do so without being
    // hit, in the order they were made.
    input().PointerUp({0, 0});
    EXPECT_EQ(Frame(), (Log{"Pressed up", "Aside up"}));
}

// A shape that counts the rays tested against it and is never hit.
class CountingCollider : public engine::Collider {
public:
    std::optional<float> Intersect(const engine::Ray&, float) const override {
        ++casts;
        return std::nullopt;
    }
    // Mutable because Intersect is const, yet has to count its calls.
    mutable int casts = 0;
};

TEST_F(PointerPickingTest, OneRayAFrameServesEveryEmitter) {
    for (int i = 0; i < 8; ++i) {
        // The centres run from -6 to 4.5 in steps of 1.5, which leaves gaps between the planes and
        // puts the fifth one, at 0, under the pointer.
        AddEmitter(AddPlane("Plane " + std::to_string(i), 3, float(i) * 1.5f - 6.0f));
    }
    auto& counting = scene.CreateObject("Counting").AddComponent<CountingCollider>();
    input().PointerMove({50, 50});
    Frame();
    input().PointerDown({50, 50});
    Frame();
    // Two frames give two casts, the second of them with a press to place. A cast for each of the
    // eight emitters would give 16.
    EXPECT_EQ(counting.casts, 2);
}

TEST_F(PointerPickingTest, MovingTheHeldPointerOntoAnotherPlaneEntersItWithoutAPress) {
    GameObject& left = AddPlane("Left", 5, -1);
    GameObject& right = AddPlane("Right", 5, 1);
    AddEmitter(left);
    AddEmitter(right);
    // The emitters start while the pointer is in the corner. Had it been over the left plane
    // already, there might be no change to report as an enter.
    Frame();

    input().PointerDown(PixelOf(left));
    EXPECT_EQ(Frame(), (Log{"Left down", "Left enter"}));  // the press comes first
    input().PointerMove(PixelOf(right));
    EXPECT_EQ(Frame(), (Log{"Right enter"}));
    EXPECT_EQ(Frame(), Log{});  // staying over it enters nothing more
}

TEST_F(PointerPickingTest, APlaneAlreadyUnderThePointerWhenItsEmitterStartsIsNotEntered) {
    GameObject& plane = AddPlane("Plane", 5);
    input().PointerMove(PixelOf(plane));
    Frame();  // cast once before the emitter exists
    // The raycaster's last hit is this plane's collider before the emitter's first frame, and that
    // counts as already being over it.
    AddEmitter(plane);
    EXPECT_EQ(Frame(), Log{});

    input().PointerMove({0, 0});
    EXPECT_EQ(Frame(), Log{});  // there is no leave event
    // Having left without an event, the pointer can enter again: the earlier frame over the corner
    // reset the emitter's state.
    input().PointerMove(PixelOf(plane));
    EXPECT_EQ(Frame(), (Log{"Plane enter"}));
}

TEST_F(PointerPickingTest, AnEmitterWithoutAColliderIsNeverUnderThePointer) {
    // Nothing is hit, so the raycaster's last hit is none, like the missing collider.
    AddEmitter(scene.CreateObject("Bare"));
    Frame();
    // A bare comparison of the last hit with the emitter's own collider would find null equal to
    // null and log a press here.
    input().PointerDown({0, 0});
    EXPECT_EQ(Frame(), Log{});
}

TEST_F(PointerPickingTest, WithoutACameraNothingIsUnderThePointer) {
    GameObject& plane = AddPlane("Plane", 5);
    input().PointerMove(PixelOf(plane));
    Frame();
    // Makes sure the plane was hit while the camera was on; otherwise the null below would prove
    // nothing.
    ASSERT_NE(LastHit(), nullptr);
    camera->SetEnabled(false);
    // The earlier hit must be dropped, not kept, when there is no camera to cast from.
    Frame();
    EXPECT_EQ(LastHit(), nullptr);
}

TEST_F(PointerPickingTest, ScenesNameTheComponentsAsRegistered) {
    // Both registrations come before loading, which looks the components up by the type names in
    // the text.
    engine::RegisterPhysicsComponents();
    RegisterPointerComponents();
    engine::DataLoader loader;
    const auto roots = loader.LoadSceneText(scene, R"({ "objects": [
        { "name": "Field Plane", "components": [
            { "type": "BoxCollider", "center": [0, 0.5, 0], "size": [1, 0, 1] },
            { "type": "MouseEventsEmitter" } ] } ] })",
                                            "Scene.json");
    // The loader returns the top-level objects, here just the one. The box is checked with ASSERT
    // because the next lines dereference it.
    const auto* box = roots[0]->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->center, (Float3{0, 0.5f, 0}));
    EXPECT_EQ(box->size, (Float3{1, 0, 1}));
    EXPECT_NE(roots[0]->GetComponent<MouseEventsEmitter>(), nullptr);
}

}  // namespace
}  // namespace rollover
