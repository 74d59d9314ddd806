#pragma once

#include <functional>
#include <stdexcept>
#include <vector>

#include "Engine/Math/Float2.h"
#include "Engine/Math/Int3.h"

namespace rollover {
class CubeField;
class GameCamera;
}  // namespace rollover

namespace rollover::headless {

// A user's hand on the pointer over the active cube, seen through the main camera: it turns the
// orbit camera to a face, moves the pointer over fields' planes and drags tiles. Every step runs
// the frames the pointer ray and the planes' pointer events need to see it.
class PointerHand {
public:
    // A drag the game did not take as the hand made it.
    class Refused : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    explicit PointerHand(std::function<void()> runFrame) : runFrame_(std::move(runFrame)) {}

    // Orbits the camera until it looks at the face of the field as straight as its pitch limit
    // lets it.
    void FaceFieldOf(GameCamera& camera, const engine::Int3& field);
    // Presses on the first field's plane, moves the held pointer onto each next field's plane
    // and releases. Throws Refused when the press starts no drag or the tile does not follow
    // the pointer onto a field.
    void Drag(const std::vector<engine::Int3>& path);

private:
    const CubeField& FieldAt(const engine::Int3& position) const;
    void PointAt(const engine::Int3& field);
    void MoveTo(engine::Float2 pixel);

    std::function<void()> runFrame_;
};

}  // namespace rollover::headless
