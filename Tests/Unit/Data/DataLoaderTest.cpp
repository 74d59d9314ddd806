/*
 * Loads valid files and follows their objects through field values, references, the order of Awake
 * and Start, authored events, cloning and templates. Tests built on LoadRoundTrip walk from the
 * returned roots to named objects with Child and compare them with values held in the fixture
 * file, so test and file must change together. A log sink gathers error lines, while the static
 * call log gathers component calls and is cleared again after loading where only later calls
 * matter.
 */
#include "Engine/Data/DataLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Scene/Scene.h"
#include "Unit/Data/DataTestTypes.h"

namespace rollover::engine::datatest {
namespace {

// Looks through the direct children alone and takes the first with the name. The active flag plays
// no part, so the inactive "Hand" is found as well.
GameObject& Child(GameObject& parent, const std::string& name) {
    for (Transform* child : parent.transform().children()) {
        if (child->gameObject().name() == name) {
            return child->gameObject();
        }
    }
    // Throwing fails the test at the missing object and lets callers use the result without a null
    // check.
    throw std::runtime_error("no child " + name);
}

class DataLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        CallLog().clear();
    }

    std::vector<GameObject*> LoadRoundTrip() {
        return loader.LoadScene(scene, FixturesDir() + "/RoundTrip.json");
    }

    // Declared before the sink that writes to it, so it is destroyed after the sink. The scene
    // goes before both, and errors logged during its destruction still have somewhere to go.
    std::vector<std::string> errors;
    ScopedLogSink sink{[this](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) {
            // Copied into a string, because the text behind the view need not outlive the call.
            errors.emplace_back(line);
        }
    }};
    Scene scene;
    DataLoader loader{LoadOptions{FixturesDir(), nullptr}};
};

TEST_F(DataLoaderTest, RoundTripReadsEveryFieldKind) {
    const auto roots = LoadRoundTrip();
    ASSERT_EQ(roots.size(), 2u);
    GameObject& world = *roots[0];
    GameObject& rig = Child(world, "Rig");
    GameObject& hand = Child(rig, "Hand");
    GameObject& lamp = Child(world, "Lamp");
    EXPECT_EQ(roots[1]->name(), "Ünïcode ✓");
    EXPECT_FALSE(roots[1]->activeSelf());

    // Object keys: pose, active flags, component enabled flags.
    EXPECT_EQ(rig.transform().localPosition(), (Float3{1, 2, 3}));
    EXPECT_TRUE(ApproxEqual(rig.transform().localRotation(), Rotation::Euler(0, 90, 0)));
    EXPECT_EQ(rig.transform().localScale(), (Float3{2, 2, 2}));
    EXPECT_EQ(world.transform().localScale(), (Float3{1, 1, 1}));
    EXPECT_FALSE(hand.activeSelf());
    EXPECT_FALSE(hand.GetComponent<TestReceiver>()->enabled());
    EXPECT_TRUE(lamp.GetComponent<TestReceiver>()->enabled());

    // The values expected of this sample differ from TestSample's defaults, so a field that was
    // not read cannot pass unnoticed.
    const TestSample& sample = *rig.GetComponent<TestSample>();
    EXPECT_TRUE(sample.flag);
    EXPECT_EQ(sample.count, -42);
    EXPECT_EQ(sample.speed, 2.5f);
    EXPECT_EQ(sample.label, "rig sample");
    EXPECT_EQ(sample.mood, Mood::ANGRY);
    // The enum counts from 0, so SLEEPY is 2.
    EXPECT_EQ(sample.otherMood, Mood::SLEEPY);  // by number
    EXPECT_EQ(sample.offset, (Float2{0.5f, -0.5f}));
    EXPECT_EQ(sample.direction, (Float3{1, 0, 0}));
    EXPECT_EQ(sample.cell, (Int3{3, -3, 1}));
    EXPECT_EQ(sample.turn, Rotation::Euler(0, 0, 180));
    // 128 / 255 is about 0.502 and has no exact float, hence the tolerance. The fractions of shade
    // are exact in binary and are compared directly.
    EXPECT_TRUE(ApproxEqual(sample.tint, Rgba{1.0f, 128 / 255.0f, 0.0f, 128 / 255.0f}));
    EXPECT_EQ(sample.shade, (Rgba{0.25f, 0.5f, 0.75f, 1.0f}));
    // The default is {1, 2}, so this also shows that a list in the file replaces it; appending
    // would give five numbers.
    EXPECT_EQ(sample.numbers, (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(sample.moods, (std::vector<Mood>{Mood::SLEEPY, Mood::CALM}));
    EXPECT_EQ(sample.notes.path, "Content/Notes.txt");
    EXPECT_TRUE(
        std::filesystem::equivalent(sample.notes.resolved, FixturesDir() + "/Content/Notes.txt"));
    EXPECT_EQ(sample.Volume(), 0.25f);

    // References by path and by id, to objects and to components.
    EXPECT_EQ(sample.buddy.Get(), &hand);
    EXPECT_EQ(sample.outside.Get(), &lamp);
    EXPECT_EQ(sample.receiver.Get(), hand.GetComponent<TestReceiver>());
    EXPECT_EQ(sample.outsideReceiver.Get(), lamp.GetComponent<TestReceiver>());
    ASSERT_EQ(sample.group.size(), 3u);
    EXPECT_EQ(sample.group[0].Get(), &hand);
    EXPECT_EQ(sample.group[1].Get(), &lamp);
    // An empty reference keeps its place in the list, so the size stays 3.
    EXPECT_EQ(sample.group[2].Get(), nullptr);

    // Fields left out keep the constructor's defaults.
    const TestSample& glow = *sample.spark->gameObject().GetComponentInChildren<TestSample>(true);
    EXPECT_EQ(glow.count, 7);
    EXPECT_EQ(glow.numbers, (std::vector<int>{1, 2}));
    EXPECT_EQ(glow.tint, Rgba::White());
}

// The order is references, setters, Awake, and Start in the next frame. SetVolume and Awake both
// note the buddy's name, and a "-" would mean that one of them ran before the reference was set.
TEST_F(DataLoaderTest, AwakeSeesEveryFieldAndSettersSeeReferences) {
    const auto roots = LoadRoundTrip();
    const TestSample& sample = *Child(*roots[0], "Rig").GetComponent<TestSample>();
    EXPECT_TRUE(sample.awoke);
    EXPECT_EQ(sample.buddyAtAwake, "Hand");
    // A value of -1 would mean that Awake had not run, and 1 that it ran before the setter.
    EXPECT_EQ(sample.volumeAtAwake, 0.25f);
    EXPECT_EQ(sample.buddyAtSetter, "Hand");
    EXPECT_FALSE(sample.HasStarted());
    scene.RunFrame(0.1f);
    EXPECT_TRUE(sample.HasStarted());
}

TEST_F(DataLoaderTest, AuthoredEventsCallInOrderEachInsideTheBoundary) {
    const auto roots = LoadRoundTrip();
    const TestSample& sample = *Child(*roots[0], "Rig").GetComponent<TestSample>();
    CallLog().clear();
    sample.onPing.Invoke();
    // The second call throws after logging itself, and the four after it still run. "Hand" is
    // inactive and its receiver disabled, yet its calls arrive.
    EXPECT_EQ(CallLog(),
              (std::vector<std::string>{"hand:Ping()", "lamp:Fail()", "lamp:Count(3)",
                                        "hand:Say(hi)", "lamp:Toggle(true)", "rig sample:Bump()"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("TestReceiver.Fail on \"Lamp\" failed: receiver failed on purpose"),
              std::string::npos)
        << errors[0];

    // A call without an argument to a method of the event's type receives the raised value;
    // one with its own argument (an int given to a float method) keeps it.
    CallLog().clear();
    sample.onValue.Invoke(0.5f);
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"hand:Volume(0.50)", "lamp:Volume(1.00)"}));
}

TEST_F(DataLoaderTest, CloneRemapsInnerReferencesAndKeepsOuterOnes) {
    const auto roots = LoadRoundTrip();
    GameObject& world = *roots[0];
    GameObject& rig = Child(world, "Rig");
    GameObject& lamp = Child(world, "Lamp");
    // Lets the originals start before they are cloned; a copy that took over their state would
    // then wrongly count as started.
    scene.RunFrame(0.1f);
    CallLog().clear();

    GameObject& copy = scene.Clone(rig, &world.transform());
    GameObject& copiedHand = Child(copy, "Hand");
    const TestSample& cloned = *copy.GetComponent<TestSample>();

    EXPECT_EQ(cloned.buddy.Get(), &copiedHand);  // inside the cloned tree: follows the copy
    EXPECT_EQ(cloned.receiver.Get(), copiedHand.GetComponent<TestReceiver>());
    EXPECT_EQ(cloned.outside.Get(), &lamp);  // outside: stays
    EXPECT_EQ(cloned.outsideReceiver.Get(), lamp.GetComponent<TestReceiver>());
    ASSERT_EQ(cloned.group.size(), 3u);
    EXPECT_EQ(cloned.group[0].Get(), &copiedHand);
    EXPECT_EQ(cloned.group[1].Get(), &lamp);
    EXPECT_EQ(cloned.label, "rig sample");
    EXPECT_EQ(cloned.Volume(), 0.25f);
    EXPECT_EQ(cloned.notes.path, "Content/Notes.txt");
    EXPECT_FALSE(copiedHand.activeSelf());

    // Awake at once, start deferred to the next frame.
    EXPECT_TRUE(cloned.awoke);
    // The copied hand has the same name, so this shows that the reference was set before Awake,
    // not which hand it meant.
    EXPECT_EQ(cloned.buddyAtAwake, "Hand");
    EXPECT_FALSE(cloned.HasStarted());
    scene.RunFrame(0.1f);
    EXPECT_TRUE(cloned.HasStarted());

    // Event targets inside the tree follow the copy too; the sample's own call goes to the copy.
    const TestSample& original = *rig.GetComponent<TestSample>();
    ASSERT_EQ(cloned.onPing.size(), 6u);
    EXPECT_EQ(cloned.onPing.calls()[0].target.Get(), copiedHand.GetComponent<TestReceiver>());
    EXPECT_EQ(cloned.onPing.calls()[1].target.Get(), lamp.GetComponent<TestReceiver>());
    EXPECT_EQ(cloned.onPing.calls()[5].target.Get(), &cloned);
    // Remapping the copy must not reach back into the original.
    EXPECT_EQ(original.onPing.calls()[0].target.Get(),
              Child(rig, "Hand").GetComponent<TestReceiver>());
    // Both hands would otherwise log the same tag, and the log could not tell which one was
    // called.
    copiedHand.GetComponent<TestReceiver>()->tag = "copied hand";
    CallLog().clear();
    cloned.onPing.Invoke();
    EXPECT_EQ(CallLog().front(), "copied hand:Ping()");
}

// A template stays out of play through its inactive parent, not through its own flag. A clone
// placed under an active parent is therefore awake at once, without a flag being changed.
TEST_F(DataLoaderTest, TemplatesWaitInactiveUnderTheHolderAndCloneAwake) {
    const auto roots = LoadRoundTrip();
    const TestSample& sample = *Child(*roots[0], "Rig").GetComponent<TestSample>();
    ASSERT_TRUE(sample.spark);
    GameObject& spark = sample.spark->gameObject();
    GameObject* holder = DataLoader::TemplateHolder(scene);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name(), "Templates");
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_EQ(spark.transform().parent(), &holder->transform());
    EXPECT_TRUE(spark.activeSelf());
    EXPECT_FALSE(spark.activeInHierarchy());
    EXPECT_EQ(scene.Find("Spark"), nullptr);
    TestSample& glow = *Child(spark, "Glow").GetComponent<TestSample>();
    EXPECT_FALSE(glow.HasAwoken());
    EXPECT_EQ(glow.buddy.Get(), &spark);  // paths in a template start at its root
    scene.RunFrame(0.1f);
    EXPECT_FALSE(glow.HasStarted());

    // Loading the same file again gives the same tree.
    EXPECT_EQ(&loader.LoadTemplate(scene, FixturesDir() + "/Templates/Spark.json"), &spark);
    // A detour through ".." gives the same tree, so a template is known by its file and not by the
    // spelling of the path.
    EXPECT_EQ(&loader.LoadTemplate(scene, FixturesDir() + "/Templates/../Templates/Spark.json"),
              &spark);

    GameObject& copy = scene.Clone(spark, &roots[0]->transform());
    EXPECT_TRUE(copy.activeInHierarchy());
    const TestSample& copiedGlow = *Child(copy, "Glow").GetComponent<TestSample>();
    EXPECT_TRUE(copiedGlow.HasAwoken());
    EXPECT_FALSE(copiedGlow.HasStarted());
    EXPECT_EQ(copiedGlow.buddy.Get(), &copy);
    // Both trees carry the name, but Find passes over the one that is inactive in the hierarchy.
    EXPECT_EQ(scene.Find("Spark"), &copy);
}

// The reference must lead back to the tree being loaded and not to a second copy. spark refers to
// a TestReceiver, so it resolves to that component on the root.
TEST_F(DataLoaderTest, TemplateReferencingItselfResolvesToItsOwnRoot) {
    GameObject& loop = loader.LoadTemplate(scene, FixturesDir() + "/Templates/Loop.json");
    EXPECT_EQ(loop.GetComponent<TestSample>()->spark.Get(), loop.GetComponent<TestReceiver>());
}

TEST_F(DataLoaderTest, LoadsIntoAScenePreservingWhatWasThere) {
    scene.CreateObject("Before");
    LoadRoundTrip();
    const auto roots = scene.RootObjects();
    // "Before" and the file's two roots make three; the bound leaves open whether the template
    // holder is listed too.
    ASSERT_GE(roots.size(), 3u);
    EXPECT_EQ(roots[0]->name(), "Before");
    EXPECT_EQ(roots[1]->name(), "World");
}

}  // namespace
}  // namespace rollover::engine::datatest
