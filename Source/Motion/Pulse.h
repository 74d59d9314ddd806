#pragma once

#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Math/Float3.h"

namespace rollover::engine {
class GameObject;
class Image;
}  // namespace rollover::engine

namespace rollover {

// Draws the eye to a few objects by swelling their scale in and out, on the frames it is advanced
// by, and by the ring of a widget's image; stopping puts every scale back as it was and takes
// the rings away.
class Pulse {
public:
    static constexpr float PERIOD = 0.8f;      // seconds of one swell
    static constexpr float AMPLITUDE = 0.18f;  // the largest swell, as a share of the scale

    Pulse() = default;
    Pulse(const Pulse&) = delete;
    Pulse& operator=(const Pulse&) = delete;
    ~Pulse() { Stop(); }

    void Add(engine::GameObject& target);
    void Advance(float deltaTime);
    void Stop();
    bool Running() const { return !targets_.empty(); }

private:
    struct Target {
        engine::Ref<engine::GameObject> object;
        engine::Float3 scale;
        engine::Ref<engine::Image> ringed;
    };
    std::vector<Target> targets_;
    float time_ = 0.0f;
};

}  // namespace rollover
