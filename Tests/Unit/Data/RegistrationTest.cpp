/*
 * Describes component types to a ComponentRegistry and checks what those descriptions then drive:
 * loading from JSON, calls made by authored events, and cloning. Each test gets a fresh registry
 * with the two widget types, beside the global one in which TestSample and TestReceiver are looked
 * up. The widgets append to a log when called, so that the calls and their order can be compared,
 * while a log sink gathers error lines from calls that fail. A base type has to be registered
 * before the type that names it.
 */
#include "Engine/Data/Registration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Data/DataLoader.h"
#include "Engine/Scene/Scene.h"
#include "Unit/Data/DataTestTypes.h"

namespace rollover::engine::datatest {
namespace {

// An enum whose names are given by hand instead of with the macro.
enum class Shade : std::int32_t { LIGHT = 10, DARK = 20 };
// The unnamed argument only selects the overload for this enum; its value is not read. The list is
// static, so the returned reference stays valid after the call, and its order is the order in
// which the expected text names the values.
const std::vector<EnumName<Shade>>& RolloverEnumNames(Shade) {
    static const std::vector<EnumName<Shade>> names = {{"LIGHT", Shade::LIGHT},
                                                       {"DARK", Shade::DARK}};
    return names;
}

// Its field and method are registered on the base alone, so reaching them through DerivedWidget
// shows that they carry over.
class BaseWidget : public Component {
public:
    int level = 1;
    std::vector<std::string> log;
    void Click() { log.push_back("click"); }
};

// The methods differ in signature on purpose: a string_view argument, a noexcept method taking a
// float, and a const method that returns a value.
class DerivedWidget : public BaseWidget {
public:
    Shade shade = Shade::LIGHT;
    std::string text = "x";
    void Shout(std::string_view what) { log.push_back("shout " + std::string(what)); }
    // The cast drops the decimals, so 9.0f is logged as "set 9" and not "set 9.000000".
    void Set(float v) noexcept { log.push_back("set " + std::to_string(static_cast<int>(v))); }
    int Peek() const { return level; }
};

class Unregistered : public Component {};

class RegistrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        // BaseWidget goes first because Base<BaseWidget>() throws when the base is not yet in the
        // same registry.
        Register<BaseWidget>("BaseWidget", registry)
            .Field("level", &BaseWidget::level)
            .Method("Click", &BaseWidget::Click);
        Register<DerivedWidget>("DerivedWidget", registry)
            .Base<BaseWidget>()
            .Field("shade", &DerivedWidget::shade)
            .Field("text", &DerivedWidget::text)
            .Method("Shout", &DerivedWidget::Shout)
            .Method("Set", &DerivedWidget::Set)
            .Method("Peek", &DerivedWidget::Peek);
    }

    std::vector<std::string> errors;
    // The sink writes into errors, so errors is declared before it and outlives it. The registry
    // and the scene come after and are destroyed first, while the sink still stands.
    ScopedLogSink sink{[this](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) {
            errors.emplace_back(line);
        }
    }};
    ComponentRegistry registry;
    Scene scene;
};

TEST_F(RegistrationTest, DescribesFieldsWithWhatTheFileMustGive) {
    const ComponentType* sample = ComponentRegistry::Global().Find("TestSample");
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->FindField("count")->expected, "an integer");
    EXPECT_EQ(sample->FindField("mood")->expected,
              "one of \"CALM\", \"ANGRY\", \"SLEEPY\" (or its number)");
    EXPECT_EQ(sample->FindField("moods")->expected,
              "an array of one of \"CALM\", \"ANGRY\", \"SLEEPY\" (or its number)");
    EXPECT_EQ(sample->FindField("turn")->expected, "Euler angles in degrees [x, y, z]");
    EXPECT_EQ(sample->FindField("volume")->expected, "a number");
    EXPECT_EQ(registry.Find("DerivedWidget")->FindField("shade")->expected,
              "one of \"LIGHT\", \"DARK\" (or its number)");
    EXPECT_EQ(sample->FindMethod("Bump")->argument, ArgumentKind::None);
    const ComponentType* receiver = ComponentRegistry::Global().Find("TestReceiver");
    EXPECT_EQ(receiver->FindMethod("Count")->argument, ArgumentKind::Int);
    EXPECT_EQ(receiver->FindMethod("Say")->argument, ArgumentKind::String);
    EXPECT_EQ(receiver->FindMethod("Toggle")->argument, ArgumentKind::Bool);
    EXPECT_EQ(receiver->FindMethod("Volume")->argument, ArgumentKind::Float);
}

TEST_F(RegistrationTest, BaseFieldsAndMethodsCarryOverAndLoadFromAnotherRegistry) {
    // The shade is given as the number 20, which is DARK; level belongs to the base type.
    const std::string text =
        "{\"objects\": [{\"name\": \"W\", \"components\": [{\"type\": \"DerivedWidget\",\n"
        "  \"level\": 3, \"shade\": 20, \"text\": \"hi\"}]}]}";
    // The options point the loader at the fixture's registry instead of the global one.
    DataLoader loader(LoadOptions{{}, &registry});
    const auto roots = loader.LoadSceneText(scene, text, "w.json");
    const DerivedWidget& widget = *roots[0]->GetComponent<DerivedWidget>();
    EXPECT_EQ(widget.level, 3);
    EXPECT_EQ(widget.shade, Shade::DARK);
    EXPECT_EQ(widget.text, "hi");
    // The global registry does not know these types.
    EXPECT_THROW(DataLoader().LoadSceneText(scene, text, "w.json"), DataError);
}

TEST_F(RegistrationTest, CallsFromCodeResolveThroughTheRegistry) {
    GameObject& object = scene.CreateObject("W");
    DerivedWidget& widget = object.AddComponent<DerivedWidget>();
    AuthoredEvent<float> event;
    event.AddCall(widget, "Click", {}, registry);  // a base method
    event.AddCall(widget, "Shout", std::string("loud"), registry);
    event.AddCall(widget, "Set", {}, registry);   // receives the raised value
    event.AddCall(widget, "Set", 4, registry);    // an int for a float method
    event.AddCall(widget, "Peek", {}, registry);  // a const method with a result
    // The raised 9 reaches only the Set call that was given no argument of its own; the other Set
    // keeps its 4. Peek logs nothing, so five calls leave four entries.
    event.Invoke(9.0f);
    EXPECT_EQ(widget.log, (std::vector<std::string>{"click", "shout loud", "set 9", "set 4"}));

    // Bad calls are refused when added, not when the event is raised: an unknown name, a string
    // method that neither an argument nor the raised float can serve, and an argument for a method
    // that takes none.
    EXPECT_THROW(event.AddCall(widget, "Nope", {}, registry), std::invalid_argument);
    EXPECT_THROW(event.AddCall(widget, "Shout", {}, registry), std::invalid_argument);
    EXPECT_THROW(event.AddCall(widget, "Click", true, registry), std::invalid_argument);
    Unregistered& stranger = object.AddComponent<Unregistered>();
    EXPECT_THROW(event.AddCall(stranger, "Click", {}, registry), std::invalid_argument);
}

TEST_F(RegistrationTest, ACallToADestroyedTargetFailsAloneInsideTheBoundary) {
    GameObject& first = scene.CreateObject("First");
    GameObject& second = scene.CreateObject("Second");
    DerivedWidget& gone = first.AddComponent<DerivedWidget>();
    DerivedWidget& kept = second.AddComponent<DerivedWidget>();
    AuthoredEvent<> event;
    event.AddCall(gone, "Click", {}, registry);
    event.AddCall(kept, "Click", {}, registry);
    scene.Destroy(first);
    // A frame runs between the request and the event, so the call meets a target that is already
    // gone.
    scene.RunFrame(0.1f);
    event.Invoke();
    // The failed call comes first, so this entry shows that the calls after it still run.
    EXPECT_EQ(kept.log, (std::vector<std::string>{"click"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("its target was destroyed"), std::string::npos) << errors[0];
}

TEST_F(RegistrationTest, RegistrationMistakesAreCaughtAtOnce) {
    ComponentRegistry local;
    // Keeps the builder, so that the later calls add to this same description.
    auto sample = Register<TestSample>("TestSample", local).Field("count", &TestSample::count);
    EXPECT_THROW(sample.Field("count", &TestSample::count), std::logic_error);
    // "type" and "enabled" are refused as field names even on first use; "type" is the key that
    // names the component's type in the JSON.
    EXPECT_THROW(sample.Field("type", &TestSample::label), std::logic_error);
    EXPECT_THROW(sample.Field("enabled", &TestSample::flag), std::logic_error);
    sample.Method("Bump", &TestSample::Bump);
    EXPECT_THROW(sample.Method("Bump", &TestSample::Bump), std::logic_error);
    EXPECT_THROW(Register<TestSample>("Other", local), std::logic_error);  // two names
    EXPECT_THROW(Register<DerivedWidget>("DerivedWidget", local).Base<BaseWidget>(),
                 std::logic_error);  // base not registered there
    // Registering again replaces the description.
    Register<TestSample>("TestSample", local);
    // The field "count" from the first registration is gone, not merged into the new description.
    EXPECT_EQ(local.Find("TestSample")->fields.size(), 0u);
}

TEST_F(RegistrationTest, PropertiesCloneThroughGetterAndSetter) {
    GameObject& object = scene.CreateObject("P");
    TestSample& sample = object.AddComponent<TestSample>();
    sample.SetVolume(0.75f);
    // The object refers to itself, so the clone shows whether references within the cloned object
    // follow it: the copy's buddy has the same name but is another object.
    sample.buddy = &object;
    const TestSample& copy = *scene.Clone(object, nullptr).GetComponent<TestSample>();
    EXPECT_EQ(copy.Volume(), 0.75f);
    EXPECT_EQ(copy.buddy->name(), "P");
    EXPECT_NE(copy.buddy.Get(), &object);
}

}  // namespace
}  // namespace rollover::engine::datatest
