#pragma once

namespace rollover {

// Registers UIElement with its authored fields, and the cube title built on it, so that scenes can
// hold it and the elements derived from it can take its fields over (Base<UIElement>()). Calling it
// again changes nothing.
void RegisterUIElementComponents();

}  // namespace rollover
