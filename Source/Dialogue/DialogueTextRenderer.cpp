/*
 * Types a text out by laying it out whole, hiding it, and fading its characters in one after
 * another. RenderText prepares the label and resets the clock, Update spends elapsed time on calls
 * to RevealNext, and Finish shows everything and raises OnRenderFinish, whether the end was
 * reached or ShowWhole skipped to it. textNumber_ identifies the current text, so fades started
 * for an earlier one notice the change and stop.
 */
#include "Dialogue/DialogueTextRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>

#include "Engine/Core/Utf8.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Text/FontLibrary.h"
#include "Engine/Text/TextLayout.h"
#include "Engine/UI/RectTransform.h"
#include "Motion/Tweener.h"

namespace rollover {
namespace {

std::string WithLineBreaks(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Turns a written backslash followed by n into one newline, so the four characters a\nb
        // become three. A lone backslash at the end is kept, as the length check stops the look
        // ahead.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            result += '\n';
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

}  // namespace

void DialogueTextRenderer::Start() {
    textGUI = gameObject().GetComponent<engine::TextLabel>();
}

void DialogueTextRenderer::ShowWhole() {
    if (!rendering) {
        return;
    }
    ++textNumber_;  // the characters' fades stop; the whole label is shown below
    Finish();
}

engine::TextLabel& DialogueTextRenderer::Label() {
    // Looked up on demand too, so RenderText works even when it is called before Start.
    if (!textGUI) {
        textGUI = gameObject().GetComponent<engine::TextLabel>();
    }
    engine::TextLabel* label = textGUI.Get();
    if (!label) {
        throw std::runtime_error("a DialogueTextRenderer needs a TextLabel on its object");
    }
    return *label;
}

void DialogueTextRenderer::RenderText(const std::string& text) {
    engine::TextLabel& label = Label();
    std::string shown = WithLineBreaks(text);
    if (fitHeight) {
        FitHeightTo(shown);
    }
    label.SetText(std::move(shown));
    rendering = true;
    time = 0.0f;
    index = 0;
    // Ends the fades of the previous text, whose character indexes would otherwise touch the new
    // one.
    ++textNumber_;
    label.ForceMeshUpdate();
    // Transparent white hides the whole label; SetCharacterAlpha then brings back single
    // characters through their vertices.
    label.SetColor({1.0f, 1.0f, 1.0f, 0.0f});
}

// Before the label's own layout: a rectangle changed after it would lay the text out again,
// and that would take back the alpha of the characters already shown.
void DialogueTextRenderer::FitHeightTo(const std::string& text) {
    const engine::TextLabel& label = Label();
    engine::RectTransform* rect = gameObject().GetComponent<engine::RectTransform>();
    engine::FontLibrary* library = engine::FontLibrary::Current();
    const std::shared_ptr<const engine::Font> font = library ? library->Find(label.font) : nullptr;
    if (!rect || !font) {
        return;
    }
    const engine::Rect box = rect->rect();
    const engine::TextStyle style{
        label.fontSize, label.horizontalAlignment, engine::VerticalAlignment::TOP,
        label.wrap,     label.lineSpacing,         label.balanceLines};
    const engine::TextLayout layout =
        engine::LayOutText(*font, engine::DecodeUtf8(text), style, {box.x, box.y, box.width, 0.0f});
    // The anchors' vertical span stays; the size makes up the rest. A pixel spare keeps the
    // ink inside when the layout's sums round the other way.
    const float needed = std::ceil(layout.extent.y) + 1.0f;
    // For a layout 95.3 high, needed is 96 + 1 = 97; a box of 60 then has 37 added to its size.
    rect->size.y += needed - box.height;
}

void DialogueTextRenderer::Update(float deltaTime) {
    if (rendering) {
        time += deltaTime;
        const float period = 1.0f / speed;
        // At speed 40 the period is 0.025, so a frame of 0.06 reveals two characters and carries
        // 0.01 over. Checking rendering on each pass stops the loop once Finish has run, and a
        // text started by a listener resets time to 0, which stops it as well.
        while (rendering && time > period) {
            time -= period;
            RevealNext(period);
        }
    }
    // Runs outside the rendering branch because the last fades can outlive the typing.
    if (engine::TextLabel* label = textGUI.Get()) {
        label->UpdateVertexColors();
    }
}

void DialogueTextRenderer::RevealNext(float period) {
    engine::TextLabel& label = Label();
    if (index >= label.characterCount()) {
        Finish();
        return;
    }
    const engine::TextCharacterInfo& character = label.characterInfo(index);
    if (std::find(stopCharacters.begin(), stopCharacters.end(), character.character) !=
        stopCharacters.end()) {
        // Pushes the clock back, possibly below zero, so the next character waits until later
        // frames have made up the pause.
        time -= kStopPause;
    } else if (!character.visible) {
        // Refunds the period Update has just taken, so an invisible character such as a space
        // costs no typing time.
        time += period;
    }
    const std::uint64_t shownText = textNumber_;
    Tweener::Get()
        .Tween([self = engine::Ref<DialogueTextRenderer>(this), characterIndex = index](float v) {
            if (DialogueTextRenderer* alive = self.Get()) {
                alive->SetCharacterAlpha(characterIndex, v);
            }
        })
        .SetFromTo(0.0f, 1.0f)
        .SetDuration(kFadeDuration)
        .SetExitCondition([self = engine::Ref<DialogueTextRenderer>(this), shownText] {
            const DialogueTextRenderer* alive = self.Get();
            return !alive || alive->textNumber_ != shownText;
        });
    ++index;
}

void DialogueTextRenderer::Finish() {
    rendering = false;
    Label().SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    // Last: a listener may start the next text at once.
    OnRenderFinish.Raise();
}

void DialogueTextRenderer::SetCharacterAlpha(int characterIndex, float alpha) {
    engine::TextLabel& label = Label();
    const engine::TextCharacterInfo& character = label.characterInfo(characterIndex);
    if (!character.visible) {
        return;
    }
    std::vector<engine::Color32>& colors = label.vertexColors(character.materialIndex);
    // Each visible character has four consecutive vertices, starting at vertexIndex.
    for (int v = 0; v < 4; ++v) {
        engine::Color32& color = colors.at(static_cast<std::size_t>(character.vertexIndex + v));
        color = SetColorAlpha(color, alpha);
    }
}

engine::Color32 DialogueTextRenderer::SetColorAlpha(engine::Color32 color, float alpha) {
    // Truncated, so that only a full alpha gives 255.
    color.a = static_cast<std::uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
    return color;
}

}  // namespace rollover
