#include "Flow/BackgroundColorChanger.h"

#include "Engine/Core/Ref.h"
#include "Engine/Render/EnvironmentLighting.h"
#include "Flow/World.h"
#include "Motion/Tweener.h"

namespace rollover {

void BackgroundColorChanger::Awake() {
    if (!skybox) {
        skybox = std::make_shared<engine::Material>();
        skybox->name = "Sky";
    }
    engine::EnvironmentLighting::Current().skybox = skybox;
}

void BackgroundColorChanger::SetColorsInit(const World& world) {
    SetTopColor(world.colorTop);
    SetBottomColor(world.colorBottom);
    lastTopColor = world.colorTop;
    lastBottomColor = world.colorBottom;
    OnColorsRequested.Raise(world.colorTop, world.colorBottom, false);
    engine::EnvironmentLighting::Current().Refresh();
}

void BackgroundColorChanger::SetColors(const World& world) {
    // The targets as they are now: the world may be changed later, the blend is not.
    const engine::Rgba top = world.colorTop;
    const engine::Rgba bottom = world.colorBottom;
    OnColorsRequested.Raise(top, bottom, true);
    const engine::Ref<BackgroundColorChanger> self(this);
    // The start is read on every advance: a blend that ends meanwhile moves the start of the
    // ones still running to its own targets.
    Tweener::Get()
        .Tween([self, top, bottom](float v) {
            if (BackgroundColorChanger* changer = self.Get()) {
                changer->SetTopColor(engine::Rgba::Lerp(changer->lastTopColor, top, v));
                changer->SetBottomColor(engine::Rgba::Lerp(changer->lastBottomColor, bottom, v));
            }
        })
        .SetOnEnd([self, top, bottom] {
            if (BackgroundColorChanger* changer = self.Get()) {
                changer->lastTopColor = top;
                changer->lastBottomColor = bottom;
                engine::EnvironmentLighting::Current().Refresh();
            }
        });
}

void BackgroundColorChanger::SetTopColor(const engine::Rgba& c) {
    if (skybox) {
        skybox->SetColor(kTopColorProperty, c);
    }
}

void BackgroundColorChanger::SetBottomColor(const engine::Rgba& c) {
    if (skybox) {
        skybox->SetColor(kBottomColorProperty, c);
    }
}

}  // namespace rollover
