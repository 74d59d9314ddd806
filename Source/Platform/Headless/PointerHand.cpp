/*
 * Turns cube positions into pointer input: a position is looked up as a field of the active cube,
 * projected through the main camera to a pixel, and sent to the platform's input. Frames run
 * between the steps let the game react, so Drag can check the tile's state after each move. A step
 * that cannot be done throws Refused.
 */
#include "Platform/Headless/PointerHand.h"

#include <cmath>
#include <string>

#include "Engine/Math/Float3.h"
#include "Engine/Math/Scalar.h"
#include "Engine/Render/Camera.h"
#include "Engine/Runtime/Platform.h"
#include "Flow/CubeManager.h"
#include "Presentation/GameCamera.h"
#include "Presentation/InputEvents.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/CubeFieldPlane.h"

namespace rollover::headless {
namespace {

using engine::Float3;
using engine::Int3;

std::string Describe(const Int3& v) {
    return std::to_string(v.x) + " " + std::to_string(v.y) + " " + std::to_string(v.z);
}

engine::Input& Pointer() {
    return engine::Platform::Current().input();
}

}  // namespace

// A missing active cube and a missing field both end in Refused, so callers get a reference and
// need no null check.
const CubeField& PointerHand::FieldAt(const Int3& position) const {
    const Cube* cube = CubeManager::Get().ActiveCube();
    const CubeField* field = cube ? cube->GetField(position) : nullptr;
    if (!field) {
        throw Refused("no field at " + Describe(position));
    }
    return *field;
}

void PointerHand::FaceFieldOf(GameCamera& camera, const Int3& position) {
    // The camera sits along Euler(pitch, yaw, 0) * forward from the cube: (sin yaw cos pitch,
    // -sin pitch, cos yaw cos pitch).
    const Float3 normal = FieldAt(position).Normal();
    // A normal pointing up needs the camera above the cube, which by the formula means a negative
    // pitch. Yaw keeps its value for the top and bottom faces.
    if (normal.y > 0.5f) {
        camera.xRot = -GameCamera::ANGLE_LIMIT;
    } else if (normal.y < -0.5f) {
        camera.xRot = GameCamera::ANGLE_LIMIT;
    } else {
        // Normal (1, 0, 0) gives atan2(1, 0) = 90 degrees, which puts the camera on the +x side;
        // (0, 0, -1) gives 180.
        camera.xRot = 0.0f;
        camera.yRot = std::atan2(normal.x, normal.z) * engine::kRadToDeg;
    }
    runFrame_();
}

void PointerHand::Drag(const std::vector<Int3>& path) {
    if (path.empty()) {
        throw Refused("a drag needs a field to press");
    }
    const TileMoveState& drag = InputEvents::Get().TileMoveState();
    PointAt(path.front());
    Pointer().PointerDown(Pointer().mousePosition());
    runFrame_();
    if (!drag.IsMoving()) {
        throw Refused("pressing " + Describe(path.front()) + " started no drag");
    }
    // The first field is already pressed, so a path of one field is a press and release in place.
    for (std::size_t i = 1; i < path.size(); ++i) {
        PointAt(path[i]);
        const CubeField* current = drag.CurrentField();
        if (!current || current->Position() != path[i]) {
            throw Refused("the tile did not follow the pointer onto " + Describe(path[i]));
        }
    }
    Pointer().PointerUp(Pointer().mousePosition());
    runFrame_();
}

void PointerHand::PointAt(const Int3& position) {
    const CubeField& field = FieldAt(position);
    const CubeFieldPlane* plane = field.Plane();
    const Float3 target = plane ? plane->transform().position() : field.transform().position();
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        throw Refused("no camera to point through");
    }
    const Float3 pixel = camera->WorldToScreenPoint(target);
    // Negated so that a NaN depth is refused along with zero and negative ones.
    if (!(pixel.z > 0.0f)) {
        throw Refused(Describe(position) + " is behind the camera");
    }
    MoveTo({pixel.x, pixel.y});
}

void PointerHand::MoveTo(engine::Float2 pixel) {
    Pointer().PointerMove(pixel);
    // Two frames: the planes' emitters see the new ray whichever of them runs first.
    runFrame_();
    runFrame_();
}

}  // namespace rollover::headless
