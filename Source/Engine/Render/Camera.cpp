/*
 * Keeps one list of the cameras that have woken and answers every search for a camera from it,
 * filtering by scene and by active state at the time of the call. The rest turns a camera's
 * transform, its authored fields and the current screen size into matrices, rays and pixels.
 * Nothing derived is stored, so a moved camera or a resized window shows in the next call.
 * ScreenPointToRay and WorldToScreenPoint are opposite directions of one mapping and must change
 * together.
 */
#include "Engine/Render/Camera.h"

#include <algorithm>
#include <cmath>

#include "Engine/Data/Registration.h"
#include "Engine/Input/Screen.h"
#include "Engine/Math/Float4.h"
#include "Engine/Math/Scalar.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"

namespace rollover::engine {
namespace {

std::vector<Camera*>& LiveCameras() {
    // Holds plain pointers and owns none: Awake adds a camera and the destructor takes it out.
    static std::vector<Camera*> cameras;
    return cameras;
}

// A screen without pixels (a front end that has not sized it yet) counts as one pixel, so
// that no division by zero can follow.
int AtLeastOne(int pixels) {
    return std::max(pixels, 1);
}

}  // namespace

// A camera destroyed before it woke is not in the list, hence the check. Erasing keeps the others
// in waking order, on which Main's choice rests.
Camera::~Camera() {
    auto& cameras = LiveCameras();
    const auto found = std::find(cameras.begin(), cameras.end(), this);
    if (found != cameras.end()) {
        cameras.erase(found);
    }
}

void Camera::Awake() {
    LiveCameras().push_back(this);
}

Camera* Camera::Main() {
    const Scene* scene = Scene::Current();
    for (Camera* camera : LiveCameras()) {
        if (&camera->scene() == scene && camera->isActiveAndEnabled()) {
            return camera;
        }
    }
    return nullptr;
}

std::vector<Camera*> Camera::Enabled(const Scene& scene) {
    std::vector<Camera*> enabled;
    Enabled(scene, enabled);
    return enabled;
}

void Camera::Enabled(const Scene& scene, std::vector<Camera*>& into) {
    // Clearing a vector keeps its capacity, so a reused list stops allocating once it has grown
    // enough.
    into.clear();
    for (Camera* camera : LiveCameras()) {
        if (&camera->scene() == &scene && camera->isActiveAndEnabled()) {
            into.push_back(camera);
        }
    }
}

int Camera::pixelWidth() const {
    return AtLeastOne(Screen::Current().width);
}

int Camera::pixelHeight() const {
    return AtLeastOne(Screen::Current().height);
}

float Camera::aspect() const {
    // Both sides are cast before dividing; as integers 1920 / 1080 would give 1.
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Matrix4 Camera::worldToCameraMatrix() const {
    return Matrix4::View(transform().position(), transform().rotation());
}

Matrix4 Camera::projectionMatrix() const {
    return orthographic ? Matrix4::OrthographicHalfHeight(orthographicSize, aspect(), nearClipPlane,
                                                          farClipPlane)
                        : Matrix4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(Float2 pixels) const {
    // Normalised device coordinates: -1 at the left and bottom edges, +1 at the right and top.
    const float x = 2.0f * pixels.x / static_cast<float>(pixelWidth()) - 1.0f;
    // On a screen 600 pixels high, pixel 450 gives 2 * 450 / 600 - 1 = 0.5, halfway from the
    // centre to the top.
    const float y = 2.0f * pixels.y / static_cast<float>(pixelHeight()) - 1.0f;
    const Float3 position = transform().position();
    const Rotation rotation = transform().rotation();
    if (orthographic) {
        // Orthographic rays are parallel: the pixel moves the start across the camera's plane and
        // leaves the direction alone.
        const Float3 offset{x * orthographicSize * aspect(), y * orthographicSize, 0.0f};
        return Ray(position + rotation * offset, rotation * Float3::Forward());
    }
    // Half the view's height one unit ahead of the camera: a field of view of 60 degrees gives
    // tan(30°), about 0.577.
    const auto halfHeight =
        static_cast<float>(std::tan(0.5 * double(fieldOfView) * kDegToRadDouble));
    return Ray(position, rotation * Float3{x * halfHeight * aspect(), y * halfHeight, 1.0f});
}

Float3 Camera::WorldToScreenPoint(const Float3& world) const {
    const Float3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    const Float4 clip = projectionMatrix() * Float4(view, 1.0f);
    // A perspective projection gives w = 0 on the camera's plane, so this has to return before the
    // divisions below.
    if (clip.w == 0.0f) {
        return {0.0f, 0.0f, view.z};
    }
    const float x = clip.x / clip.w;
    const float y = clip.y / clip.w;
    // Undoes the scaling in ScreenPointToRay: x = 0.5 on a screen 800 pixels wide gives 1.5 * 0.5
    // * 800 = 600.
    return {(x + 1.0f) * 0.5f * static_cast<float>(pixelWidth()),
            (y + 1.0f) * 0.5f * static_cast<float>(pixelHeight()), view.z};
}

void RegisterCameraComponents() {
    Register<Camera>("Camera")
        .Field("orthographic", &Camera::orthographic)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane);
}

}  // namespace rollover::engine
