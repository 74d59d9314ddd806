#pragma once

#include <string>
#include <vector>

namespace rollover::engine {

class Scene;
class TextLabel;

// What the layout check holds a screen to.
struct LayoutRules {
    // The least height, in screen pixels, of every shown widget's rectangle; 0 checks none.
    float minWidgetHeight = 0.0f;
    // Slack in screen pixels for edges that meet (rounding of scaled layouts).
    float tolerance = 0.5f;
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
// overlap (a widget inside another is part of it); a widget lower than the rules' least height.
// Texts lay out with the current FontLibrary; without one every text is a fault.
LayoutReport CheckLayout(Scene& scene, int width, int height, const LayoutRules& rules = {});

}  // namespace rollover::engine
