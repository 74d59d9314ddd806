#pragma once

namespace rollover::engine {

// How far in from each edge of the screen, in pixels, content keeps clear of what covers the
// screen there: a notch, rounded corners, a home bar.
struct ScreenInsets {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    friend bool operator==(const ScreenInsets&, const ScreenInsets&) = default;
};

// The size in pixels of the screen the game draws to and the pointer moves over. The platform
// owns the current one and installs it with itself, so that cameras and canvases read it
// without knowing the rest of the platform; with none installed it reads as a portrait phone.
struct Screen {
    int width = 1080;
    int height = 1920;
    ScreenInsets safeArea;
    // How much larger than authored the player wants the labels (1 as authored).
    float textScale = 1.0f;

    static const Screen& Current();
    // The current screen's safe area for a frame of this size: none for a picture of another
    // size, which no notch covers.
    static ScreenInsets SafeAreaOf(int frameWidth, int frameHeight);
};

}  // namespace rollover::engine
