#include "Engine/Scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Data/ComponentRegistry.h"
#include "Engine/Scene/Service.h"

namespace rollover::engine {
namespace {

std::vector<std::string>* gLog = nullptr;

// Records every hook it receives, prefixed with its label.
class Probe : public Component {
public:
    std::string label = "probe";
    bool failInStart = false;
    Ref<GameObject> target;

protected:
    void Awake() override { Record("awake"); }
    void Start() override {
        Record("start");
        if (failInStart) {
            throw std::runtime_error("broken start");
        }
    }
    void Update(float) override { Record("update"); }
    void OnDestroy() override { Record("destroy"); }

private:
    void Record(const char* hook) {
        if (gLog) {
            gLog->push_back(label + ":" + hook);
        }
    }
};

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

    Probe& AddProbe(GameObject& object, std::string label) {
        Probe& probe = object.AddComponent<Probe>();
        probe.label = std::move(label);
        return probe;
    }

    std::vector<std::string> log;
    std::vector<std::string> errors;
    ScopedLogSink sink{[this](LogLevel level, std::string_view line) {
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
    EXPECT_EQ(log, (std::vector<std::string>{"probe:awake", "probe:start", "probe:update",
                                             "probe:update"}));
}

TEST_F(SceneTest, DestructionWaitsForTheEndOfTheFrame) {
    GameObject& doomed = scene.CreateObject("Doomed");
    AddProbe(doomed, "doomed");
    GameObject& killer = scene.CreateObject("Killer");
    Probe& probe = AddProbe(killer, "killer");
    scene.RunFrame(0.1f);
    log.clear();

    const Ref<GameObject> watched(doomed);
    scene.Destroy(doomed);
    EXPECT_FALSE(watched.IsDestroyed()) << "still there until the frame ends";
    EXPECT_EQ(scene.Find("Doomed"), nullptr) << "but no longer found";
    scene.RunFrame(0.1f);
    EXPECT_TRUE(watched.IsDestroyed());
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
    EXPECT_EQ(log, (std::vector<std::string>{"child:awake"}));
    scene.RunFrame(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"child:awake", "child:start", "child:update"}));
    parent.SetActive(false);
    scene.RunFrame(0.1f);
    EXPECT_EQ(log.size(), 3u) << "no frame hooks while inactive";
}

TEST_F(SceneTest, AFailingHookIsLoggedAndEndsOnlyThatHook) {
    GameObject& object = scene.CreateObject("Broken");
    Probe& broken = AddProbe(object, "broken");
    broken.failInStart = true;
    AddProbe(scene.CreateObject("Fine"), "fine");
    scene.RunFrame(0.1f);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken start"), std::string::npos);
    EXPECT_NE(errors[0].find("Probe.Start"), std::string::npos);
    // Both woke before their labels were set; after the failed start both still get frames.
    EXPECT_EQ(log, (std::vector<std::string>{"probe:awake", "probe:awake", "broken:start",
                                             "fine:start", "broken:update", "fine:update"}));
}

TEST_F(SceneTest, CloneWakesAtOnceButStartsOnlyWithTheNextFrame) {
    GameObject& original = scene.CreateObject("Template");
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
    EXPECT_EQ(leaf.GetComponentInParent<Probe>(), &onLeaf);
    EXPECT_EQ(root.GetComponentsInChildren<Probe>(), (std::vector<Probe*>{&onMiddle, &onLeaf}));
    middle.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(true), &onMiddle);
}

class NamedService : public Component, public Service<NamedService> {
public:
    static constexpr std::string_view kServiceName = "Named Service";
};

TEST_F(SceneTest, ServiceLookupCachesAndFindsAgainAfterDestruction) {
    GameObject& first = scene.CreateObject("Named Service");
    NamedService& service = first.AddComponent<NamedService>();
    EXPECT_EQ(&NamedService::Get(), &service);
    scene.Destroy(first);
    scene.RunFrame(0.1f);
    EXPECT_EQ(NamedService::TryGet(), nullptr);
    EXPECT_THROW(NamedService::Get(), std::runtime_error);
    NamedService& replacement = scene.CreateObject("Named Service").AddComponent<NamedService>();
    EXPECT_EQ(&NamedService::Get(), &replacement);
}

}  // namespace
}  // namespace rollover::engine
