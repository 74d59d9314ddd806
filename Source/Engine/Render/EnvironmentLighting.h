#pragma once

#include <cstdint>

#include "Engine/Core/Event.h"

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

private:
    friend class ScopedEnvironmentLighting;
    static EnvironmentLighting* Install(EnvironmentLighting* lighting);

    std::uint64_t refreshCount_ = 0;
};

// Makes a lighting current for as long as it lives, then puts the previous one back. The
// lighting must outlive the scope.
class ScopedEnvironmentLighting {
public:
    explicit ScopedEnvironmentLighting(EnvironmentLighting& lighting)
        : previous_(EnvironmentLighting::Install(&lighting)) {}
    ~ScopedEnvironmentLighting() { EnvironmentLighting::Install(previous_); }
    ScopedEnvironmentLighting(const ScopedEnvironmentLighting&) = delete;
    ScopedEnvironmentLighting& operator=(const ScopedEnvironmentLighting&) = delete;

private:
    EnvironmentLighting* previous_;
};

}  // namespace rollover::engine
