#include "Engine/UI/UIEventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Input/Input.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/PointerUpHandler.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/TextLabel.h"
#include "Engine/UI/Toggle.h"

namespace rollover::engine {
namespace {

struct ReleaseCounter : Component, PointerUpHandler {
    int releases = 0;
    void OnPointerUp() override { ++releases; }
};

// Widgets on a screen-space root, stepped frame by frame like the frame loop does.
class UIEventSystemTest : public ::testing::Test {
protected:
    UIEventSystemTest() { scene.MakeCurrent(); }

    template <class Widget>
    Widget& Add(const std::string& name, Float2 center, Float2 size, Transform* parent = nullptr) {
        GameObject& object = scene.CreateObject(name, parent ? parent : &root.transform());
        object.transform().SetPosition({center.x, center.y, 0.0f});
        object.AddComponent<RectTransform>().size = size;
        return object.AddComponent<Widget>();
    }

    Button& AddButton(const std::string& name, Float2 center, Transform* parent = nullptr) {
        Button& button = Add<Button>(name, center, {100.0f, 100.0f}, parent);
        button.OnClick.Subscribe([this, name] { clicks.push_back(name); });
        return button;
    }

    template <class Feed>
    void Frame(Feed feed) {
        feed(input);
        events.Process(scene, input);
        input.EndFrame();
    }
    void Tap(Float2 down, Float2 up) {
        Frame([&](Input& in) { in.PointerDown(down); });
        Frame([&](Input& in) { in.PointerUp(up); });
    }

    Scene scene{"UI"};
    GameObject& root = scene.CreateObject("Canvas");
    Input input;
    UIEventSystem events;
    std::vector<std::string> clicks;
};

TEST_F(UIEventSystemTest, APressAndReleaseOverTheSameButtonClicksIt) {
    AddButton("a", {100.0f, 100.0f});
    AddButton("b", {300.0f, 100.0f});
    Tap({100.0f, 100.0f}, {120.0f, 90.0f});  // moved, but still on it
    EXPECT_EQ(clicks, (std::vector<std::string>{"a"}));
    Tap({100.0f, 100.0f}, {300.0f, 100.0f});  // released over another button
    Tap({500.0f, 100.0f}, {100.0f, 100.0f});  // pressed beside every button
    EXPECT_EQ(clicks, (std::vector<std::string>{"a"}));
    // Press and release between two frames still click.
    Frame([](Input& in) {
        in.PointerDown({300.0f, 100.0f});
        in.PointerUp({300.0f, 100.0f});
    });
    EXPECT_EQ(clicks, (std::vector<std::string>{"a", "b"}));
}

// The widget drawn last takes the pointer: a later sibling over an earlier one, a child over
// its parent; inactive objects are not there at all.
TEST_F(UIEventSystemTest, TheTopmostWidgetTakesThePress) {
    Button& parent = AddButton("parent", {100.0f, 100.0f});
    AddButton("child", {120.0f, 100.0f}, &parent.transform());
    Button& later = AddButton("later", {140.0f, 100.0f});
    Tap({130.0f, 100.0f}, {130.0f, 100.0f});
    Tap({60.0f, 100.0f}, {60.0f, 100.0f});
    later.gameObject().SetActive(false);
    Tap({130.0f, 100.0f}, {130.0f, 100.0f});
    EXPECT_EQ(clicks, (std::vector<std::string>{"later", "parent", "child"}));
}

// Drawing order, not the order widgets were made or woke in: a widget moved behind its sibling
// is drawn after it, a later root over every earlier one however deep.
TEST_F(UIEventSystemTest, TheTopmostFollowsTheDrawingOrderNotTheOrderOfMaking) {
    Button& moved = AddButton("moved", {100.0f, 100.0f});
    AddButton("sibling", {100.0f, 100.0f});
    moved.transform().SetParent(nullptr, true);
    moved.transform().SetParent(&root.transform(), true);
    Tap({100.0f, 100.0f}, {100.0f, 100.0f});

    Button& deep =
        AddButton("deep", {300.0f, 100.0f}, &AddButton("holder", {600.0f, 600.0f}).transform());
    GameObject& laterRoot = scene.CreateObject("Later Canvas");
    AddButton("on later root", {300.0f, 100.0f}, &laterRoot.transform());
    Tap({300.0f, 100.0f}, {300.0f, 100.0f});
    laterRoot.SetActive(false);
    Tap({300.0f, 100.0f}, {300.0f, 100.0f});
    deep.gameObject().SetActive(false);
    Tap({300.0f, 100.0f}, {300.0f, 100.0f});
    EXPECT_EQ(clicks, (std::vector<std::string>{"moved", "on later root", "deep"}));
}

// Only the processed scene's widgets are there, and a destroyed one is gone with its frame.
TEST_F(UIEventSystemTest, WidgetsOfOtherScenesAndDestroyedOnesAreNotThere) {
    Scene other{"Other"};
    GameObject& elsewhere = other.CreateObject("Elsewhere");
    elsewhere.transform().SetPosition({100.0f, 100.0f, 0.0f});
    elsewhere.AddComponent<RectTransform>().size = {100.0f, 100.0f};
    elsewhere.AddComponent<Button>();
    EXPECT_EQ(UIEventSystem::WidgetAt(scene, {100.0f, 100.0f}), nullptr);
    EXPECT_NE(UIEventSystem::WidgetAt(other, {100.0f, 100.0f}), nullptr);

    AddButton("below", {100.0f, 100.0f});
    Button& doomed = AddButton("doomed", {100.0f, 100.0f});
    scene.Destroy(doomed.gameObject());
    Tap({100.0f, 100.0f}, {100.0f, 100.0f});
    scene.RunFrame(0.0f);  // now it is freed
    Tap({100.0f, 100.0f}, {100.0f, 100.0f});
    EXPECT_EQ(clicks, (std::vector<std::string>{"below", "below"}));
}

// A widget that does not take clicks still keeps the pointer from what lies behind it.
TEST_F(UIEventSystemTest, AWidgetUnderThePointerTakesItEvenWhenNotInteractable) {
    AddButton("below", {100.0f, 100.0f});
    Button& covering = AddButton("covering", {100.0f, 100.0f});
    covering.interactable = false;
    Frame([](Input& in) { in.PointerDown({100.0f, 100.0f}); });
    EXPECT_TRUE(events.PointerOverWidget());
    Frame([](Input& in) { in.PointerUp({100.0f, 100.0f}); });
    EXPECT_TRUE(clicks.empty());

    Frame([](Input& in) { in.PointerMove({100.0f, 100.0f}); });  // hovering is not using it
    EXPECT_FALSE(events.PointerOverWidget());
    Frame([](Input& in) { in.PointerDown({400.0f, 100.0f}); });
    EXPECT_FALSE(events.PointerOverWidget());
}

// What is faded out cannot be pressed, and the press goes to what lies behind: a widget below,
// or (over nothing) the 3D scene.
TEST_F(UIEventSystemTest, AWidgetDrawnAtAlphaZeroLetsThePointerThrough) {
    AddButton("below", {100.0f, 100.0f});
    Button& faded = AddButton("faded", {100.0f, 100.0f});
    Image& image = faded.gameObject().AddComponent<Image>();
    image.SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    Button& alone = AddButton("alone", {400.0f, 100.0f});
    alone.gameObject().AddComponent<Image>().SetColor({1.0f, 1.0f, 1.0f, 0.0f});

    Tap({100.0f, 100.0f}, {100.0f, 100.0f});
    Frame([](Input& in) { in.PointerDown({400.0f, 100.0f}); });
    EXPECT_FALSE(events.PointerOverWidget());
    Frame([](Input& in) { in.PointerUp({400.0f, 100.0f}); });

    // A label that shows keeps the widget there although its image is faded out; a switched-off
    // image counts as not drawn.
    TextLabel& label = faded.gameObject().AddComponent<TextLabel>();
    label.SetColor({0.0f, 0.0f, 0.0f, 0.5f});
    Tap({100.0f, 100.0f}, {100.0f, 100.0f});
    label.SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    image.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    image.SetEnabled(false);
    Tap({100.0f, 100.0f}, {100.0f, 100.0f});
    EXPECT_EQ(clicks, (std::vector<std::string>{"below", "faded", "below"}));
}

TEST_F(UIEventSystemTest, ASliderFollowsThePointerWhileHeldAndHearsTheRelease) {
    Slider& slider = Add<Slider>("volume", {200.0f, 100.0f}, {200.0f, 20.0f});
    slider.minValue = 0.0f;
    slider.maxValue = 10.0f;
    slider.SetValueWithoutNotify(10.0f);
    ReleaseCounter& binder = slider.gameObject().AddComponent<ReleaseCounter>();
    std::vector<float> values;
    slider.OnValueChanged.Subscribe([&](float v) { values.push_back(v); });

    Frame([](Input& in) { in.PointerDown({150.0f, 100.0f}); });
    // A held pointer drags the slider also off its rectangle, clamped to its ends.
    EXPECT_TRUE(events.PointerOverWidget());
    Frame([](Input& in) { in.PointerMove({250.0f, 400.0f}); });
    EXPECT_TRUE(events.PointerOverWidget());
    Frame([](Input& in) { in.PointerMove({900.0f, 400.0f}); });
    Frame([](Input& in) { in.PointerMove({900.0f, 100.0f}); });  // same value: no event
    EXPECT_EQ(binder.releases, 0);
    Frame([](Input& in) { in.PointerUp({0.0f, 0.0f}); });
    EXPECT_EQ(values, (std::vector<float>{2.5f, 7.5f, 10.0f}));
    EXPECT_EQ(binder.releases, 1);
    EXPECT_FLOAT_EQ(slider.value(), 10.0f);

    slider.SetValue(-3.0f);
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
}

TEST_F(UIEventSystemTest, AToggleFlipsOnAClickAndTellsOnlyRealChanges) {
    Toggle& toggle = Add<Toggle>("dialogues", {100.0f, 100.0f}, {50.0f, 50.0f});
    std::vector<bool> states;
    toggle.OnValueChanged.Subscribe([&](bool on) { states.push_back(on); });
    Tap({100.0f, 100.0f}, {100.0f, 100.0f});
    Tap({100.0f, 100.0f}, {400.0f, 100.0f});  // released elsewhere
    toggle.SetIsOn(false);
    toggle.SetIsOn(true);
    EXPECT_EQ(states, (std::vector<bool>{false, true}));
    toggle.interactable = false;
    Tap({100.0f, 100.0f}, {100.0f, 100.0f});
    EXPECT_TRUE(toggle.isOn());
}

}  // namespace
}  // namespace rollover::engine
