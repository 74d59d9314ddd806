#pragma once

#include <string_view>

#include "Engine/Core/Subscription.h"
#include "Engine/Scene/Component.h"
#include "Flow/GameState.h"

namespace rollover {

// On the preview screen: the previewed cube's code and name, and below them its best result
// when it has been solved. Written each time the preview is entered (and when the label
// starts in it: the screen switches its objects on as it shows).
class PreviewCubeLabel : public engine::Component {
public:
    static constexpr std::string_view kBestKey = "preview.best";

protected:
    void Start() override;

private:
    void HandleGameStateEnter(GameState state);

    engine::Subscription gameState_;
};

}  // namespace rollover
