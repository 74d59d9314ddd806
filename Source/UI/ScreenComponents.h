#pragma once

namespace rollover {

// Registers the settings binders and the particular buttons and screens of the menus and the
// HUD, with their authored fields. Calling it again changes nothing.
void RegisterScreenComponents();

}  // namespace rollover
