#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Rgba.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/UI/TextLabel.h"

namespace rollover {

// Types a text out on the rich-text label of its own object: one character per period of
// 1 / speed seconds, each fading in over a fifth of a second, a longer pause after punctuation
// and no wait for spaces and line breaks. The label is laid out once per text; each frame only
// pushes the changed vertex colours.
class DialogueTextRenderer : public engine::Component {
public:
    static constexpr float kFadeDuration = 0.2f;  // of each character
    static constexpr float kStopPause = 0.3f;     // extra wait after a stop character

    // Authored.
    float speed = 3.0f;  // characters per second
    // Authored: the label's rectangle takes the height each text needs at its width, before
    // the text is laid out, so that a panel can grow with the lines and the layout is made once.
    bool fitHeight = false;

    bool rendering = false;
    float time = 0.0f;  // banked towards the next character
    int index = 0;      // the next character to reveal
    std::array<char32_t, 5> stopCharacters{U'.', U',', U'!', U'?', U':'};

    // Raised once the whole text is shown.
    engine::Event<> OnRenderFinish;

    // Starts typing `text` out from its first character, replacing whatever was shown. The
    // two characters "\n" (as localized strings write a line break) become a line break.
    void RenderText(const std::string& text);
    // Shows the text being typed whole at once and reports it finished (a hurried reader need
    // not wait for a long text); nothing when no text is being typed.
    void ShowWhole();

protected:
    void Start() override;
    void Update(float deltaTime) override;

private:
    engine::TextLabel& Label();
    void RevealNext(float period);
    void Finish();
    // Throws std::out_of_range for a character or vertex outside the current layout.
    void SetCharacterAlpha(int characterIndex, float alpha);
    static engine::Color32 SetColorAlpha(engine::Color32 color, float alpha);

    void FitHeightTo(const std::string& text);

    engine::Ref<engine::TextLabel> textGUI;
    // Counts the texts shown, so that the fades of an earlier text stop when a new one starts
    // and never touch characters of a layout they were not made for.
    std::uint64_t textNumber_ = 0;
};

}  // namespace rollover
