#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Engine/Input/Screen.h"
#include "Engine/Math/Contrast.h"

namespace rollover::engine {

class Scene;
class TextLabel;

// What the layout check holds a screen to.
struct LayoutRules {
    // The least height, in screen pixels, of every shown widget's rectangle; 0 checks none.
    float minWidgetHeight = 0.0f;
    // Slack in screen pixels for edges that meet (rounding of scaled layouts).
    float tolerance = 0.5f;
    // The screen's insets: the canvases lay out in the rest, and no widget or ink lies in them.
    ScreenInsets safeArea{};
    // How far, in screen pixels, every text's ink keeps in from the safe area's edges.
    float inkMargin = 0.0f;
    // The sky behind the canvases; with one, every text's ink is measured against what is
    // drawn behind it (the sky at its height, under the panels that cover it).
    std::optional<SkyGradient> sky{};
};

struct LayoutReport {
    int texts = 0;    // shown texts looked at
    int widgets = 0;  // shown buttons, sliders and toggles looked at
    // One line per fault, naming the objects (by their path below the canvas) and the numbers.
    std::vector<std::string> faults;
};

// The size a label may shrink to when its text is long; the smallest size it is checked at.
float SmallestFontSize(const TextLabel& label);

// Lays out every active canvas of the scene for a screen of width × height pixels and checks
// what it shows, as a player sees it: an object counts when it is active and draws with some
// alpha. Faults: a text whose ink leaves its rectangle, or that has to break inside a word, at
// its smallest size; a text's or a widget's rectangle that leaves the screen; two widgets that
// overlap (a widget inside another is part of it); a widget lower than the rules' least height;
// a widget in the safe area's insets; ink nearer the safe area's edges than the rules' margin
// (a title cut off at the top); with a sky, a text whose contrast against what is behind it is
// under kReadableContrast.
// Texts lay out with the current FontLibrary; without one every text is a fault.
LayoutReport CheckLayout(Scene& scene, int width, int height, const LayoutRules& rules = {});

}  // namespace rollover::engine
