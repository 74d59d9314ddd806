#pragma once

#include "Engine/Scene/Component.h"

namespace rollover {

// The card a dialogue is read on: as tall as its text, with room below for the option buttons
// that will follow, and `padding` around both. Its text (the typewriter's label, which takes
// the height its text needs; pivot on its top edge) hangs `padding` below the card's top and
// its options container (pivot on its bottom edge) stands `padding` above the card's bottom,
// both found among the card's children. The card is anchored by its bottom edge, so it grows
// upward from where it is placed.
class DialogueCard : public engine::Component {
public:
    // Authored, in the card's units.
    float padding = 48.0f;  // around the text and the options
    float gap = 32.0f;      // between the text and the options

    // Makes room for `options` buttons (the container's template, at its spacing) below the
    // text now shown.
    void Fit(int options);
};

}  // namespace rollover
