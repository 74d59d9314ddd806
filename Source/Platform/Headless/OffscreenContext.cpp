/*
 * Sets up an OpenGL ES context through EGL without any surface, and releases it on destruction.
 * Create goes through the steps in the order EGL needs and stops at the first that fails, with a
 * message naming it. The handles are filled in as the steps succeed, so after an early return the
 * destructor releases just what had been reached.
 */
#include "Platform/Headless/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <string>

#include "Engine/Render/Device/Gl.h"

namespace rollover::headless {

// The defaults mean "not acquired", and the destructor tests for them.
struct OffscreenContext::Handles {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
};

std::unique_ptr<OffscreenContext> OffscreenContext::Create(std::string& problem) {
    // Asking without a display returns the client extensions; an EGL that does not support this
    // query returns null.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!extensions ||
        std::string(extensions).find("EGL_MESA_platform_surfaceless") == std::string::npos) {
        problem = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)";
        return nullptr;
    }
    // Extension functions need not be exported by the EGL library, so this one is looked up by
    // name.
    const auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        problem = "EGL has no eglGetPlatformDisplayEXT";
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot call it.
    std::unique_ptr<OffscreenContext> made(new OffscreenContext());
    made->handles_ = std::make_unique<Handles>();
    Handles& handles = *made->handles_;
    handles.display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (handles.display == EGL_NO_DISPLAY || !eglInitialize(handles.display, &major, &minor)) {
        // Cleared so that the destructor makes no EGL calls on a display that was never
        // initialised.
        handles.display = EGL_NO_DISPLAY;
        problem = "the surfaceless EGL display cannot be initialised";
        return nullptr;
    }
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // eglChooseConfig also succeeds when nothing matches, so the count has to be checked as well.
    if (!eglChooseConfig(handles.display, configAttributes, &config, 1, &configs) || configs < 1) {
        problem = "EGL offers no OpenGL ES 3 config";
        return nullptr;
    }
    // eglCreateContext makes a context for the API bound on this thread, so the binding comes
    // first.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                        EGL_NONE};
    handles.context = eglCreateContext(handles.display, config, EGL_NO_CONTEXT, contextAttributes);
    if (handles.context == EGL_NO_CONTEXT) {
        problem = "EGL cannot make an OpenGL ES 3.0 context";
        return nullptr;
    }
    if (!eglMakeCurrent(handles.display, EGL_NO_SURFACE, EGL_NO_SURFACE, handles.context)) {
        problem = "EGL cannot make the context current without a surface";
        return nullptr;
    }
    return made;
}

OffscreenContext::~OffscreenContext() {
    if (!handles_ || handles_->display == EGL_NO_DISPLAY) {
        return;
    }
    // A context that is still current is only marked for deletion by eglDestroyContext, so it is
    // released first.
    eglMakeCurrent(handles_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (handles_->context != EGL_NO_CONTEXT) {
        eglDestroyContext(handles_->display, handles_->context);
    }
    // The display stays initialised for the rest of the process: EGL displays are shared by
    // the whole process, and terminating one unloads Mesa's driver, which leaves allocations
    // behind that LeakSanitizer would report as ours.
}

// Needs the context to be current. glGetString can return null, from which a std::string must not
// be built, so "?" stands in.
std::string OffscreenContext::Description() const {
    const auto text = [](GLenum name) {
        const auto* value = reinterpret_cast<const char*>(glGetString(name));
        return std::string(value ? value : "?");
    };
    return text(GL_VERSION) + " (" + text(GL_RENDERER) + ")";
}

}  // namespace rollover::headless
