/*
 * Clicks an engine button and records what runs, and in which order. A click has two parts: calls
 * authored on onClick, which name a registered method of a target, and then the listeners
 * subscribed to OnClick. The fixture hooks up one of each, and both write to one shared list.
 */
#include "Engine/UI/Button.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Data/Registration.h"
#include "Engine/Scene/Scene.h"

namespace rollover::engine {
namespace {

// Shared by all tests here, so the fixture empties it before each one.
std::vector<std::string> calls;

// What a level designer binds a click to.
class ClickTarget : public Component {
public:
    void Ping() { calls.emplace_back("authored"); }
    void Fail() { throw std::runtime_error("authored call failed"); }
};

class ButtonTest : public ::testing::Test {
protected:
    ButtonTest() {
        calls.clear();
        Register<ClickTarget>("ButtonTestClickTarget")
            .Method("Ping", &ClickTarget::Ping)
            .Method("Fail", &ClickTarget::Fail);
        button.OnClick.Subscribe([] { calls.emplace_back("listener"); });
        button.onClick.AddCall(target, "Ping");
    }

    // Stays first: the references below point to objects this scene creates.
    Scene scene;
    GameObject& object = scene.CreateObject("Button");
    Button& button = object.AddComponent<Button>();
    ClickTarget& target = scene.CreateObject("Target").AddComponent<ClickTarget>();
};

TEST_F(ButtonTest, AClickRunsTheAuthoredCallsThenTheListeners) {
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(calls, (std::vector<std::string>{"authored", "listener"}));
}

TEST_F(ButtonTest, OnlyAnInteractableButtonOnAnActiveObjectClicks) {
    button.interactable = false;
    EXPECT_FALSE(button.Click());
    button.interactable = true;
    object.SetActive(false);
    EXPECT_FALSE(button.Click());
    // Each switch is turned back on before the next goes off, so every refusal has a single cause.
    object.SetActive(true);
    button.SetEnabled(false);
    EXPECT_FALSE(button.Click());
    EXPECT_TRUE(calls.empty());
}

TEST_F(ButtonTest, FailuresAreLoggedAndEndOnlyTheirPartOfTheClick) {
    std::vector<std::string> errors;
    ScopedLogSink sink([&errors](LogLevel, std::string_view line) { errors.emplace_back(line); });
    // Drops the authored Ping but leaves the fixture's listener subscribed.
    button.onClick.Clear();
    button.onClick.AddCall(target, "Fail");
    button.onClick.AddCall(target, "Ping");
    button.OnClick.Subscribe([] { throw std::runtime_error("listener failed"); });
    button.OnClick.Subscribe([] { calls.emplace_back("after the failing listener"); });

    // Fail is logged and Ping still runs. Then the fixture's listener runs, the second one throws,
    // and the third is never reached.
    EXPECT_TRUE(button.Click());
    // Authored calls are separate operations; the listeners are one.
    EXPECT_EQ(calls, (std::vector<std::string>{"authored", "listener"}));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("authored call failed"), std::string::npos);
    EXPECT_NE(errors[1].find("listener failed"), std::string::npos);
}

}  // namespace
}  // namespace rollover::engine
