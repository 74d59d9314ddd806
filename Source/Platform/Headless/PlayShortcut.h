#pragma once

namespace rollover::engine {
class PreferenceStore;
}

namespace rollover::headless {

// The way into play for pictures of play, where nobody presses the screens' buttons.
// Before the main scene: the choices a first start makes (the language, the privacy policy
// accepted), each stored only when nothing is stored under it. Each frame after: from the menu
// into play at the stored cube once its cube is there, as the play button does, and past the
// screens that are not drawn yet (dialogues end as their last option does, the help video is
// left for play).
class PlayShortcut {
public:
    // The locale a first start chooses here.
    static constexpr const char* LOCALE = "en";

    static void StoreFirstStartChoices(engine::PreferenceStore& store);

    // After each frame of the main scene.
    static void Frame();
};

}  // namespace rollover::headless
