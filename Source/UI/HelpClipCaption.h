#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Subscription.h"
#include "Engine/Scene/Component.h"
#include "Engine/UI/LocalizedText.h"
#include "Motion/Transparency.h"

namespace rollover {

// The help screen's line under the clip: when it becomes visible, it shows the text of the
// active cube's clip, under the key "help." and the clip's name.
class HelpClipCaption : public engine::Component {
public:
    static constexpr const char* kKeyPrefix = "help.";

protected:
    void Start() override;

private:
    void HandleVisible();

    engine::Ref<engine::LocalizedText> text_;
    engine::Subscription visible_;
};

}  // namespace rollover
