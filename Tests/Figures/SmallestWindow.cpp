// The smallest GLFW window: an OpenGL ES 3 context, one cleared frame swapped to the screen,
// told as the game's trace tells a frame drawn. The window figures time the game's first frame
// against this one's, in the same virtual display.
//
//   rollover-smallest-window [--trace] [--size WxH]
#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>

#include <charconv>
#include <cstdio>
#include <string_view>

namespace {

// "1080x1920" into its two numbers; the default stays on anything else.
void ReadSize(std::string_view text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) {
        return;
    }
    int w = 0;
    int h = 0;
    const auto [wEnd, wError] = std::from_chars(text.data(), text.data() + x, w);
    const auto [hEnd, hError] = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
    if (wError == std::errc{} && hError == std::errc{} && w > 0 && h > 0) {
        width = w;
        height = h;
    }
}

}  // namespace

int main(int argc, char** argv) {
    int width = 900;
    int height = 700;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "--size") {
            ReadSize(argv[i + 1], width, height);
        }
    }
    if (glfwInit() == GLFW_FALSE) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    GLFWwindow* window = glfwCreateWindow(width, height, "smallest window", nullptr, nullptr);
    if (window == nullptr) {
        std::fprintf(stderr, "no OpenGL ES 3 window\n");
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(window);
    glClearColor(0.2f, 0.3f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glfwSwapBuffers(window);
    glFinish();
    std::printf("{\"event\": \"drawn\", \"game_state\": \"NONE\"}\n");
    std::fflush(stdout);
    while (glfwWindowShouldClose(window) == GLFW_FALSE) {
        glfwWaitEvents();
    }
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}
