/*
 * Wires one cloned button to the option it stands for: finds its sibling components, sets the
 * localized label, forwards clicks to OnClick and starts the fade-in.
 */
#include "Dialogue/DialogueOptionButton.h"

#include <stdexcept>

#include "Engine/Localization/LocalizationService.h"
#include "Engine/Scene/GameObject.h"

namespace rollover {
namespace {

// `what` carries its own article because it goes straight into the message, as in "needs a
// TextLabel on its object".
template <class T>
T& Own(const engine::GameObject& object, const char* what) {
    T* found = object.GetComponent<T>();
    if (!found) {
        throw std::runtime_error(std::string("a DialogueOptionButton needs ") + what +
                                 " on its object");
    }
    return *found;
}

}  // namespace

void DialogueOptionButton::Initialize(const DialogueOption& dialogueOption) {
    engine::TextLabel& label = Own<engine::TextLabel>(gameObject(), "a TextLabel");
    engine::Button& clickable = Own<engine::Button>(gameObject(), "a Button");
    Transparency& fade = Own<Transparency>(gameObject(), "a Transparency");
    // Stored only after all three lookups succeeded, so a missing component throws before any
    // member changes.
    textGUI_ = &label;
    button_ = &clickable;
    transparency_ = &fade;

    label.SetText(engine::LocalizationService::Current().GetLocalizedString(
        kTable, dialogueOption.Text().value_or("")));
    click_ =
        clickable.OnClick.SubscribeScoped(engine::Bind<&DialogueOptionButton::RaiseClick>(this));
    fade.FadeIn();
}

}  // namespace rollover
