#pragma once

namespace rollover::engine {

// The size in pixels of the screen the game draws to and the pointer moves over. The platform
// owns the current one and installs it with itself, so that cameras and canvases read it
// without knowing the rest of the platform; with none installed it reads as a portrait phone.
struct Screen {
    int width = 1080;
    int height = 1920;

    static const Screen& Current();
};

}  // namespace rollover::engine
