/*
 * Runs a Scene frame by frame and compares the hooks its components receive with an expected list.
 * Probe components append "label:hook" to the fixture's log through a global pointer, while a log
 * sink collects error lines. A typical test builds objects, runs a frame to get the starts out of
 * the way, clears the log, makes one change and runs another frame. The whole log is compared, so
 * a hook that is missing, extra or out of order fails the test. Within a frame the expected order
 * is starts, then updates, then destructions.
 */
#include "Engine/Scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Scene/Service.h"

namespace rollover::engine {
namespace {

// Points at the log of the running test and is null outside SetUp and TearDown. Probe checks it
// before writing, so a hook that ran while the fixture is being destroyed would record nothing.
std::vector<std::string>* gLog = nullptr;

// Records every hook it receives, prefixed with its label.
class Probe : public Component {
public:
    // Stays "probe" until a test or a clone sets it, so an Awake that runs inside AddComponent is
    // logged as "probe:awake".
    std::string label = "probe";
    bool failInStart = false;
    Ref<GameObject> target;
    std::function<void()> onStart;    // runs after recording the start
    std::function<void()> onDestroy;  // runs after recording the destruction

protected:
    void Awake() override { Record("awake"); }
    void Start() override {
        Record("start");
        if (onStart) {
            onStart();
        }
        // Thrown after the start is recorded and onStart has run, so the log still shows the start
        // that failed.
        if (failInStart) {
            throw std::runtime_error("broken start");
        }
    }
    void Update(float) override { Record("update"); }
    void OnDestroy() override {
        Record("destroy");
        if (onDestroy) {
            onDestroy();
        }
    }

private:
    void Record(const char* hook) {
        if (gLog) {
            gLog->push_back(label + ":" + hook);
        }
    }
};

// Gives the registry what Scene::Clone relies on here: a factory and one copy function per field.
// label is copied as it is, while target goes through the CloneMap so that a reference into the
// cloned tree ends up at the copy. The callbacks and failInStart are not listed, so these
// functions do not carry them over to a clone.
void RegisterProbe() {
    ComponentRegistry::Global().Add(ComponentType{
        "Probe",
        typeid(Probe),
        [] { return std::make_unique<Probe>(); },
        {FieldInfo{"label",
                   [](Component& copy, const Component& original, const CloneMap&) {
                       static_cast<Probe&>(copy).label = static_cast<const Probe&>(original).label;
                   }},
         FieldInfo{"target", [](Component& copy, const Component& original, const CloneMap& map) {
                       static_cast<Probe&>(copy).target =
                           map.Map(static_cast<const Probe&>(original).target);
                   }}}});
}

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        gLog = &log;
        RegisterProbe();
    }
    void TearDown() override { gLog = nullptr; }

    // Sets the label after AddComponent has returned. On an active object Awake has already run by
    // then and was logged as "probe:awake"; on an inactive one Awake comes later and shows the
    // given label. Expected logs in the tests below depend on this difference.
    Probe& AddProbe(GameObject& object, std::string label) {
        Probe& probe = object.AddComponent<Probe>();
        probe.label = std::move(label);
        return probe;
    }

    // Members are destroyed in reverse order, so the scene goes first, while the sink and the
    // vectors it writes to still exist. Keep scene last.
    std::vector<std::string> log;
    std::vector<std::string> errors;
    ScopedLogSink sink{[this](LogLevel level, std::string_view line) {
        // Lower levels are dropped, so a test can count errors without being disturbed by other
        // log lines.
        if (level == LogLevel::Error) {
            errors.emplace_back(line);
        }
    }};
    Scene scene;
};

TEST_F(SceneTest, HooksRunAwakeAtOnceStartBeforeFirstFrameThenUpdates) {
    GameObject& object = scene.CreateObject("A");
    Probe& probe = object.AddComponent<Probe>();
    EXPECT_EQ(log, (std::vector<std::string>{"probe:awake"}));
    EXPECT_FALSE(probe.HasStarted());
    scene.RunFrame(0.1f);
    scene.RunFrame(0.1f);
    // The start and the first update fall in the same frame; the second frame adds just an update.
    EXPECT_EQ(log, (std::vector<std::string>{"probe:awake", "probe:start", "probe:update",
                                             "probe:update"}));
}

TEST_F(SceneTest, DestructionWaitsForTheEndOfTheFrame) {
    GameObject& doomed = scene.CreateObject("Doomed");
    AddProbe(doomed, "doomed");
    GameObject& killer = scene.CreateObject("Killer");
    Probe& probe = AddProbe(killer, "killer");
    scene.RunFrame(0.1f);
    // The first frame has run the starts, so what follows in the log comes from the destruction
    // alone.
    log.clear();

    const Ref<GameObject> watched(doomed);
    scene.Destroy(doomed);
    EXPECT_FALSE(watched.IsDestroyed()) << "still there until the frame ends";
    EXPECT_EQ(scene.Find("Doomed"), nullptr) << "but no longer found";
    scene.RunFrame(0.1f);
    EXPECT_TRUE(watched.IsDestroyed());
    // An object waiting for destruction gets no more updates: doomed was created first, yet its
    // only entry is the destroy, after killer's update.
    EXPECT_EQ(log, (std::vector<std::string>{"killer:update", "doomed:destroy"}));
    EXPECT_TRUE(Ref<Probe>(probe));
}

TEST_F(SceneTest, DestroyingAParentTakesItsChildren) {
    GameObject& parent = scene.CreateObject("Parent");
    GameObject& child = scene.CreateObject("Child", &parent.transform());
    AddProbe(child, "child");
    const Ref<GameObject> watched(child);
    scene.Destroy(parent);
    scene.RunFrame(0.1f);
    EXPECT_TRUE(watched.IsDestroyed());
    // The parent has no probe and only the parent was passed to Destroy, so this entry shows that
    // the request reached the child's components.
    EXPECT_EQ(log.back(), "child:destroy");
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(SceneTest, InactiveObjectsNeitherWakeNorStartUntilActive) {
    GameObject& parent = scene.CreateObject("Parent");
    parent.SetActive(false);
    GameObject& child = scene.CreateObject("Child", &parent.transform());
    AddProbe(child, "child");
    scene.RunFrame(0.1f);
    EXPECT_TRUE(log.empty());
    parent.SetActive(true);
    // SetActive wakes the subtree before it returns, without waiting for a frame. The label was
    // set while the child slept, hence "child:awake" and not "probe:awake".
    EXPECT_EQ(log, (std::vector<std::string>{"child:awake"}));
    scene.RunFrame(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"child:awake", "child:start", "child:update"}));
    parent.SetActive(false);
    scene.RunFrame(0.1f);
    EXPECT_EQ(log.size(), 3u) << "no frame hooks while inactive";
}

// Whether an object counts as active follows every change of its own flag, an ancestor's flag
// and its parent; the frame hooks follow it.
TEST_F(SceneTest, ActiveInHierarchyFollowsFlagsAndParents) {
    GameObject& root = scene.CreateObject("Root");
    GameObject& middle = scene.CreateObject("Middle", &root.transform());
    GameObject& leaf = scene.CreateObject("Leaf", &middle.transform());
    GameObject& off = scene.CreateObject("Off");
    off.SetActive(false);
    AddProbe(leaf, "leaf");
    // Gets leaf's start done while everything above it is active, so that a later frame can log
    // nothing but its update.
    scene.RunFrame(0.1f);

    // leafActive is the state expected after the change, given all the changes before it.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool leafActive;
    };
    // The steps build on each other, so their order matters. After the first two both root and
    // middle are off; turning root on leaves leaf inactive because middle is still off, and only
    // turning middle on as well brings it back.
    const Step steps[] = {
        {"grandparent off", [&] { root.SetActive(false); }, false},
        {"parent off too", [&] { middle.SetActive(false); }, false},
        {"grandparent on, parent still off", [&] { root.SetActive(true); }, false},
        {"parent on", [&] { middle.SetActive(true); }, true},
        {"moved under an inactive object", [&] { leaf.transform().SetParent(&off.transform()); },
         false},
        {"that object on", [&] { off.SetActive(true); }, true},
        {"that object off", [&] { off.SetActive(false); }, false},
        {"moved to the top", [&] { leaf.transform().SetParent(nullptr); }, true},
        {"own flag off", [&] { leaf.SetActive(false); }, false},
        {"under an active parent, own flag still off",
         [&] { leaf.transform().SetParent(&middle.transform()); }, false},
        {"own flag on", [&] { leaf.SetActive(true); }, true},
        {"its subtree moved under an inactive object",
         [&] { middle.transform().SetParent(&off.transform()); }, false},
        {"that subtree back", [&] { middle.transform().SetParent(&root.transform()); }, true},
    };
    for (const Step& step : steps) {
        log.clear();
        step.change();
        scene.RunFrame(0.1f);
        EXPECT_EQ(leaf.activeInHierarchy(), step.leafActive) << step.what;
        // Exactly one update or nothing at all: becoming active again must not repeat Awake or
        // Start.
        EXPECT_EQ(log, step.leafActive ? std::vector<std::string>{"leaf:update"}
                                       : std::vector<std::string>{})
            << step.what;
    }
}

TEST_F(SceneTest, AComponentAddedUnderAnInactiveAncestorRunsOnceThatIsActivated) {
    GameObject& root = scene.CreateObject("Root");
    GameObject& middle = scene.CreateObject("Middle", &root.transform());
    root.SetActive(false);
    // leaf and middle both have their own flag on; root alone holds them back. Activating root
    // therefore has to reach two levels down to wake the probe.
    GameObject& leaf = scene.CreateObject("Leaf", &middle.transform());
    AddProbe(leaf, "leaf");
    scene.RunFrame(0.1f);
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_TRUE(log.empty());
    root.SetActive(true);
    scene.RunFrame(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf:awake", "leaf:start", "leaf:update"}));
}

TEST_F(SceneTest, ACloneOfAnInactiveChildStaysInactiveUnderAnActiveParent) {
    GameObject& holder = scene.CreateObject("Holder");
    GameObject& original = scene.CreateObject("Original", &holder.transform());
    GameObject& inner = scene.CreateObject("Inner", &original.transform());
    inner.SetActive(false);
    AddProbe(inner, "inner");
    // original keeps its own flag on and is inactive through holder alone. Its copy goes to the
    // top level, away from holder, and so is active at once, while the copied inner brings its own
    // cleared flag along.
    holder.SetActive(false);
    GameObject& copy = scene.Clone(original, nullptr);
    GameObject& copiedInner = copy.transform().GetChild(0)->gameObject();
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_FALSE(copiedInner.activeInHierarchy());
    scene.RunFrame(0.1f);
    EXPECT_TRUE(log.empty());
    copiedInner.SetActive(true);
    scene.RunFrame(0.1f);
    // These entries come from the copy, since the original inner is still inactive under holder.
    // The label "inner" was copied through the registry before Awake ran.
    EXPECT_EQ(log, (std::vector<std::string>{"inner:awake", "inner:start", "inner:update"}));
}

// Starts go in creation order within a frame: what becomes ready during the starts (made,
// woken or enabled by a Start) starts in that frame if it comes later in that order, and in the
// next frame otherwise.
TEST_F(SceneTest, StartsThatBecomeReadyDuringTheStartsFollowCreationOrder) {
    GameObject& object = scene.CreateObject("Object");
    Probe& before = AddProbe(object, "before");
    Probe& trigger = AddProbe(object, "trigger");
    Probe& after = AddProbe(object, "after");
    // All three woke when they were added, and disabling them before the first frame holds back
    // their starts. The creation order is before, trigger, after, then sleeper, with made to
    // follow during the starts.
    for (Probe* probe : {&before, &trigger, &after}) {
        probe->SetEnabled(false);
    }
    GameObject& sleeper = scene.CreateObject("Sleeper");
    sleeper.SetActive(false);
    AddProbe(sleeper, "sleeper");
    scene.RunFrame(0.1f);
    log.clear();

    trigger.onStart = [&] {
        before.SetEnabled(true);
        after.SetEnabled(true);
        // Off and on again within one Start must still lead to a single start of after.
        after.SetEnabled(false);
        after.SetEnabled(true);
        sleeper.SetActive(true);
        AddProbe(scene.CreateObject("Made"), "made");
    };
    trigger.SetEnabled(true);
    scene.RunFrame(0.1f);
    // Waking is immediate, so both awakes appear in the middle of the starts, in the order of the
    // calls in onStart. The starts of after, sleeper and made then follow in creation order.
    // before is enabled too, but its turn has passed: it gets neither a start nor an update in
    // this frame.
    EXPECT_EQ(
        log, (std::vector<std::string>{
                 "trigger:start", "sleeper:awake", "probe:awake", "after:start", "sleeper:start",
                 "made:start", "trigger:update", "after:update", "sleeper:update", "made:update"}));
    log.clear();
    scene.RunFrame(0.1f);
    // before catches up here, and being the oldest it is also updated first.
    EXPECT_EQ(log, (std::vector<std::string>{"before:start", "before:update", "trigger:update",
                                             "after:update", "sleeper:update", "made:update"}));
}

TEST_F(SceneTest, ADisabledComponentStartsOnlyOnceEnabledAndNotAgain) {
    GameObject& object = scene.CreateObject("Object");
    Probe& probe = AddProbe(object, "probe");
    probe.SetEnabled(false);
    scene.RunFrame(0.1f);
    scene.RunFrame(0.1f);
    EXPECT_FALSE(probe.HasStarted());
    probe.SetEnabled(true);
    scene.RunFrame(0.1f);
    // Switching a started component off and on between frames costs it nothing: the last frame
    // logs an update and no second start. The four frames thus give one start and two updates,
    // from the third and fourth.
    probe.SetEnabled(false);
    probe.SetEnabled(true);
    scene.RunFrame(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"probe:awake", "probe:start", "probe:update",
                                             "probe:update"}));
}

// Frame hooks come from the nearest class that has one; a class with none still starts and is
// destroyed like any other.
class InheritsProbe : public Probe {};

class NoFrameHook : public Component {
protected:
    void Start() override { gLog->push_back("plain:start"); }
    void OnDestroy() override { gLog->push_back("plain:destroy"); }
};

TEST_F(SceneTest, FrameHooksAreInheritedAndAClassWithoutOneStillStartsAndEnds) {
    GameObject& object = scene.CreateObject("Object");
    object.AddComponent<NoFrameHook>();
    // The label is set after Awake has run, which is why the log opens with "probe:awake".
    object.AddComponent<InheritsProbe>().label = "inherits";
    for (int frame = 0; frame < 3; ++frame) {
        scene.RunFrame(0.1f);
    }
    scene.Destroy(object);
    scene.RunFrame(0.1f);
    // Three frames give inherits three updates and plain none, yet plain keeps its place by
    // creation order among the starts and the destructions.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "probe:awake", "plain:start", "inherits:start", "inherits:update",
                       "inherits:update", "inherits:update", "plain:destroy", "inherits:destroy"}));
}

// Destroying a component alone ends it at the end of the frame and leaves its object and the
// object's other components running; a destruction requested in OnDestroy follows in the same
// frame.
TEST_F(SceneTest, DestroyingOneComponentKeepsItsObjectAndChainsFurtherDestruction) {
    GameObject& object = scene.CreateObject("Object");
    Probe& doomed = AddProbe(object, "doomed");
    AddProbe(object, "kept");
    GameObject& other = scene.CreateObject("Other");
    AddProbe(other, "other");
    scene.RunFrame(0.1f);
    log.clear();

    // Runs when the frame's updates are over, so other still gets its update in this frame before
    // it is destroyed.
    doomed.onDestroy = [&] { scene.Destroy(other); };
    const Ref<GameObject> watchedOther(other);
    scene.Destroy(doomed);
    scene.RunFrame(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"kept:update", "other:update", "doomed:destroy",
                                             "other:destroy"}));
    EXPECT_TRUE(watchedOther.IsDestroyed());
    // The object loses doomed but keeps its other probe, and it is the one object left once other
    // is gone.
    EXPECT_EQ(object.components().size(), 1u);
    EXPECT_EQ(scene.ObjectCount(), 1u);
    log.clear();
    scene.RunFrame(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"kept:update"}));
}

TEST_F(SceneTest, DestructionHooksRunInCreationOrderWhateverTheOrderOfTheRequests) {
    GameObject& first = scene.CreateObject("First");
    AddProbe(first, "first");
    GameObject& second = scene.CreateObject("Second");
    AddProbe(second, "second");
    // Created after second's probe although it sits on the first object, so the expected order
    // shows whether destruction goes by component or by object.
    Probe& later = AddProbe(first, "later");
    GameObject& kept = scene.CreateObject("Kept");
    AddProbe(kept, "kept");
    scene.RunFrame(0.1f);
    log.clear();
    // later is requested twice, by itself and again through first, but must be destroyed once. The
    // requests arrive as later, second, first; the hooks run as first, second, later.
    scene.Destroy(later);
    scene.Destroy(second);
    scene.Destroy(first);
    scene.RunFrame(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"kept:update", "first:destroy", "second:destroy",
                                             "later:destroy"}));
    EXPECT_EQ(scene.RootObjects(), (std::vector<GameObject*>{&kept}));
}

// A component added to an object whose destruction is pending keeps the object until that
// component is destroyed too.
TEST_F(SceneTest, AnObjectGoesOnlyOnceItsLastComponentIsDestroyed) {
    GameObject& object = scene.CreateObject("Object");
    AddProbe(object, "old");
    const Ref<GameObject> watched(object);
    scene.Destroy(object);
    // Added after the request, so it is not covered by it: it wakes, starts and updates as usual
    // while old is destroyed at the end of the same frame.
    Probe& added = AddProbe(object, "added");
    scene.RunFrame(0.1f);
    ASSERT_FALSE(watched.IsDestroyed());
    EXPECT_EQ(object.components().size(), 1u);
    // Destroying this last component is enough. The earlier request for the object still stands,
    // so the object goes with it without a second Destroy.
    scene.Destroy(added);
    scene.RunFrame(0.1f);
    EXPECT_TRUE(watched.IsDestroyed());
    EXPECT_EQ(scene.ObjectCount(), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"probe:awake", "probe:awake", "added:start",
                                             "added:update", "old:destroy", "added:destroy"}));
}

TEST_F(SceneTest, AFailingHookIsLoggedAndEndsOnlyThatHook) {
    GameObject& object = scene.CreateObject("Broken");
    Probe& broken = AddProbe(object, "broken");
    broken.failInStart = true;
    AddProbe(scene.CreateObject("Fine"), "fine");
    scene.RunFrame(0.1f);
    // An assertion that stops the test, because the next lines index into errors.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken start"), std::string::npos);
    // The logged line has to name the component type and the hook besides the text of the
    // exception.
    EXPECT_NE(errors[0].find("Probe.Start"), std::string::npos);
    // Both woke before their labels were set; after the failed start both still get frames.
    EXPECT_EQ(log, (std::vector<std::string>{"probe:awake", "probe:awake", "broken:start",
                                             "fine:start", "broken:update", "fine:update"}));
}

TEST_F(SceneTest, CloneWakesAtOnceButStartsOnlyWithTheNextFrame) {
    GameObject& original = scene.CreateObject("Template");
    // Keeps both probes asleep while labels and targets are filled in. They wake when original is
    // activated, and the log is cleared afterwards, so the awakes checked below belong to the
    // clone.
    original.SetActive(false);
    GameObject& inner = scene.CreateObject("Inner", &original.transform());
    GameObject& outside = scene.CreateObject("Outside");
    Probe& probe = AddProbe(original, "template");
    probe.target = &inner;
    Probe& innerProbe = AddProbe(inner, "inner");
    innerProbe.target = &outside;
    original.SetActive(true);
    log.clear();

    GameObject& copy = scene.Clone(original, nullptr);
    // Parent before child, and with the labels already in place: the fields are copied before
    // Awake runs on the clone.
    EXPECT_EQ(log, (std::vector<std::string>{"template:awake", "inner:awake"}));
    Probe* copied = copy.GetComponent<Probe>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->HasStarted());
    ASSERT_EQ(copy.transform().childCount(), 1u);
    GameObject& copiedInner = copy.transform().GetChild(0)->gameObject();
    EXPECT_EQ(copied->target.Get(), &copiedInner) << "reference inside the tree is remapped";
    EXPECT_EQ(copiedInner.GetComponent<Probe>()->target.Get(), &outside)
        << "reference outside the tree stays";
    scene.RunFrame(0.1f);
    EXPECT_TRUE(copied->HasStarted());
}

TEST_F(SceneTest, FindsComponentsOnDescendantsAndAncestors) {
    GameObject& root = scene.CreateObject("Root");
    GameObject& middle = scene.CreateObject("Middle", &root.transform());
    GameObject& leaf = scene.CreateObject("Leaf", &middle.transform());
    Probe& onMiddle = AddProbe(middle, "middle");
    Probe& onLeaf = AddProbe(leaf, "leaf");
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), &onMiddle);
    // The search upwards begins at the object itself, so leaf finds its own probe before the one
    // on middle. root has none, so the search downwards returns the nearest descendant's.
    EXPECT_EQ(leaf.GetComponentInParent<Probe>(), &onLeaf);
    EXPECT_EQ(root.GetComponentsInChildren<Probe>(), (std::vector<Probe*>{&onMiddle, &onLeaf}));
    middle.SetActive(false);
    // Switching middle off hides its own probe and leaf's below it; passing true includes inactive
    // objects again.
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(true), &onMiddle);
}

// Hierarchy order is the order of a depth-first walk from the roots in creation order, and of
// ForEachRoot; neither follows the order objects were made in below the roots.
TEST_F(SceneTest, HierarchyOrderIsTheDepthFirstWalkFromTheRootsInCreationOrder) {
    GameObject& first = scene.CreateObject("First");
    GameObject& moved = scene.CreateObject("Moved", &first.transform());
    GameObject& sibling = scene.CreateObject("Sibling", &first.transform());
    GameObject& nephew = scene.CreateObject("Nephew", &sibling.transform());
    GameObject& second = scene.CreateObject("Second");
    moved.transform().SetParent(&second.transform());  // leaves First for a later root
    GameObject& deep = scene.CreateObject("Deep", &moved.transform());
    GameObject& detached = scene.CreateObject("Detached", &sibling.transform());
    detached.transform().SetParent(nullptr);  // a root, in its place by creation

    // moved was the second object created but comes fifth here, because it now hangs under second,
    // and deep follows it as its child.
    const std::vector<const GameObject*> walk{&first, &sibling, &nephew,  &second,
                                              &moved, &deep,    &detached};
    for (std::size_t i = 0; i < walk.size(); ++i) {
        for (std::size_t j = 0; j < walk.size(); ++j) {
            // Covers all 49 pairs in both directions. With i equal to j the answer must be false,
            // so an object does not come before itself, as a strict ordering for sorting requires.
            EXPECT_EQ(Scene::InHierarchyOrder(*walk[i], *walk[j]), i < j)
                << walk[i]->name() << " before " << walk[j]->name();
        }
    }
    std::vector<GameObject*> roots;
    scene.ForEachRoot([&roots](GameObject& root) { roots.push_back(&root); });
    EXPECT_EQ(roots, (std::vector<GameObject*>{&first, &second, &detached}));
    EXPECT_EQ(scene.RootObjects(), roots);
}

// A component that can be looked up without a scene at hand. Both objects in the test below carry
// kServiceName as their name.
class NamedService : public Component, public Service<NamedService> {
public:
    static constexpr std::string_view kServiceName = "Named Service";
};

TEST_F(SceneTest, ServiceLookupCachesAndFindsAgainAfterDestruction) {
    GameObject& first = scene.CreateObject("Named Service");
    NamedService& service = first.AddComponent<NamedService>();
    // This first lookup succeeds, so a cached result could exist when the object is destroyed; the
    // following checks make sure it is not handed out afterwards.
    EXPECT_EQ(&NamedService::Get(), &service);
    scene.Destroy(first);
    scene.RunFrame(0.1f);
    EXPECT_EQ(NamedService::TryGet(), nullptr);
    // With no service present TryGet answers null while Get throws, so callers of Get need no null
    // check.
    EXPECT_THROW(NamedService::Get(), std::runtime_error);
    NamedService& replacement = scene.CreateObject("Named Service").AddComponent<NamedService>();
    // The failed lookups just before must not stick: a service created later is found.
    EXPECT_EQ(&NamedService::Get(), &replacement);
}

}  // namespace
}  // namespace rollover::engine
