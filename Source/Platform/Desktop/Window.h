#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Input/Input.h"
#include "Engine/Math/Float2.h"

struct GLFWwindow;

namespace rollover::desktop {

// What the window tells the game; each is called from PollEvents.
struct WindowListener {
    std::function<void(engine::Float2 cursor)> cursorMoved;  // window coordinates
    std::function<void(bool pressed)> primaryButton;
    std::function<void(float notches)> scrolled;
    std::function<void(engine::Key key)> keyPressed;
    std::function<void(engine::Key key)> keyReleased;
    std::function<void(bool focused)> focusChanged;
};

// The game's window with an OpenGL ES 3.0 context (through EGL), current on this thread, with
// vsync. GLFW is set up for as long as the window lives.
class Window {
public:
    struct Config {
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        std::string title = "Rollover";
    };

    // Null when no window can be made (no display, no GLES 3 context); `why` says which.
    static std::unique_ptr<Window> Open(const Config& config, std::string& why);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void SetListener(WindowListener listener) { listener_ = std::move(listener); }

    bool ShouldClose() const;
    void PollEvents();
    void SwapBuffers();

    // In screen coordinates, for the pointer.
    engine::Float2 WindowSize() const;
    // In pixels, for drawing and for the game's screen size.
    engine::Float2 FramebufferSize() const;
    // Seconds since GLFW was set up.
    double Time() const;
    // The X11 window id, for tools that drive it (0 elsewhere).
    unsigned long NativeId() const;

private:
    explicit Window(GLFWwindow* window);
    static Window& Of(GLFWwindow* window);

    GLFWwindow* window_;
    WindowListener listener_;
};

// The engine key a GLFW key code stands for; none for keys the game does not know.
std::optional<engine::Key> EngineKeyOf(int glfwKey);

}  // namespace rollover::desktop
