#pragma once

#include "Dialogue/Model/DialogueOption.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Subscription.h"
#include "Engine/Scene/Component.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/TextLabel.h"
#include "Motion/Transparency.h"

namespace rollover {

// One choice of a dialogue on screen: the option's label on the button of its own object,
// faded in when it is made. Its object also carries the label and a Transparency.
class DialogueOptionButton : public engine::Component {
public:
    static constexpr std::string_view kTable = "Dialogues";

    // Raised when the button is clicked.
    engine::Event<> OnClick;

    // Shows the option's label (its key looked up as written) and fades the button in.
    // Throws when the object lacks its label, button or Transparency.
    void Initialize(const DialogueOption& dialogueOption);

    engine::TextLabel* textGUI() const { return textGUI_.Get(); }
    engine::Button* button() const { return button_.Get(); }

private:
    void RaiseClick() { OnClick.Raise(); }

    engine::Ref<engine::TextLabel> textGUI_;
    engine::Ref<engine::Button> button_;
    engine::Ref<Transparency> transparency_;
    engine::Subscription click_;
};

}  // namespace rollover
