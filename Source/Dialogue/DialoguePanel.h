#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "Dialogue/DialogueActionHandler.h"
#include "Dialogue/DialogueCard.h"
#include "Dialogue/DialogueOptionsContainer.h"
#include "Dialogue/DialogueTextRenderer.h"
#include "Dialogue/Model/DialogueNode.h"
#include "Dialogue/Model/DialogueOption.h"
#include "Dialogue/Model/DialoguePart.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Subscription.h"
#include "Engine/UI/Button.h"
#include "UI/UIElement.h"

namespace rollover {

class Cube;
class Dialogue;

// The screen on which the active cube's intro or outro plays. Shown in the dialogue states, it
// starts the part of the state at its first node, types each of the node's texts out, offers
// "continue" after every text but the last and the node's options after the last, runs the
// chosen option's action, follows it to the next node group, and ends the dialogue when an
// option leads nowhere. Node texts are the cube's own (keyed by its code), option labels are
// shared keys; both come from the string table "Dialogues".
class DialoguePanel : public UIElement {
public:
    static constexpr std::string_view kTable = "Dialogues";
    static constexpr std::string_view kContinue = "continue";

    // Authored, may be absent: an undrawn button over the whole screen, under the card. A tap
    // anywhere shows the text being typed whole, and a tap on a text shown whole goes on when
    // "continue" is all it offers; a choice is made on its own buttons.
    engine::Ref<engine::Button> tapArea;

    engine::Ref<DialogueTextRenderer> textRenderer;
    engine::Ref<DialogueOptionsContainer> dialogueOptionsContainer;
    std::unique_ptr<DialogueActionHandler> dialogueActionHandler;
    // What is being played, inside the dialogue of `dialogueCube_`.
    DialoguePart* dialoguePart = nullptr;
    const DialogueNode* currentNode = nullptr;
    int currentNodeTextIndex = 0;

protected:
    void Awake() override;
    void Start() override;
    // Starts the part of the dialogue state entered.
    void OnShown() override;

private:
    // Throws "Invalid dialogue state" outside the dialogue states.
    DialoguePart* LoadDialoguePart();
    static Dialogue* LoadDialogue();
    void LoadNode(const DialogueNode& node);
    void RenderLocalizedText(std::string_view code);
    void HandleRenderFinish();
    void SetContinueOption();
    void HandleOptionSelected(const DialogueOption& option);
    void EndDialogue();

    // Sizes the card, when there is one, to the text now shown and the buttons that follow it.
    void FitCard();
    void HandleTap();
    // The tap area is there only while the panel is shown for the current states (so that it
    // never holds the pointer off the screen coming next), and takes taps while they do something.
    void UpdateTapArea();

    bool OnLastText() const;
    // Whether a part is being played: the panel is shown, and the part's cube is still the
    // active one. A text typed out or an option picked while the panel hides is dropped.
    bool Playing() const;

    engine::Ref<DialogueCard> card_;
    bool continueOffered_ = false;
    engine::Ref<Cube> dialogueCube_;
    std::vector<engine::Subscription> panelSubscriptions_;
};

}  // namespace rollover
