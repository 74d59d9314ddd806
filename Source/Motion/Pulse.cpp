/*
 * Swells the added objects along half a sine wave and rings those that have an image. Add records
 * the resting scale, Advance multiplies it, and Stop restores it and empties the list.
 */
#include "Motion/Pulse.h"

#include <cmath>
#include <numbers>

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/Image.h"

namespace rollover {

void Pulse::Add(engine::GameObject& target) {
    // A second entry would take a swollen scale for the resting one and add another ring.
    for (const Target& known : targets_) {
        if (known.object.Get() == &target) {
            return;
        }
    }
    engine::Image* image = target.GetComponent<engine::Image>();
    if (image) {
        image->AddRing();
    }
    targets_.push_back({engine::Ref<engine::GameObject>(target), target.transform().localScale(),
                        engine::Ref<engine::Image>(image)});
}

void Pulse::Advance(float deltaTime) {
    if (targets_.empty()) {
        return;
    }
    time_ = std::fmod(time_ + deltaTime, PERIOD);
    // The sine runs 0, 1, 0 over one PERIOD: at 0.4 s the swell is 1.18, at 0.2 s about 1.127.
    const float swell = 1.0f + AMPLITUDE * std::sin(std::numbers::pi_v<float> * time_ / PERIOD);
    for (const Target& target : targets_) {
        if (engine::GameObject* object = target.object.Get()) {
            object->transform().SetLocalScale(target.scale * swell);
        }
    }
}

void Pulse::Stop() {
    for (const Target& target : targets_) {
        if (engine::GameObject* object = target.object.Get()) {
            object->transform().SetLocalScale(target.scale);
        }
        if (engine::Image* image = target.ringed.Get()) {
            image->RemoveRing();
        }
    }
    targets_.clear();
    time_ = 0.0f;
}

}  // namespace rollover
