#pragma once

#include "Engine/Math/Contrast.h"
#include "Engine/Math/Rgba.h"
#include "Engine/Scene/Component.h"

namespace rollover::engine {
class TextLabel;
}

namespace rollover {

// The ink of the two given that reads better on the whole of a sky: the one whose least contrast
// over the blend from bottom to top is the higher.
engine::Rgba InkFor(const engine::SkyGradient& sky, const engine::Rgba& dark,
                    const engine::Rgba& light);

// Writes on a label drawn straight over the sky in the ink that reads on the sky shown now, so
// that it follows the sky from world to world and through the blend between them. The label's
// alpha stays its fades'.
class SkyInk : public engine::Component {
public:
    // Authored: the two inks to choose from.
    engine::Rgba dark{0.122f, 0.122f, 0.161f, 1.0f};
    engine::Rgba light = engine::Rgba::White();

protected:
    void Awake() override;
    void Update(float deltaTime) override;

private:
    engine::TextLabel* label_ = nullptr;
};

}  // namespace rollover
