#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "Engine/Render/MaterialsFile.h"

namespace rollover {

class HelpClip;

// Reads a help clip's script (the format is HelpClip's) and plays its moves on the clip's
// timeline. Throws engine::DataError listing every problem with its place.
std::shared_ptr<HelpClip> ReadHelpClipScript(const std::string& text,
                                             const std::filesystem::path& file,
                                             engine::MaterialTable materials);

}  // namespace rollover
