#pragma once

namespace rollover {

// Registers the dialogue components with their authored fields, so that scenes can hold them.
void RegisterDialogueComponents();

}  // namespace rollover
