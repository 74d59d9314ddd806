#pragma once

#include <string>

#include "Engine/Core/CurrentInstance.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Text/FontLibrary.h"

namespace rollover::desktop {

// What the window shows when the game cannot run: a plain message on a card over the sky,
// drawn with the program's own font and no content at all, since the content is what failed.
// Make it, use it and destroy it while the window's context is current.
class FailureScreen {
public:
    // `problem` is the located error, shown under the message.
    explicit FailureScreen(const std::string& problem);
    FailureScreen(const FailureScreen&) = delete;
    FailureScreen& operator=(const FailureScreen&) = delete;

    // What the card says above the problem.
    static constexpr const char* kMessage =
        "The game cannot start: some of its files are missing or damaged. Installing it again "
        "should mend it.";

    // Lays the card out for the framebuffer's size and draws it.
    void Render(int width, int height);

private:
    engine::FontLibrary fonts_;
    engine::ScopedCurrent<engine::FontLibrary> installedFonts_{fonts_};
    engine::Renderer renderer_;
    engine::Scene scene_{"Failure", engine::Scene::Offstage{}};
};

}  // namespace rollover::desktop
