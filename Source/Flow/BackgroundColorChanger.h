#pragma once

#include <memory>
#include <string_view>

#include "Engine/Core/Event.h"
#include "Engine/Math/Rgba.h"
#include "Engine/Render/Material.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Service.h"

namespace rollover {

class World;

// Paints the sky in the colours of the current world, at once or as a one-second blend.
class BackgroundColorChanger : public engine::Component,
                               public engine::Service<BackgroundColorChanger> {
public:
    static constexpr std::string_view kServiceName = "Background Color Changer";

    // The sky shader's colour properties.
    static constexpr std::string_view kBottomColorProperty = "_Color1";
    static constexpr std::string_view kTopColorProperty = "_Color2";

    // Authored: the sky material. A scene that authors none gets a plain one on waking, so
    // that the colours are still kept where the front end can read them.
    std::shared_ptr<engine::Material> skybox;
    // The colours last applied in full; every blend starts from them.
    engine::Rgba lastTopColor;
    engine::Rgba lastBottomColor;

    // The world's colours at once.
    void SetColorsInit(const World& world);
    // A one-second blend from the last colours applied in full to the world's.
    void SetColors(const World& world);

    // Raised with the target colours when they are set at once (blend false) and when a blend
    // towards them starts (blend true).
    engine::Event<const engine::Rgba& /*top*/, const engine::Rgba& /*bottom*/, bool /*blend*/>
        OnColorsRequested;

protected:
    void Awake() override;

private:
    void SetTopColor(const engine::Rgba& c);
    void SetBottomColor(const engine::Rgba& c);
};

}  // namespace rollover
