#pragma once

#include "Engine/Scene/Component.h"

namespace rollover {

// The flash left where a fragment is taken: it swells and fades out over a short life, then is
// gone, so that pickups leave nothing behind them. It fades its own renderer's colour, not
// through a Transparency: the taken fragment above it is already invisible.
class FragmentPickEffect : public engine::Component {
public:
    // Authored.
    float duration = 0.5f;  // seconds of its life
    float growth = 1.6f;    // its scale at the end of its life, relative to its start

protected:
    void Start() override;
};

}  // namespace rollover
