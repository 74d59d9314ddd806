/*
 * Turns the materials JSON into a table of shared materials. Read loads the text and passes it to
 * Parse, where a Reader walks the document and notes problems in its JsonReader instead of
 * stopping at the first. The table built on the way may be incomplete, so it is returned only
 * after ThrowIfProblems has let it pass.
 */
#include "Engine/Render/MaterialsFile.h"

#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "Engine/Data/DataError.h"
#include "Engine/Data/JsonDocument.h"
#include "Engine/Data/JsonReader.h"
#include "Engine/Data/TextFile.h"

namespace rollover::engine {
namespace {

using json = nlohmann::json;

const std::vector<std::string> kRootKeys = {"materials"};
const std::vector<std::string> kMaterialKeys = {"color", "colors"};
constexpr const char* kMaterialShape = "a material {\"color\": colour, \"colors\": {...}}";

class Reader {
public:
    explicit Reader(const JsonDocument& document) : reader_(document) {}

    // Returns whatever could be read, even an empty table, when something is wrong. The caller
    // must call ThrowIfProblems before using the result.
    MaterialTable Read(const std::vector<std::string>& required) {
        MaterialTable table;
        const json& root = reader_.document().root();
        if (!root.is_object()) {
            reader_.Expected({}, "an object {\"materials\": {...}}", root);
            return table;
        }
        reader_.RejectUnknownKeys(root, {}, kRootKeys);
        const json* materials =
            reader_.Required(root, {}, "materials", "an object of materials by mesh name");
        if (!materials) {
            return table;
        }
        const JsonLocation at = JsonLocation{}.Key("materials");
        if (!materials->is_object()) {
            reader_.Expected(at, "an object of materials by mesh name", *materials);
            return table;
        }
        for (const auto& [name, value] : materials->items()) {
            // A null result means the value was not an object and has been reported, so no null
            // pointer enters the table.
            if (auto material = ReadMaterial(name, value, at.Key(name))) {
                table.emplace(name, std::move(material));
            }
        }
        std::vector<std::string> missing;
        for (const std::string& name : required) {
            // Looks in the JSON and not in the table, so a material that is present but malformed
            // is not reported as missing as well. With "player" and "spark" required and only
            // "player" present, the list holds "spark".
            if (!materials->contains(name)) {
                missing.push_back(name);
            }
        }
        if (!missing.empty()) {
            // All absent names go into a single message, placed at the "materials" object.
            reader_.Error(at, "missing a material for " + QuotedList(missing));
        }
        return table;
    }

    void ThrowIfProblems() { reader_.ThrowIfProblems(); }

private:
    std::shared_ptr<Material> ReadMaterial(const std::string& name, const json& value,
                                           const JsonLocation& at) {
        if (!value.is_object()) {
            reader_.Expected(at, kMaterialShape, value);
            return nullptr;
        }
        reader_.RejectUnknownKeys(value, at, kMaterialKeys);
        auto material = std::make_shared<Material>();
        material->name = name;
        if (const json* color = reader_.Required(value, at, "color", "the main colour")) {
            if (const std::optional<Rgba> main = reader_.Color(*color, at.Key("color"))) {
                // If the colour is absent or unreadable, the material keeps its default white and
                // reading goes on to "colors", so that problems there are found in the same run.
                material->color = *main;
            }
        }
        // This key is optional, so find is used and its absence is not an error.
        if (const auto colors = value.find("colors"); colors != value.end()) {
            ReadColors(*colors, at.Key("colors"), *material);
        }
        return material;
    }

    void ReadColors(const json& value, const JsonLocation& at, Material& material) {
        if (!value.is_object()) {
            reader_.Expected(at, "an object of colours by property name", value);
            return;
        }
        for (const auto& [property, color] : value.items()) {
            // An unreadable colour is left out of the material, and the others are still read.
            if (const std::optional<Rgba> read = reader_.Color(color, at.Key(property))) {
                material.SetColor(property, *read);
            }
        }
    }

    JsonReader reader_;
};

}  // namespace

MaterialTable MaterialsFile::Read(const std::filesystem::path& file,
                                  const std::vector<std::string>& required) {
    TextFile read = ReadTextFile(file);
    if (!read.text) {
        // There is no text to point into, so line and column are 0.
        throw DataError(
            {Diagnostic{file.string(), 0, 0, "cannot read the materials file: " + read.problem}});
    }
    return Parse(std::move(*read.text), file.string(), required);
}

MaterialTable MaterialsFile::Parse(std::string text, const std::string& file,
                                   const std::vector<std::string>& required) {
    const JsonDocument document = JsonDocument::Parse(std::move(text), file);
    Reader reader(document);
    MaterialTable table = reader.Read(required);
    // Must come before the return, since it is what turns the gathered problems into an exception.
    reader.ThrowIfProblems();
    return table;
}

}  // namespace rollover::engine
