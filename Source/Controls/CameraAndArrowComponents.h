#pragma once

namespace rollover {

// Registers the game camera, the cube camera, the roll arrows, their plane and its cube (and
// the UI element the plane derives from) so that scenes can hold them. Calling it again changes
// nothing.
void RegisterCameraAndArrowComponents();

}  // namespace rollover
