#pragma once

#include <span>
#include <vector>

#include "Dialogue/DialogueOptionButton.h"
#include "Dialogue/Model/DialogueOption.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Subscription.h"
#include "Engine/Scene/Component.h"

namespace rollover {

// Makes one button per option a dialogue offers, as children of its own object in option
// order (so its layout places them), and removes them all as soon as one is picked.
class DialogueOptionsContainer : public engine::Component {
public:
    // Authored: the template of one option button.
    engine::Ref<DialogueOptionButton> buttonPrefab;

    // Raised with the option the user picked, after the buttons were removed.
    engine::Event<const DialogueOption&> OnOptionSelected;

    // Throws when no template is set.
    void SetOptions(std::span<const DialogueOption> options);
    // Removes every option button; a removed button's click does nothing, even within the
    // frame in which it still exists.
    void Clear();
    // When exactly one option is offered, clicks its button as the player would; returns
    // whether it did.
    bool ClickOnlyOption();

private:
    void Select(const DialogueOption& option);

    struct Offered {
        DialogueOption option;  // a copy: the dialogue it came from may go before the click
        engine::Ref<DialogueOptionButton> button;
        engine::Subscription click;
    };
    // Each offered option lives at a stable address, for its click to name it.
    std::vector<std::unique_ptr<Offered>> offered_;
};

}  // namespace rollover
