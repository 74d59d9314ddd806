#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "Engine/Math/Float3.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Service.h"
#include "Motion/Tween.h"

namespace rollover {

// Owns every running tween and advances them once per frame.
class Tweener : public engine::Component, public engine::Service<Tweener> {
public:
    static constexpr std::string_view kServiceName = "Tweener";

    Tweener();

    rollover::Tween& Tween(rollover::Tween::Modifier modifier = {});
    // Nothing to animate, but its end still comes on the next advance.
    rollover::Tween& Instant();
    rollover::Tween& Move(engine::GameObject& object, const engine::Float3& from,
                          const engine::Float3& to);
    rollover::Tween& Move(engine::GameObject& object, const engine::Float3& to);
    rollover::Tween& MoveGlobal(engine::GameObject& object, const engine::Float3& from,
                                const engine::Float3& to);
    rollover::Tween& MoveY(engine::GameObject& object);

    // The per-frame step.
    void Advance(float deltaTime);

    // Tweens made and not yet removed, whether or not an advance has taken them up.
    std::size_t RunningCount() const { return tweens.size() + toAdd.size(); }

protected:
    void Update(float deltaTime) override { Advance(deltaTime); }

private:
    void RemoveListed();

    std::vector<std::unique_ptr<rollover::Tween>> tweens;  // advanced each frame
    std::vector<std::unique_ptr<rollover::Tween>> toAdd;   // made since the last advance
    std::vector<rollover::Tween*> toDelete;                // ended or exited, to remove

    // Removed tweens, reset, for Tween to hand out again instead of making new ones.
    std::vector<std::unique_ptr<rollover::Tween>> spare_;
};

}  // namespace rollover
