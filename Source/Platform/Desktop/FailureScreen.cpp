/*
 * Builds a small scene from a card description embedded in the code and draws it, so the screen
 * reads no content files. The constructor prepares the font, the UI pass and the component types,
 * then loads the card and fills in its two labels. Each Render call then lays out that same scene
 * for the given size and draws it.
 */
#include "Platform/Desktop/FailureScreen.h"

#include <memory>
#include <vector>

#include "Engine/Data/DataLoader.h"
#include "Engine/Render/RenderComponents.h"
#include "Engine/Render/UIPass.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Text/Font.h"
#include "Engine/UI/TextLabel.h"
#include "Engine/UI/UIComponents.h"
#include "Platform/Desktop/BuiltinFont.h"

namespace rollover::desktop {
namespace {

constexpr const char* kFontName = "Builtin";
// A problem can name long paths; the card shows its beginning.
constexpr std::size_t kShownProblemLength = 400;

// Neither label has text here. The constructor finds them by object name, and their "font" repeats
// kFontName, so a rename must be made in both places.
constexpr const char* kCard = R"({
  "objects": [
    { "name": "Failure Canvas",
      "components": [
        { "type": "RectTransform" },
        { "type": "CanvasScaler", "referenceResolution": [1080, 1920] } ],
      "children": [
        { "name": "Failure Card",
          "components": [
            { "type": "RectTransform", "size": [960, 900] },
            { "type": "Image", "color": "#ffffff", "cornerRadius": 48 } ],
          "children": [
            { "name": "Failure Message", "position": [0, 200, 0],
              "components": [
                { "type": "RectTransform", "size": [860, 360] },
                { "type": "TextLabel", "font": "Builtin", "fontSize": 56, "minFontSize": 30,
                  "color": "#1f1f29", "horizontalAlignment": "CENTER",
                  "verticalAlignment": "MIDDLE", "wrap": true } ] },
            { "name": "Failure Problem", "position": [0, -200, 0],
              "components": [
                { "type": "RectTransform", "size": [860, 400] },
                { "type": "TextLabel", "font": "Builtin", "fontSize": 36, "minFontSize": 20,
                  "color": "#5a5a66", "horizontalAlignment": "CENTER",
                  "verticalAlignment": "MIDDLE", "wrap": true } ] } ] } ] }
  ]
})";

// Does nothing when the object or its TextLabel is missing, so a mistyped name leaves the label
// blank without an error.
void SetText(const engine::Scene& scene, const char* object, std::string text) {
    if (engine::GameObject* found = scene.Find(object)) {
        if (auto* label = found->GetComponent<engine::TextLabel>()) {
            label->SetText(std::move(text));
        }
    }
}

}  // namespace

FailureScreen::FailureScreen(const std::string& problem) {
    const std::span<const unsigned char> font = BuiltinFont();
    fonts_.Add(kFontName, engine::Font::FromBytes({font.begin(), font.end()}, kFontName));
    renderer_.AddPass(std::make_unique<engine::UIPass>());
    // The game's components may not be registered yet: the renderer can fail before.
    engine::RegisterRenderComponents();
    engine::RegisterUIComponents();
    // The card names its component types as strings, so they must be registered by now; the
    // SetText calls below need the objects this creates.
    engine::DataLoader().LoadSceneText(scene_, kCard, "failure screen");
    SetText(scene_, "Failure Message", kMessage);
    // A problem of 400 bytes is shown whole; one of 401 keeps its first 400 and gains an ellipsis.
    SetText(scene_, "Failure Problem",
            problem.size() > kShownProblemLength ? problem.substr(0, kShownProblemLength) + "…"
                                                 : problem);
}

void FailureScreen::Render(int width, int height) {
    // Set before the frame runs, so that the layout works with this size.
    engine::Platform::Current().SetScreenSize(width, height);
    // A zero step runs the components' frame without advancing time.
    scene_.RunFrame(0.0f);
    renderer_.Render(scene_, width, height);
}

}  // namespace rollover::desktop
