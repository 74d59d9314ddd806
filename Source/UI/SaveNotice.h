#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/Component.h"

namespace rollover {

class Transparency;

// Tells the player once a run, for a few seconds, that progress is not being kept: the
// preference store could not save a write, or keeps the run in memory only. The object's
// Transparency shows and hides it; it holds no button, so the pointer plays on through it.
class SaveNotice : public engine::Component {
public:
    // Authored: how long the notice stays before it fades out, in seconds.
    float showDuration = 6.0f;

    // Whether the notice was given during this run.
    bool Told() const { return told_; }

protected:
    void Awake() override;
    void Update(float deltaTime) override;

private:
    engine::Ref<Transparency> transparency_;
    bool told_ = false;
};

}  // namespace rollover
