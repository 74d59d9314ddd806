/*
 * Owns one GLFW window and the library's lifetime with it. Open initialises GLFW, creates the
 * window and makes its context current; the constructor then ties the native window to this
 * object, so that events arriving in PollEvents reach the listener. Because the destructor
 * terminates GLFW as a whole, two Window objects must not be alive at the same time.
 */
#include "Platform/Desktop/Window.h"

#define GLFW_INCLUDE_ES3
#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>

namespace rollover::desktop {
namespace {

std::string& LastGlfwError() {
    static std::string last;
    return last;
}

// Copies the text, since GLFW's description does not outlive the next error; Open reads the copy
// when it fills in `why`.
void RememberError(int /*code*/, const char* description) {
    LastGlfwError() = description ? description : "unknown GLFW error";
}

}  // namespace

std::optional<engine::Key> EngineKeyOf(int glfwKey) {
    using engine::Key;
    switch (glfwKey) {
        case GLFW_KEY_E:
            return Key::E;
        case GLFW_KEY_W:
            return Key::W;
        case GLFW_KEY_A:
            return Key::A;
        case GLFW_KEY_S:
            return Key::S;
        case GLFW_KEY_D:
            return Key::D;
        case GLFW_KEY_Z:
            return Key::Z;
        case GLFW_KEY_ESCAPE:
            return Key::Escape;
        case GLFW_KEY_SPACE:
            return Key::Space;
        case GLFW_KEY_BACKSPACE:
            return Key::Backspace;
        case GLFW_KEY_Y:
            return Key::Y;
        case GLFW_KEY_R:
            return Key::R;
        case GLFW_KEY_TAB:
            return Key::Tab;
        // Keys that exist twice on the keyboard share one engine key, so the game cannot tell left
        // from right.
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER:
            return Key::Enter;
        case GLFW_KEY_LEFT_SHIFT:
        case GLFW_KEY_RIGHT_SHIFT:
            return Key::Shift;
        case GLFW_KEY_LEFT_CONTROL:
        case GLFW_KEY_RIGHT_CONTROL:
            return Key::Control;
        case GLFW_KEY_LEFT:
            return Key::Left;
        case GLFW_KEY_RIGHT:
            return Key::Right;
        case GLFW_KEY_UP:
            return Key::Up;
        case GLFW_KEY_DOWN:
            return Key::Down;
        default:
            return std::nullopt;
    }
}

std::unique_ptr<Window> Window::Open(const Config& config, std::string& why) {
    // Set before glfwInit, which GLFW allows, so that a failed initialisation already leaves its
    // reason in LastGlfwError.
    glfwSetErrorCallback(RememberError);
    if (glfwInit() != GLFW_TRUE) {
        why = "no display to open a window on (" + LastGlfwError() + ")";
        return nullptr;
    }
    // Hints affect only windows created after them, so all of them have to precede
    // glfwCreateWindow.
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    // A null monitor means an ordinary window, which is also the outcome when fullscreen is asked
    // for but no monitor is found.
    GLFWmonitor* monitor = config.fullscreen ? glfwGetPrimaryMonitor() : nullptr;
    int width = config.width;
    int height = config.height;
    if (monitor) {
        const GLFWvidmode* mode = glfwGetVideoMode(monitor);
        // Fullscreen takes over the monitor's current mode, so the configured size is ignored and
        // the display does not switch resolution.
        width = mode->width;
        height = mode->height;
    }
    // The renderer multisamples its own scene target and copies the result: a multisampled
    // window would only cost.
    glfwWindowHint(GLFW_SAMPLES, 0);
    GLFWwindow* made = glfwCreateWindow(width, height, config.title.c_str(), monitor, nullptr);
    if (!made) {
        why = "no OpenGL ES 3.0 window could be made (" + LastGlfwError() + ")";
        // No Window exists yet whose destructor would do this.
        glfwTerminate();
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<Window> window(new Window(made));
    glfwMakeContextCurrent(made);
    // The interval applies to the current context, hence after glfwMakeContextCurrent; with 1, a
    // swap waits for a vertical retrace.
    glfwSwapInterval(1);
    return window;
}

Window::Window(GLFWwindow* window) : window_(window) {
    // GLFW takes plain function pointers, so the lambdas below cannot capture `this` and fetch it
    // through Of instead. The pointer stays valid because a Window can be neither copied nor
    // moved.
    glfwSetWindowUserPointer(window_, this);
    glfwSetCursorPosCallback(window_, [](GLFWwindow* w, double x, double y) {
        // Listener entries may be left empty; calling an empty std::function would throw, so each
        // callback tests it first.
        if (const auto& call = Of(w).listener_.cursorMoved) {
            call({static_cast<float>(x), static_cast<float>(y)});
        }
    });
    glfwSetMouseButtonCallback(window_, [](GLFWwindow* w, int button, int action, int) {
        if (button == GLFW_MOUSE_BUTTON_LEFT && action != GLFW_REPEAT) {
            if (const auto& call = Of(w).listener_.primaryButton) {
                call(action == GLFW_PRESS);
            }
        }
    });
    glfwSetScrollCallback(window_, [](GLFWwindow* w, double, double y) {
        if (const auto& call = Of(w).listener_.scrolled) {
            call(static_cast<float>(y));
        }
    });
    glfwSetKeyCallback(window_, [](GLFWwindow* w, int key, int, int action, int) {
        const std::optional<engine::Key> known = EngineKeyOf(key);
        // GLFW_REPEAT matches neither branch: a key held down reports one press and, later, one
        // release.
        if (action == GLFW_PRESS && known) {
            if (const auto& call = Of(w).listener_.keyPressed) {
                call(*known);
            }
        } else if (action == GLFW_RELEASE && known) {
            if (const auto& call = Of(w).listener_.keyReleased) {
                call(*known);
            }
        }
    });
    glfwSetWindowFocusCallback(window_, [](GLFWwindow* w, int focused) {
        if (const auto& call = Of(w).listener_.focusChanged) {
            call(focused == GLFW_TRUE);
        }
    });
}

Window::~Window() {
    // The window goes first, because glfwTerminate destroys any that remain and would leave this
    // handle dangling.
    glfwDestroyWindow(window_);
    glfwTerminate();
}

Window& Window::Of(GLFWwindow* window) {
    return *static_cast<Window*>(glfwGetWindowUserPointer(window));
}

bool Window::ShouldClose() const {
    return glfwWindowShouldClose(window_) == GLFW_TRUE;
}

void Window::PollEvents() {
    glfwPollEvents();
}

void Window::SwapBuffers() {
    glfwSwapBuffers(window_);
}

engine::Float2 Window::WindowSize() const {
    int width = 0;
    int height = 0;
    glfwGetWindowSize(window_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

engine::Float2 Window::FramebufferSize() const {
    int width = 0;
    int height = 0;
    glfwGetFramebufferSize(window_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

double Window::Time() const {
    return glfwGetTime();
}

unsigned long Window::NativeId() const {
    return static_cast<unsigned long>(glfwGetX11Window(window_));
}

}  // namespace rollover::desktop
