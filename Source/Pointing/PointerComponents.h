#pragma once

namespace rollover {

// Registers MouseRaycaster and MouseEventsEmitter so that scenes can hold them and clones copy
// them. Calling it again changes nothing.
void RegisterPointerComponents();

}  // namespace rollover
