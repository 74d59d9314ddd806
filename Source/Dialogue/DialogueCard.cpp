/*
 * Works out how tall a dialogue card must be and moves its text and option column to their edges.
 * Fit measures the label as it stands but only predicts the buttons from their template, so the
 * text has to be set before the call while the buttons may come later.
 */
#include "Dialogue/DialogueCard.h"

#include <algorithm>

#include "Dialogue/DialogueOptionsContainer.h"
#include "Dialogue/DialogueTextRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/VerticalLayout.h"

namespace rollover {
namespace {

float HeightOf(const engine::GameObject& object) {
    const engine::RectTransform* rect = object.GetComponent<engine::RectTransform>();
    return rect ? rect->rect().height : 0.0f;
}

// Keeps the rectangle's horizontal place and puts it `offset` from the card's edge.
void PlaceFromEdge(engine::RectTransform& rect, float offset) {
    rect.SetAnchoredPosition({rect.anchoredPosition().x, offset});
}

}  // namespace

void DialogueCard::Fit(int options) {
    engine::RectTransform* own = gameObject().GetComponent<engine::RectTransform>();
    const DialogueTextRenderer* text =
        gameObject().GetComponentInChildren<DialogueTextRenderer>(true);
    DialogueOptionsContainer* container =
        gameObject().GetComponentInChildren<DialogueOptionsContainer>(true);
    // A card lacking one of these parts keeps the size it was authored with.
    if (!own || !text || !container) {
        return;
    }
    float optionsHeight = 0.0f;
    if (const DialogueOptionButton* prefab = container->buttonPrefab.Get(); prefab && options > 0) {
        const engine::VerticalLayout* column =
            container->gameObject().GetComponent<engine::VerticalLayout>();
        const float spacing = column ? column->spacing : 0.0f;
        // Spacing falls only between buttons: two of height 80 at spacing 16 need 2 * 80 + 1 * 16
        // = 176.
        optionsHeight = static_cast<float>(options) * HeightOf(prefab->gameObject()) +
                        static_cast<float>(options - 1) * spacing;
    }
    if (engine::RectTransform* column =
            container->gameObject().GetComponent<engine::RectTransform>()) {
        column->size.y += optionsHeight - column->rect().height;
        PlaceFromEdge(*column, padding);
    }
    if (engine::RectTransform* label = text->gameObject().GetComponent<engine::RectTransform>()) {
        PlaceFromEdge(*label, -padding);
    }
    const float textHeight = HeightOf(text->gameObject());
    const float inner = textHeight + (optionsHeight > 0.0f ? gap + optionsHeight : 0.0f);
    // With text 200, gap 32, options 176 and padding 48, the card becomes 200 + 32 + 176 + 96 =
    // 504 high. Adding the difference to size leaves alone whatever height the anchors contribute.
    own->size.y += std::max(inner + 2.0f * padding, 0.0f) - own->rect().height;
}

}  // namespace rollover
