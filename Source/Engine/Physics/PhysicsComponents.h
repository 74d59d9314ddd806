#pragma once

namespace rollover::engine {

// Registers BoxCollider and PointerDownDispatcher so that scenes can hold them and clones copy
// them. Calling it again changes nothing.
void RegisterPhysicsComponents();

}  // namespace rollover::engine
