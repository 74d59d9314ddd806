#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Math/Float2.h"
#include "Engine/Math/Float3.h"
#include "Engine/Math/Int3.h"

namespace rollover {

class CubeField;

// A user's hand on the pointer over the active cube, seen through the main camera: it turns the
// view to a face, moves the pointer over fields' planes as the camera projects them, presses,
// releases and drags tiles. Every step runs the frames the pointer ray and the planes' pointer
// events need to see it. How the view is turned is the owner's: the game's orbit camera, or a
// bare camera placed in front of the face.
class PointerHand {
public:
    // A step the hand cannot make: no field there, no camera to look through, a field behind it.
    class Refused : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Turns the view straight towards the face with this outward normal, running whatever
    // frames the turn needs.
    using FaceTurn = std::function<void(const engine::Float3& faceNormal)>;

    // What the game made of a drag.
    struct DragReport {
        bool started = false;                // the press picked a tile up
        std::optional<engine::Int3> missed;  // the first field the tile did not follow onto
        // Why the drag did not go as the hand made it; empty when it did.
        std::string Problem(const engine::Int3& pressed) const;
    };

    PointerHand(std::function<void()> runFrame, FaceTurn turnToFace)
        : runFrame_(std::move(runFrame)), turnToFace_(std::move(turnToFace)) {}

    void LookAtFaceOf(const engine::Int3& field);
    // Over the field's plane (the field itself where it has none).
    void PointAt(const engine::Int3& field);
    // Over empty space: a corner of the screen, well clear of the cube in the middle.
    void PointAway();
    // The button goes down or up where the pointer is.
    void Press();
    void Release();
    // Moves the pointer to a screen point (pixels, y up), presses and releases there.
    void Click(engine::Float2 pixel);

    // Looks at the face of the first field, presses on its plane, moves the held pointer onto
    // each next field's plane and releases, whatever the game makes of it on the way; a press
    // that started no drag is let go at once.
    DragReport Drag(const std::vector<engine::Int3>& path);

private:
    static const CubeField& FieldAt(const engine::Int3& position);
    void MovePointer(engine::Float2 pixel);

    std::function<void()> runFrame_;
    FaceTurn turnToFace_;
};

}  // namespace rollover
