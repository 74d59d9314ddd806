#pragma once

#include <string_view>

#include "Engine/Core/Event.h"
#include "Engine/Scene/Component.h"
#include "Flow/PlayerPrefKey.h"

namespace rollover {

// The larger-text setting: every label drawn at the stored percentage of its authored size,
// from the start and whenever the setting changes.
class TextScale : public engine::Component {
public:
    static constexpr float LARGEST = 1.5f;

    // The scale a stored percentage asks for: "100", "125" or "150"; anything else is no
    // setting the game offers and reads as 1.
    static float Parse(std::string_view stored);

protected:
    void Start() override;

private:
    void Apply(PlayerPrefKey key);

    engine::Subscription prefSet_;
};

}  // namespace rollover
