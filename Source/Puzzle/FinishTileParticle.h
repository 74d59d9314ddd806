#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Scene/Component.h"

namespace rollover {

class Transparency;

// A spark rising above the finish tile: it fades in, rises and fades out, then is gone.
class FinishTileParticle : public engine::Component {
public:
    // Authored.
    float duration = 2.0f;        // seconds of a spark's life
    float fadeInDuration = 0.2f;  // seconds
    float distance = 0.8f;        // world units it rises

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Ref<Transparency> transparency;
};

}  // namespace rollover
