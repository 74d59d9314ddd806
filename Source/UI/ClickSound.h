#pragma once

#include "Engine/Scene/Component.h"

namespace rollover {

// Plays the button click through the effects player. A template file cannot name the scene's
// "SFX Player" as the target of an authored call, so a template's button calls Play on this
// component of its own object instead.
class ClickSound : public engine::Component {
public:
    void Play();
};

}  // namespace rollover
