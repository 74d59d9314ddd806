#pragma once

#include <memory>
#include <string>

#include "Engine/Text/Font.h"
#include "Engine/Text/FontLibrary.h"

namespace rollover::engine::testing {

inline std::string ContentFontsFolder() {
    return std::string(ROLLOVER_SOURCE_DIR) + "/Content/Fonts";
}

// The content's body font, loaded once for the whole test run.
inline const std::shared_ptr<const Font>& SharedBodyFont() {
    static const std::shared_ptr<const Font> font =
        Font::Load(ContentFontsFolder() + "/Quicksand-Medium.ttf");
    return font;
}

inline const Font& BodyFont() {
    return *SharedBodyFont();
}

}  // namespace rollover::engine::testing
