#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Core/CurrentInstance.h"
#include "Engine/Text/Font.h"
#include "Engine/Text/SdfAtlas.h"

namespace rollover::engine {

// The content's fonts by name ("Quicksand-Bold"), each loaded when first asked for, and each
// font's distance-field atlas, made when a renderer first needs it and filled as glyphs are
// drawn; PrepareGlyphs fills in the rest of the usual characters between frames. A front end
// installs one with ScopedCurrent<FontLibrary>; labels lay out with the current library's fonts.
class FontLibrary {
public:
    static constexpr std::string_view kDefaultFont = "Quicksand-Medium";

    FontLibrary() = default;
    // Every .ttf and .otf file directly in the folder, by its file name without the extension;
    // an absent folder gives an empty library.
    static FontLibrary FromFolder(const std::filesystem::path& folder);

    // Null when there is none, and then labels lay out without geometry.
    static FontLibrary* Current() { return CurrentInstance<FontLibrary>::Get(); }

    void Add(std::string name, std::shared_ptr<const Font> font);
    // The font of that name, or the default font when the name is unknown (or empty); null
    // when the library has neither. A broken file throws when first asked for.
    std::shared_ptr<const Font> Find(std::string_view name);
    SdfAtlas& AtlasOf(const Font& font);
    // Renders up to `budget` glyphs of SdfAtlas::DefaultCharacters() that the atlases made so
    // far lack; false once they have them all.
    bool PrepareGlyphs(int budget);

private:
    struct Entry {
        std::filesystem::path file;
        std::shared_ptr<const Font> font;
        std::unique_ptr<SdfAtlas> atlas;
        bool prepared = false;  // the atlas has every default character the font has
    };
    std::shared_ptr<const Font> Load(Entry& entry);

    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace rollover::engine
