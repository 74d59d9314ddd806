/*
 * Checks that the current screen follows whichever platform is installed. A ScopedPlatform
 * installs one for its own scope and restores the previous one on leaving; with none installed, a
 * fallback answers.
 */
#include "Engine/Input/Screen.h"

#include <gtest/gtest.h>

#include "Engine/Runtime/Platform.h"

namespace rollover::engine {
namespace {

void ExpectScreen(int width, int height) {
    EXPECT_EQ(Screen::Current().width, width);
    EXPECT_EQ(Screen::Current().height, height);
}

TEST(Screen, IsTheScreenOfTheInstalledPlatformAndNestedPlatformsPutItBack) {
    ScopedPlatform outer;
    outer.platform().SetScreenSize(300, 200);
    ExpectScreen(300, 200);
    {
        ScopedPlatform inner;
        inner.platform().SetScreenSize(640, 480);
        ExpectScreen(640, 480);
    }
    ExpectScreen(300, 200);
}

TEST(Screen, WithoutAnInstalledPlatformIsTheFallbackPlatformsScreen) {
    ExpectScreen(1080, 1920);
    Platform& fallback = Platform::Current();
    fallback.SetScreenSize(800, 600);
    ExpectScreen(800, 600);
    {
        ScopedPlatform installed;
        ExpectScreen(1080, 1920);
    }
    ExpectScreen(800, 600);
    // The fallback keeps its size beyond this test, so the 1080 by 1920 expected at the start is
    // put back for later tests in the process.
    fallback.SetScreenSize(1080, 1920);
}

}  // namespace
}  // namespace rollover::engine
