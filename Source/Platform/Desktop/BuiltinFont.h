#pragma once

#include <span>

namespace rollover::desktop {

// The bytes of a font built into the program (Quicksand Medium, under the SIL Open Font
// License beside it in Content/Fonts), for the screen that says the content did not load: the
// content's own fonts may be what is missing.
std::span<const unsigned char> BuiltinFont();

}  // namespace rollover::desktop
