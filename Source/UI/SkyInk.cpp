/*
 * Keeps a label readable over a changing sky. Update reads the two gradient colours from the
 * skybox material each frame, lets InkFor pick an ink and recolours the label if it differs.
 */
#include "UI/SkyInk.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/UI/TextLabel.h"
#include "Flow/BackgroundColorChanger.h"

namespace rollover {

engine::Rgba InkFor(const engine::SkyGradient& sky, const engine::Rgba& dark,
                    const engine::Rgba& light) {
    // On a tie the dark ink wins.
    return sky.LeastContrast(light) > sky.LeastContrast(dark) ? light : dark;
}

void SkyInk::Awake() {
    label_ = gameObject().GetComponent<engine::TextLabel>();
}

void SkyInk::Update(float /*deltaTime*/) {
    const BackgroundColorChanger* changer = BackgroundColorChanger::TryGet();
    if (label_ == nullptr || changer == nullptr || !changer->skybox) {
        return;
    }
    const engine::Material& sky = *changer->skybox;
    const auto bottom = sky.GetColor(BackgroundColorChanger::kBottomColorProperty);
    const auto top = sky.GetColor(BackgroundColorChanger::kTopColorProperty);
    // Without both ends of the gradient there is nothing to judge, so the label keeps its colour.
    if (!bottom || !top) {
        return;
    }
    const engine::Rgba ink = InkFor({*bottom, *top}, dark, light);
    const engine::Rgba now = label_->color();
    // Alpha is left out of the comparison, so a fade alone causes no write.
    if (ink.r != now.r || ink.g != now.g || ink.b != now.b) {
        label_->SetColor(ink.WithAlpha(now.a));
    }
}

}  // namespace rollover
