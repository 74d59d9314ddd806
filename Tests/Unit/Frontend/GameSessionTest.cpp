/*
 * Runs a GameSession without a window, on content of a few tiny scenes, to check the way from the
 * loading scene to the main scene and what a failure does on each part of it. The tests make a
 * session, call Start and then step it with Frame or RunUntilMainScene; the hooks let them watch
 * or break single parts of a frame. The fixture gathers the logged errors, because an ordinary
 * drawing failure is only logged, a content failure ends the run, and what the front end's own
 * hook throws passes through.
 */
#include "Platform/Shared/GameSession.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/ContentError.h"
#include "Engine/Core/Log.h"
#include "Unit/Prefs/PrefsTestSupport.h"

namespace rollover::frontend {
namespace {

using engine::testing::TemporaryDirectory;
using engine::testing::WriteFile;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr float kFrame = 1.0f / 60.0f;

// Content of three small scenes: the loading scene, which asks for the main scene when it
// starts, the main scene of one marked object, and the developer keys' scene; one string table.
class GameSessionTest : public ::testing::Test {
protected:
    // The folders come first because an output file cannot be opened in a folder that is not
    // there.
    GameSessionTest() {
        std::filesystem::create_directory(content.Path() / "Localization");
        WriteFile(content.Path() / "Localization" / "Menu.csv", "keys,en\nplay,Play\n");
        std::filesystem::create_directory(content.Path() / "Scenes");
        WriteFile(content.Path() / "Scenes" / "Loading.json",
                  R"({"objects": [{"name": "Loading", "components": [{"type": "Loading"}]}]})");
        WriteFile(content.Path() / "Scenes" / "Main.json", R"({"objects": [{"name": "Marker"}]})");
        WriteFile(content.Path() / "Scenes" / "Development.json",
                  R"({"objects": [{"name": "Developer Keys"}]})");
    }

    SessionSetup Setup(bool development = false) const {
        return {.content = content.Path(), .development = development};
    }

    TemporaryDirectory content;
    // Declared before the sink that writes to it: members are destroyed in reverse order, so the
    // list is still there for a line logged while the sink goes away.
    std::vector<std::string> errors;
    engine::ScopedLogSink sink{[this](engine::LogLevel level, std::string_view line) {
        // Lower levels are dropped, so an empty list means that no error was logged, not that
        // nothing was.
        if (level == engine::LogLevel::Error) {
            errors.emplace_back(line);
        }
    }};
};

TEST_F(GameSessionTest, TheLoadingSceneHandsOverToTheMainSceneWithTheDeveloperKeysOnce) {
    int loaded = 0;
    bool keysThere = false;
    GameSession session(Setup(true), {.mainSceneLoaded = [&](engine::Scene& scene) {
                            ++loaded;
                            // Looked up inside the hook, since a check after the run could not
                            // tell whether the keys came before or after the call.
                            keysThere = scene.Find("Developer Keys") != nullptr;
                        }});
    session.Start();
    // Start only brings up the loading scene; the change it asks for needs frames to run.
    EXPECT_FALSE(session.InMainScene());
    session.RunUntilMainScene(kFrame);

    ASSERT_TRUE(session.InMainScene());
    EXPECT_NE(session.scene().Find("Marker"), nullptr);
    EXPECT_TRUE(keysThere) << "the developer keys are there before the hook hears of the scene";
    EXPECT_EQ(session.scene().Find("Loading"), nullptr);
    // Further frames in the main scene must not call the hook again, so the count stays at 1.
    for (int frame = 0; frame < 10; ++frame) {
        ASSERT_TRUE(session.Frame(kFrame));
    }
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(errors.empty());
}

// Drawing (or any of the frame's work) that fails costs that frame only: a window or a page
// shows the next one.
TEST_F(GameSessionTest, AFailureWhileDrawingIsLoggedAndTheNextFrameGoesOn) {
    int draws = 0;
    GameSession session(Setup(), {.draw = [&](engine::Scene&) {
                            // The first draw throws and the second returns. A std::runtime_error
                            // is used because an engine::ContentError from the same hook would end
                            // the run.
                            if (++draws == 1) {
                                throw std::runtime_error("the pen broke");
                            }
                        }});
    session.Start();
    EXPECT_TRUE(session.Frame(kFrame));
    EXPECT_TRUE(session.Frame(kFrame));

    EXPECT_EQ(draws, 2);
    // The failed frame counts as well: two calls, two frames.
    EXPECT_EQ(session.loop().frames(), 2u);
    EXPECT_THAT(errors, ElementsAre(HasSubstr("drawing the frame failed: the pen broke")));
    EXPECT_FALSE(session.ContentFailure());
}

// What the front end does between the step and the scene change is its own: its failures
// reach it, not the log.
TEST_F(GameSessionTest, WhatTheFrontEndThrowsAfterTheStepReachesIt) {
    // Has no base class, so a handler for std::exception would not catch it, and EXPECT_THROW can
    // only be met by the hook's own throw.
    struct Stop {};
    GameSession session(Setup(), {.afterStep = [](engine::Scene&) { throw Stop{}; }});
    session.Start();
    EXPECT_THROW(session.Frame(kFrame), Stop);
    EXPECT_TRUE(errors.empty());
}

TEST_F(GameSessionTest, ContentThatDoesNotLoadEndsTheRunWithItsLocatedError) {
    // An empty function leaves that part of the frame alone, so each case breaks a single one.
    struct Case {
        const char* name;
        std::function<void(GameSession&)> afterStep;
        std::function<void()> draw;
        const char* said;
    };
    const std::vector<Case> cases{
        {"a scene asked for that is not there",
         [](GameSession& session) { session.sceneLoader().LoadSceneAsync("Nowhere"); },
         {},
         "Scenes/Nowhere.json"},
        {"fonts missing when drawing",
         {},
         [] { throw engine::ContentError("no fonts"); },
         "no fonts"},
    };
    for (const Case& broken : cases) {
        SCOPED_TRACE(broken.name);
        // The hooks are moved into the session's constructor and so exist before the session does.
        // They hold this variable by reference and read it when called, so it must be set before
        // the first Frame.
        GameSession* running = nullptr;
        int draws = 0;
        SessionHooks hooks{.draw = [&](engine::Scene&) {
            ++draws;
            if (broken.draw) {
                broken.draw();
            }
        }};
        if (broken.afterStep) {
            hooks.afterStep = [&](engine::Scene&) { broken.afterStep(*running); };
        }
        GameSession session(Setup(), std::move(hooks));
        running = &session;
        session.Start();

        // The failure ends the very frame it happens in, also when the missing scene was asked for
        // after that frame's step.
        EXPECT_FALSE(session.Frame(kFrame));
        ASSERT_TRUE(session.ContentFailure());
        EXPECT_THAT(*session.ContentFailure(), HasSubstr(broken.said));
        // Kept instead of a fixed number, as the cases may have drawn differently often by now;
        // what counts is that the next call draws no more.
        const int drawsAtTheEnd = draws;
        EXPECT_FALSE(session.Frame(kFrame)) << "the run has ended";
        EXPECT_EQ(session.loop().frames(), 1u) << "no frame runs after it";
        EXPECT_EQ(draws, drawsAtTheEnd);
    }
}

TEST_F(GameSessionTest, AMainSceneThatDoesNotLoadIsSaidOnTheWayToIt) {
    // Still valid JSON, but the name is a number, so it is the scene's reading that fails and not
    // the parser.
    WriteFile(content.Path() / "Scenes" / "Main.json", R"({"objects": [{"name": 3}]})");
    GameSession session(Setup());
    session.Start();
    try {
        // Throws the content error to its caller, where Frame would return false and keep the text
        // in ContentFailure.
        session.RunUntilMainScene(kFrame);
        ADD_FAILURE() << "the main scene came";
    } catch (const engine::ContentError& failure) {
        EXPECT_THAT(failure.what(), HasSubstr("Main.json"));
    }
    EXPECT_FALSE(session.InMainScene());
    // The scene is replaced only once the new one has loaded, so a failed load leaves the old one
    // running.
    EXPECT_EQ(session.scene().name(), "Loading") << "the loading scene stays";
}

}  // namespace
}  // namespace rollover::frontend
