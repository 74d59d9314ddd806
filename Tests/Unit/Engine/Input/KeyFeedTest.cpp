#include <gtest/gtest.h>

#include "Engine/Input/Input.h"
#include "Engine/Input/KeyFeed.h"

namespace rollover::engine {
namespace {

// What a frame reads, then after it, of keys struck between two frames.
TEST(KeyFeed, AChordStruckBetweenFramesReadsAsHeldInTheFrameAndIsLetGoAfter) {
    Input input;
    KeyFeed keys;
    // Shift+Z pressed and let go, all before the frame.
    keys.Pressed(Key::Shift, input);
    keys.Pressed(Key::Z, input);
    keys.Released(Key::Shift, input);
    keys.Released(Key::Z, input);
    EXPECT_TRUE(input.GetKey(Key::Shift)) << "the frame sees Shift held with the Z";
    EXPECT_TRUE(input.GetKeyDown(Key::Z));
    keys.FrameDone(input);
    input.EndFrame();
    EXPECT_FALSE(input.GetKey(Key::Shift));
    EXPECT_FALSE(input.GetKey(Key::Z));

    // A release with no press since the frame is let go at once.
    keys.Pressed(Key::R, input);
    keys.FrameDone(input);
    input.EndFrame();
    keys.Released(Key::R, input);
    EXPECT_FALSE(input.GetKey(Key::R));

    // Let go and pressed again before the frame: still held after it.
    keys.Pressed(Key::Tab, input);
    keys.Released(Key::Tab, input);
    keys.Pressed(Key::Tab, input);
    keys.FrameDone(input);
    input.EndFrame();
    EXPECT_TRUE(input.GetKey(Key::Tab));
}

}  // namespace
}  // namespace rollover::engine
