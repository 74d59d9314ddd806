/*
 * Falls back to one shared default-constructed Screen when none is installed, and grants the safe
 * area only to a frame whose width and height both equal the current screen's.
 */
#include "Engine/Input/Screen.h"

#include "Engine/Core/CurrentInstance.h"

namespace rollover::engine {

const Screen& Screen::Current() {
    if (const Screen* installed = CurrentInstance<Screen>::Get()) {
        return *installed;
    }
    static const Screen fallback;
    return fallback;
}

ScreenInsets Screen::SafeAreaOf(int frameWidth, int frameHeight) {
    const Screen& screen = Current();
    return screen.width == frameWidth && screen.height == frameHeight ? screen.safeArea
                                                                      : ScreenInsets{};
}

}  // namespace rollover::engine
