/*
 * Ties the names that scene data uses for the dialogue components, their authored fields and one
 * callable method to the C++ members behind them. A renamed string here no longer matches data
 * saved under the old one, whereas a C++ member can be renamed freely as long as its string stays.
 */
#include "Dialogue/DialogueComponents.h"

#include "Dialogue/DialogueCard.h"
#include "Dialogue/DialogueOptionButton.h"
#include "Dialogue/DialogueOptionsContainer.h"
#include "Dialogue/DialoguePanel.h"
#include "Dialogue/DialogueTextRenderer.h"
#include "Engine/Data/Registration.h"
#include "UI/UIElement.h"
#include "UI/UIElementComponents.h"

namespace rollover {

void RegisterDialogueComponents() {
    engine::Register<DialogueTextRenderer>("DialogueTextRenderer")
        .Field("speed", &DialogueTextRenderer::speed)
        .Field("fitHeight", &DialogueTextRenderer::fitHeight)
        .Method("RenderText", &DialogueTextRenderer::RenderText);
    // Runs ahead of the DialoguePanel registration, which names UIElement as its base.
    RegisterUIElementComponents();
    engine::Register<DialoguePanel>("DialoguePanel")
        .Base<UIElement>()
        .Field("tapArea", &DialoguePanel::tapArea);
    engine::Register<DialogueCard>("DialogueCard")
        .Field("padding", &DialogueCard::padding)
        .Field("gap", &DialogueCard::gap);
    engine::Register<DialogueOptionsContainer>("DialogueOptionsContainer")
        .Field("buttonPrefab", &DialogueOptionsContainer::buttonPrefab);
    engine::Register<DialogueOptionButton>("DialogueOptionButton");
    // For the option template's click; nothing else registers it yet.
}

}  // namespace rollover
