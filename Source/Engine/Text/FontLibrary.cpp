/*
 * Maps names to entries that begin as a file path or a ready font and gain the rest on demand.
 * Find loads the font, AtlasOf makes its atlas, and PrepareGlyphs fills only atlases that exist
 * already.
 */
#include "Engine/Text/FontLibrary.h"

#include <stdexcept>
#include <system_error>
#include <utility>

namespace rollover::engine {

FontLibrary FontLibrary::FromFolder(const std::filesystem::path& folder) {
    FontLibrary library;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an end iterator instead of an
    // exception.
    for (const auto& file : std::filesystem::directory_iterator(folder, error)) {
        const std::string extension = file.path().extension().string();
        if (file.is_regular_file() && (extension == ".ttf" || extension == ".otf")) {
            library.entries_[file.path().stem().string()].file = file.path();
        }
    }
    return library;
}

void FontLibrary::Add(std::string name, std::shared_ptr<const Font> font) {
    Entry& entry = entries_[std::move(name)];
    entry.font = std::move(font);
    // The old atlas holds glyphs of the replaced font, so references to it from AtlasOf end here.
    entry.atlas.reset();
    entry.prepared = false;
}

std::shared_ptr<const Font> FontLibrary::Load(Entry& entry) {
    // If loading throws, the font stays null and the next request tries the file again.
    if (!entry.font && !entry.file.empty()) {
        entry.font = Font::Load(entry.file);
    }
    return entry.font;
}

std::shared_ptr<const Font> FontLibrary::Find(std::string_view name) {
    if (const auto found = entries_.find(name); found != entries_.end()) {
        return Load(found->second);
    }
    if (const auto fallback = entries_.find(kDefaultFont); fallback != entries_.end()) {
        return Load(fallback->second);
    }
    return nullptr;
}

SdfAtlas& FontLibrary::AtlasOf(const Font& font) {
    for (auto& [name, entry] : entries_) {
        // Matched by address, so a second Font made from the same file is not found.
        if (entry.font.get() == &font) {
            if (!entry.atlas) {
                entry.atlas = std::make_unique<SdfAtlas>(entry.font);
            }
            return *entry.atlas;
        }
    }
    throw std::invalid_argument("Font " + font.name() + " is not in the library");
}

bool FontLibrary::PrepareGlyphs(int budget) {
    for (auto& [name, entry] : entries_) {
        if (entry.atlas && !entry.prepared) {
            // Prepare returns true while glyphs remain, hence the negation; the flag spares later
            // calls the scan.
            entry.prepared = !entry.atlas->Prepare(SdfAtlas::DefaultCharacters(), budget);
            if (!entry.prepared) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace rollover::engine
