#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Render/Material.h"

namespace rollover::engine {

// Materials by name, each shared by every renderer drawn with it.
using MaterialTable = std::map<std::string, std::shared_ptr<Material>, std::less<>>;

// The look of the meshes, as the content authors it: per mesh name its material.
//
//     { "materials": {
//         "player": { "color": "#e64d33" },
//         "spark":  { "color": "#ffffff", "colors": { "_EmissionColor": "#fff3b0" } } } }
//
// `color` is the main colour and `colors` holds further colours by the shader's property name;
// colours are "#rrggbb" or "#rrggbbaa". Each material is an object of named settings, so that a
// setting a renderer comes to read (a glossiness, say) is one more key of it.
class MaterialsFile {
public:
    // Where the game's materials live, relative to the content root.
    static constexpr const char* kContentPath = "Materials.json";

    // Throws DataError listing every problem, each with the file, line and column, the JSON
    // path ("materials.player.color") and what was expected; `required` names the materials
    // the file must have. Nothing is returned then.
    static MaterialTable Read(const std::filesystem::path& file,
                              const std::vector<std::string>& required = {});
    // The same from text; `file` names it in messages.
    static MaterialTable Parse(std::string text, const std::string& file,
                               const std::vector<std::string>& required = {});
};

}  // namespace rollover::engine
