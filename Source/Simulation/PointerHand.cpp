/*
 * Plays pointer input by writing it to the current platform's input and running frames after it,
 * so that the game reacts through its own event path. Fields are looked up on the active cube at
 * each step that names one, and a step that cannot be made throws Refused. Press and Release act
 * wherever the pointer was last moved, so pointing comes first. Drag strings these steps together
 * and reads the input hub's tile-move state in between.
 */
#include "Simulation/PointerHand.h"

#include "Engine/Render/Camera.h"
#include "Engine/Runtime/Platform.h"
#include "Flow/CubeManager.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/CubeFieldPlane.h"
#include "Puzzle/InputEvents.h"
#include "Simulation/SimulationScript.h"

namespace rollover {
namespace {

using engine::Float3;
using engine::Int3;

engine::Input& Pointer() {
    return engine::Platform::Current().input();
}

}  // namespace

std::string PointerHand::DragReport::Problem(const Int3& pressed) const {
    if (!started) {
        return "pressing " + ScriptPosition(pressed) + " started no drag";
    }
    if (missed) {
        return "the tile did not follow the pointer onto " + ScriptPosition(*missed);
    }
    return {};
}

const CubeField& PointerHand::FieldAt(const Int3& position) {
    const Cube* cube = CubeManager::Get().ActiveCube();
    // Having no active cube and having no such field end in the same refusal.
    const CubeField* field = cube ? cube->GetField(position) : nullptr;
    if (!field) {
        throw Refused("no field at " + ScriptPosition(position));
    }
    return *field;
}

void PointerHand::LookAtFaceOf(const Int3& field) {
    turnToFace_(FieldAt(field).Normal());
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
    // Negated so that a NaN depth is refused as well as zero and negative ones.
    if (!(pixel.z > 0.0f)) {
        throw Refused(ScriptPosition(position) + " is behind the camera");
    }
    MovePointer({pixel.x, pixel.y});
}

void PointerHand::PointAway() {
    MovePointer({1.0f, 1.0f});
}

void PointerHand::MovePointer(engine::Float2 pixel) {
    Pointer().PointerMove(pixel);
    // Two frames: the planes' emitters see the new ray whichever of them runs first.
    runFrame_();
    runFrame_();
}

void PointerHand::Press() {
    Pointer().PointerDown(Pointer().mousePosition());
    runFrame_();
}

void PointerHand::Release() {
    Pointer().PointerUp(Pointer().mousePosition());
    runFrame_();
}

void PointerHand::Click(engine::Float2 pixel) {
    MovePointer(pixel);
    Press();
    Release();
}

PointerHand::DragReport PointerHand::Drag(const std::vector<Int3>& path) {
    if (path.empty()) {
        throw Refused("a drag needs a field to press");
    }
    const TileMoveState& drag = InputEvents::Get().TileMoveState();
    LookAtFaceOf(path.front());
    PointAt(path.front());
    Press();
    DragReport report;
    report.started = drag.IsMoving();
    // A press that picked nothing up has nothing to carry: the hand lets go at once.
    for (std::size_t i = 1; report.started && i < path.size(); ++i) {
        PointAt(path[i]);
        const CubeField* current = drag.CurrentField();
        // Only the first miss is kept, and the moves go on after it. If the path is A, B, C and
        // the tile stays on A when pointed at B but then reaches C, the report names B.
        if (!report.missed && (!current || current->Position() != path[i])) {
            report.missed = path[i];
        }
    }
    // Outside the loop, so the button also comes up when the press started no drag or the path has
    // just one field.
    Release();
    return report;
}

}  // namespace rollover
