#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Subscription.h"
#include "Engine/Render/VideoPlayer.h"
#include "Engine/Scene/Component.h"
#include "Motion/Transparency.h"

namespace rollover {

// The help screen's video: when the screen becomes visible it plays the active cube's help
// clip, looping, and when the screen is hidden again it stops, so that no clip is drawn unseen.
class HelpVideoPlayer : public engine::Component {
public:
    engine::Ref<engine::VideoPlayer> videoPlayer;
    engine::Ref<Transparency> transparency;

    // Plays the active cube's clip when it has one; otherwise nothing.
    void HandleVisible();

protected:
    void Start() override;

private:
    void HandleInvisible();

    engine::Subscription visible_;
    engine::Subscription invisible_;
};

}  // namespace rollover
