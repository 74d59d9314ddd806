#pragma once

#include <vector>

#include "Engine/Math/Float2.h"
#include "Engine/Math/Float3.h"
#include "Engine/Math/Matrix4.h"
#include "Engine/Math/Ray.h"
#include "Engine/Scene/Component.h"

namespace rollover::engine {

class Scene;

// A view into the scene from its object's world position and rotation (scale is ignored),
// looking along its forward axis, over the whole screen. Screen points are pixels from the lower
// left corner with y growing upwards; the screen's size is the platform's, read at every call.
class Camera : public Component {
public:
    // Authored.
    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees, for a perspective camera
    float orthographicSize = 5.0f;  // half the view's height in world units, for orthographic
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    ~Camera() override;

    // The camera the game looks through: the first camera, in the order cameras woke, that is
    // switched on and on an active object of the current scene. None when there is no such.
    static Camera* Main();
    // The cameras switched on and on active objects of that scene, in the order they woke:
    // the order a renderer draws them in, each over the last.
    static std::vector<Camera*> Enabled(const Scene& scene);
    // The same into a list the caller keeps, so that its room is reused frame after frame.
    static void Enabled(const Scene& scene, std::vector<Camera*>& into);

    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height.
    float aspect() const;

    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;

    // The ray from the camera through a screen point. It starts on the camera's own plane (at
    // the camera for perspective), so that distances along it are distances from the camera.
    Ray ScreenPointToRay(Float2 pixels) const;
    // The pixel a world point is seen at, and in z its depth in front of the camera in world
    // units. Points behind the camera have a negative depth and a mirrored pixel; a point on the
    // camera's plane of a perspective camera maps to pixel (0, 0).
    Float3 WorldToScreenPoint(const Float3& world) const;

protected:
    void Awake() final;
};

// Registers Camera with its authored fields. Calling it again changes nothing.
void RegisterCameraComponents();

}  // namespace rollover::engine
