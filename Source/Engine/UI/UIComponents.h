#pragma once

namespace rollover::engine {

// Registers the widgets (Button, Slider, Toggle) and RectTransform so that scenes can hold them and
// clones copy them. Calling it again changes nothing.
void RegisterUIComponents();

}  // namespace rollover::engine
