/*
 * Plays a cube's intro or outro as a loop between the text renderer and the options container.
 * OnShown picks the part and loads its first node; each finished text brings up buttons through
 * HandleRenderFinish, and each pick leads through HandleOptionSelected to the next text, the next
 * node or the end. currentNode and currentNodeTextIndex hold the place in that loop, and the
 * handlers check Playing before they use it.
 */
#include "Dialogue/DialoguePanel.h"

#include <stdexcept>
#include <string>

#include "Dialogue/Model/Dialogue.h"
#include "Dialogue/Model/DialogueNodeGroup.h"
#include "Engine/Localization/LocalizationService.h"
#include "Engine/Scene/GameObject.h"
#include "Flow/CubeManager.h"
#include "Flow/DialogueEnd.h"
#include "Flow/GameManager.h"
#include "Motion/Tweener.h"
#include "Puzzle/Cube.h"

namespace rollover {

void DialoguePanel::Awake() {
    UIElement::Awake();
    dialogueActionHandler = std::make_unique<DialogueActionHandler>();
}

void DialoguePanel::Start() {
    UIElement::Start();
    textRenderer = gameObject().GetComponentInChildren<DialogueTextRenderer>(true);
    if (!textRenderer) {
        throw std::runtime_error("a DialoguePanel needs a DialogueTextRenderer below it");
    }
    panelSubscriptions_.push_back(textRenderer->OnRenderFinish.SubscribeScoped(
        engine::Bind<&DialoguePanel::HandleRenderFinish>(this)));
    dialogueOptionsContainer = gameObject().GetComponentInChildren<DialogueOptionsContainer>(true);
    if (!dialogueOptionsContainer) {
        throw std::runtime_error("a DialoguePanel needs a DialogueOptionsContainer below it");
    }
    panelSubscriptions_.push_back(dialogueOptionsContainer->OnOptionSelected.SubscribeScoped(
        engine::Bind<&DialoguePanel::HandleOptionSelected>(this)));
    // Optional, unlike the two parts above: without a card, FitCard does nothing.
    card_ = gameObject().GetComponentInChildren<DialogueCard>(true);
    if (engine::Button* tap = tapArea.Get()) {
        panelSubscriptions_.push_back(
            tap->OnClick.SubscribeScoped(engine::Bind<&DialoguePanel::HandleTap>(this)));
    }
    // After the element's own subscription, so that it reads the states as they now are.
    panelSubscriptions_.push_back(GameManager::Get().StateProvider().OnState.SubscribeScoped(
        [this](GameState) { UpdateTapArea(); }));
}

void DialoguePanel::OnShown() {
    if (!textRenderer || !dialogueOptionsContainer) {
        return;  // shown by the element's own start, before the panel has found its parts
    }
    DialoguePart* part = LoadDialoguePart();
    if (!part) {
        // A dialogue state with nothing to play: move on next frame, once the fade-in that
        // made the panel visible has begun, as if the dialogue had been played.
        Tweener::Get().Instant().SetOnEnd([] { rollover::EndDialogue(); });
        return;
    }
    dialoguePart = part;
    // dialoguePart and currentNode are plain pointers into this cube's dialogue, so the cube is
    // remembered for Playing to compare with the active one.
    dialogueCube_ = CubeManager::Get().ActiveCube();
    if (DialogueOptionsContainer* container = dialogueOptionsContainer.Get()) {
        container->Clear();  // left over from a dialogue that was left in the middle
    }
    LoadNode(part->FindFirst().Find());
}

DialoguePart* DialoguePanel::LoadDialoguePart() {
    const GameState state = GameManager::Get().StateProvider().State();
    if (state != GameState::DIALOGUE_INTRO && state != GameState::DIALOGUE_OUTRO) {
        throw std::runtime_error("Invalid dialogue state");
    }
    // Null at this point means there is no active cube or it has no dialogue; OnShown treats that
    // like a missing intro or outro and moves on.
    Dialogue* dialogue = LoadDialogue();
    if (!dialogue) {
        return nullptr;
    }
    return state == GameState::DIALOGUE_OUTRO ? dialogue->Outro() : dialogue->Intro();
}

Dialogue* DialoguePanel::LoadDialogue() {
    Cube* cube = CubeManager::Get().ActiveCube();
    return cube ? cube->Dialogue() : nullptr;
}

// FitCard comes after both the text and the index: it measures the label and asks OnLastText,
// which would otherwise answer for the previous node's position.
void DialoguePanel::LoadNode(const DialogueNode& node) {
    currentNode = &node;
    RenderLocalizedText(node.Texts().at(0));
    currentNodeTextIndex = 0;
    FitCard();
    UpdateTapArea();
}

void DialoguePanel::RenderLocalizedText(std::string_view code) {
    // A cube identifier that prints as "A" and a text code "t1" give the key "A.t1".
    const std::string key =
        CubeManager::Get().CubeIdentifier().ToString() + "." + std::string(code);
    textRenderer->RenderText(
        engine::LocalizationService::Current().GetLocalizedString(kTable, key));
}

void DialoguePanel::HandleRenderFinish() {
    if (!Playing()) {
        return;
    }
    // The node's own options wait for its last text; earlier texts, and a last text without
    // options, get the single continue button.
    if (OnLastText() && !currentNode->Options().empty()) {
        dialogueOptionsContainer->SetOptions(currentNode->Options());
    } else {
        SetContinueOption();
    }
    UpdateTapArea();
}

void DialoguePanel::SetContinueOption() {
    DialogueOption option;
    option.SetText(std::string(kContinue));
    dialogueOptionsContainer->SetOptions({&option, 1});
    continueOffered_ = true;
}

void DialoguePanel::HandleOptionSelected(const DialogueOption& option) {
    // Cleared ahead of the Playing check, so that a pick dropped while the panel hides still ends
    // the offer.
    continueOffered_ = false;
    if (!Playing()) {
        return;
    }
    // Before the last text a pick only advances the index, and the option's action and next group
    // are not looked at.
    if (!OnLastText()) {
        ++currentNodeTextIndex;
        RenderLocalizedText(
            currentNode->Texts().at(static_cast<std::size_t>(currentNodeTextIndex)));
        FitCard();
        UpdateTapArea();
        return;
    }
    // The action runs before the next group is looked up, so it takes effect even when the option
    // then ends the dialogue.
    if (option.ActionId()) {
        dialogueActionHandler->HandleAction(*option.ActionId());
    }
    const std::optional<std::string>& next = option.NextNodeGroupId();
    if (!next || next->empty()) {
        EndDialogue();
        return;
    }
    const DialogueNodeGroup* group = dialoguePart->FindById(*next);
    if (!group) {
        throw std::runtime_error("Missing dialogue node id!");
    }
    LoadNode(group->Find());
}

void DialoguePanel::EndDialogue() {
    rollover::EndDialogue();
}

void DialoguePanel::FitCard() {
    DialogueCard* card = card_.Get();
    if (!card) {
        return;
    }
    const std::size_t options = currentNode->Options().size();
    // Room for one button stands for continue. A node with three texts and two options is fitted
    // for 1, 1 and then 2 buttons.
    card->Fit(OnLastText() && options > 0 ? static_cast<int>(options) : 1);
}

void DialoguePanel::HandleTap() {
    if (!Playing()) {
        return;
    }
    // ShowWhole raises OnRenderFinish, which can offer continue within this very call; the else
    // keeps the same tap from picking it as well.
    if (textRenderer->rendering) {
        textRenderer->ShowWhole();
    } else if (continueOffered_) {
        dialogueOptionsContainer->ClickOnlyOption();
    }
}

void DialoguePanel::UpdateTapArea() {
    engine::Button* tap = tapArea.Get();
    if (!tap) {
        return;
    }
    // Enabled and interactable differ on purpose: while a node's own options wait and no continue
    // is offered, the area stays enabled but takes no taps.
    tap->SetEnabled(Shown());
    const DialogueTextRenderer* text = textRenderer.Get();
    tap->interactable = Playing() && ((text && text->rendering) || continueOffered_);
}

bool DialoguePanel::OnLastText() const {
    // With three texts the last index is 2, and 2 >= 3 - 1 holds.
    return currentNodeTextIndex >= static_cast<int>(currentNode->Texts().size()) - 1;
}

bool DialoguePanel::Playing() const {
    return inGameState && inCubeState && currentNode && dialogueCube_ &&
           dialogueCube_.Get() == CubeManager::Get().ActiveCube();
}

}  // namespace rollover
