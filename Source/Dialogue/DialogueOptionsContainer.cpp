/*
 * Clones a button for each option, ties its click to a stored copy of that option, and announces
 * the pick once the buttons are cleared. offered_ owns the copies and the click subscriptions, so
 * emptying it silences buttons still waiting to be destroyed.
 */
#include "Dialogue/DialogueOptionsContainer.h"

#include <memory>
#include <stdexcept>

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Button.h"

namespace rollover {

// Adds to what is already offered; call Clear first for a fresh set.
void DialogueOptionsContainer::SetOptions(std::span<const DialogueOption> options) {
    const DialogueOptionButton* prefab = buttonPrefab.Get();
    if (!prefab) {
        throw std::runtime_error("a DialogueOptionsContainer needs its buttonPrefab");
    }
    for (const DialogueOption& option : options) {
        engine::GameObject& clone = scene().Clone(prefab->gameObject(), &transform());
        DialogueOptionButton* button = clone.GetComponent<DialogueOptionButton>();
        button->Initialize(option);
        auto& entry = offered_.emplace_back(std::make_unique<Offered>(Offered{option, button, {}}));
        // Subscribed only once the entry exists, because the click captures its heap address,
        // which stays put while offered_ grows.
        entry->click = button->OnClick.SubscribeScoped(
            [this, chosen = entry.get()] { Select(chosen->option); });
    }
}

void DialogueOptionsContainer::Clear() {
    offered_.clear();
    for (DialogueOptionButton* button :
         gameObject().GetComponentsInChildren<DialogueOptionButton>(true)) {
        // A second Clear within the frame can meet buttons already on their way out.
        if (!button->gameObject().IsDestroyRequested()) {
            scene().Destroy(button->gameObject());
        }
    }
}

bool DialogueOptionsContainer::ClickOnlyOption() {
    if (offered_.size() != 1) {
        return false;
    }
    const DialogueOptionButton* only = offered_.front()->button.Get();
    engine::Button* clickable = only ? only->button() : nullptr;
    return clickable && clickable->Click();
}

void DialogueOptionsContainer::Select(const DialogueOption& option) {
    const DialogueOption chosen = option;  // Clear ends the entry that holds `option`
    Clear();
    OnOptionSelected.Raise(chosen);
}

}  // namespace rollover
