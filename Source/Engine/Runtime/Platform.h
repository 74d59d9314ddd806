#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/CurrentInstance.h"
#include "Engine/Core/Random.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/Screen.h"
#include "Engine/Prefs/PreferenceStore.h"
#include "Engine/UI/UIEventSystem.h"

namespace rollover::engine {

// The services a front end provides to the game for the whole run, across scene loads: the
// preference store, the random source, input (and what the UI made of the pointer), the screen
// and the frame-rate target. Tests install
// their own with ScopedPlatform; without one, an in-memory store and seed 0 are used.
class Platform {
public:
    Platform();
    explicit Platform(std::unique_ptr<PreferenceStore> preferences, std::uint32_t seed = 0);
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    static Platform& Current();

    PreferenceStore& preferences() { return *preferences_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    UIEventSystem& uiEvents() { return uiEvents_; }

    // The screen's size in pixels.
    int screenWidth() const { return screen_.width; }
    int screenHeight() const { return screen_.height; }
    void SetScreenSize(int width, int height) {
        screen_.width = width;
        screen_.height = height;
    }

    // The screen's safe area: how far in from its edges the user interface keeps.
    const ScreenInsets& safeArea() const { return screen_.safeArea; }
    void SetSafeArea(const ScreenInsets& insets) { screen_.safeArea = insets; }

    // How much larger than authored the labels are drawn (the larger-text setting).
    float textScale() const { return screen_.textScale; }
    void SetTextScale(float scale) { screen_.textScale = scale; }

    // Frames per second the front end aims for; -1 means as fast as the display allows.
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

    // Whether the device asks apps for less motion (a browser's prefers-reduced-motion); the
    // front end tells.
    bool prefersReducedMotion() const { return prefersReducedMotion_; }
    void SetPrefersReducedMotion(bool reduced) { prefersReducedMotion_ = reduced; }

    // Whether the device has a vibration motor the game may use (a phone's browser).
    bool canVibrate() const { return canVibrate_; }
    void SetCanVibrate(bool can) { canVibrate_ = can; }

    // Buzzes of the motor, milliseconds on and off in turn; dropped where there is none.
    void Vibrate(std::vector<int> pattern);
    // Words for a screen reader, in the order said; a front end without one never takes them.
    void Announce(std::string text);
    // What was asked since the last take, for the front end to pass on once a frame.
    std::vector<std::vector<int>> TakeVibrations() { return std::exchange(vibrations_, {}); }
    std::vector<std::string> TakeAnnouncements() { return std::exchange(announcements_, {}); }

private:
    friend class ScopedPlatform;

    // Enough for any frame's events; a front end that never takes them keeps no more.
    static constexpr std::size_t kMaxPending = 32;

    std::unique_ptr<PreferenceStore> preferences_;
    Random random_;
    Input input_;
    UIEventSystem uiEvents_;
    Screen screen_;
    int targetFrameRate_ = -1;
    bool prefersReducedMotion_ = false;
    bool canVibrate_ = false;
    std::vector<std::vector<int>> vibrations_;
    std::vector<std::string> announcements_;
};

// Makes a platform current for as long as it lives.
class ScopedPlatform {
public:
    explicit ScopedPlatform(std::unique_ptr<PreferenceStore> preferences = nullptr,
                            std::uint32_t seed = 0);
    ScopedPlatform(const ScopedPlatform&) = delete;
    ScopedPlatform& operator=(const ScopedPlatform&) = delete;

    Platform& platform() { return platform_; }

private:
    Platform platform_;
    ScopedCurrent<Platform> installed_{platform_};
    ScopedCurrent<Screen> installedScreen_{platform_.screen_};
};

}  // namespace rollover::engine
