#pragma once

#include <cstdint>
#include <memory>

#include "Engine/Core/CurrentInstance.h"
#include "Engine/Core/Event.h"
#include "Engine/Render/Material.h"

namespace rollover::engine {

// The light the sky casts on the scene. Working it out from the sky's colours is costly, so a
// renderer does it only when asked to, after the sky has changed, rather than every frame.
class EnvironmentLighting {
public:
    EnvironmentLighting() = default;
    EnvironmentLighting(const EnvironmentLighting&) = delete;
    EnvironmentLighting& operator=(const EnvironmentLighting&) = delete;

    // The lighting renderers follow now: the one installed by ScopedEnvironmentLighting, else
    // one for the whole run.
    static EnvironmentLighting& Current();

    // Asks for the lighting to be worked out again from the sky as it is now.
    void Refresh() {
        ++refreshCount_;
        OnRefresh.Raise();
    }
    std::uint64_t refreshCount() const { return refreshCount_; }

    // Raised by each Refresh; renderers recompute the sky's light here.
    Event<> OnRefresh;

    // The sky the scene is drawn in front of and lit by; its "_Color1" is the lower colour and
    // "_Color2" the upper. Set by whoever owns the sky; none: the renderer's default sky.
    std::shared_ptr<const Material> skybox;

private:
    std::uint64_t refreshCount_ = 0;
};

// Makes a lighting current for as long as it lives, then puts the previous one back. The
// lighting must outlive the scope.
using ScopedEnvironmentLighting = ScopedCurrent<EnvironmentLighting>;

}  // namespace rollover::engine
