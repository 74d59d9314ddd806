/*
 * Reads named mesh styles from JSON and looks them up by name. Load fetches the text for Parse,
 * which checks the outer shape of the document and then lets one StyleReader read each style in
 * turn. The reader appends to a problem list owned by Parse, so one exception can report faults
 * from several meshes. A catalogue is returned only if that list stays empty.
 */
#include "Engine/Render/MeshCatalogue.h"

#include <array>
#include <utility>
#include <vector>

#include "Engine/Data/DataError.h"
#include "Engine/Data/JsonDocument.h"
#include "Engine/Data/TextFile.h"

namespace rollover::engine {
namespace {

// Pairs the spelling used in content files with its enum value. The same table drives both parsing
// and the list of choices in error messages, so the two cannot drift apart.
template <class E>
struct NamedValue {
    std::string_view name;
    E value;
};

// MeshShape::Shadow has no entry because the renderer makes that shape itself, so "shadow" is
// rejected as a shape in a file. A new shape needs an entry here, and the array's size raised,
// before content can name it.
constexpr std::array<NamedValue<MeshShape>, 6> kShapes{{{"block", MeshShape::Block},
                                                        {"tile", MeshShape::Tile},
                                                        {"gem", MeshShape::Gem},
                                                        {"beam", MeshShape::Beam},
                                                        {"spark", MeshShape::Spark},
                                                        {"plane", MeshShape::Plane}}};
constexpr std::array<NamedValue<SurfaceMarking>, 6> kMarkings{{{"none", SurfaceMarking::None},
                                                               {"chevron", SurfaceMarking::Chevron},
                                                               {"stripe", SurfaceMarking::Stripe},
                                                               {"cracks", SurfaceMarking::Cracks},
                                                               {"ring", SurfaceMarking::Ring},
                                                               {"grip", SurfaceMarking::Grip}}};

template <class E, std::size_t N>
std::string NameList(const std::array<NamedValue<E>, N>& names) {
    std::string list;
    for (const auto& entry : names) {
        // The first entry gets only an opening quote and later ones a comma as well, so block and
        // tile give "block", "tile" with the quotes included.
        list += (list.empty() ? "\"" : ", \"") + std::string(entry.name) + "\"";
    }
    return list;
}

// Reads one style, adding a diagnostic for each key that is wrong.
class StyleReader {
public:
    StyleReader(const JsonDocument& document, std::vector<Diagnostic>& problems)
        : document_(document), problems_(problems) {}

    // Starts from the defaults and overwrites only the keys that are present and well formed. The
    // pointer is the style's JSON pointer, used to place diagnostics.
    MeshStyle Read(const nlohmann::json& value, const std::string& pointer) {
        MeshStyle style;
        if (!value.is_object()) {
            problems_.push_back(document_.ErrorAt(pointer, "expected a mesh style object"));
            return style;
        }
        for (const auto& [key, item] : value.items()) {
            // A key may itself contain a slash, which would otherwise read as a further step in
            // the pointer. For an ordinary key such as "bevel" in "player" the result is
            // /meshes/player/bevel.
            const std::string at = pointer + "/" + JsonDocument::EscapeToken(key);
            if (key == "shape") {
                Enum(item, at, kShapes, style.shape);
            } else if (key == "marking") {
                Enum(item, at, kMarkings, style.marking);
            } else if (key == "size") {
                Vector(item, at, style.size);
            } else if (key == "offset") {
                Vector(item, at, style.offset);
            } else if (key == "bevel") {
                Number(item, at, style.bevel);
            } else if (key == "gloss") {
                Number(item, at, style.gloss);
            } else if (key == "glow") {
                Number(item, at, style.glow);
            } else if (key == "shadow") {
                Number(item, at, style.shadow);
            } else if (key == "shadowLevel") {
                Number(item, at, style.shadowLevel);
            } else if (key == "additive") {
                Flag(item, at, style.additive);
            } else if (key == "grip") {
                // Separate from the "grip" marking: this flag can be combined with any marking.
                Flag(item, at, style.grip);
            } else {
                // ErrorAtKey is used here, unlike the other cases, because it is the key that is
                // wrong and not its value.
                problems_.push_back(document_.ErrorAtKey(
                    at, "unknown mesh style key \"" + key +
                            "\"; expected shape, size, offset, bevel, marking, grip, gloss, "
                            "glow, additive, shadow or shadowLevel"));
            }
        }
        return style;
    }

private:
    void Flag(const nlohmann::json& item, const std::string& at, bool& out) {
        if (item.is_boolean()) {
            out = item.get<bool>();
        } else {
            problems_.push_back(document_.ErrorAt(at, "expected true or false"));
        }
    }
    void Number(const nlohmann::json& item, const std::string& at, float& out) {
        if (item.is_number()) {
            // Whole numbers are accepted too, so 1 and 1.0 give the same result.
            out = item.get<float>();
        } else {
            problems_.push_back(document_.ErrorAt(at, "expected a number"));
        }
    }
    void Vector(const nlohmann::json& item, const std::string& at, Float3& out) {
        // The length is tested before the elements are indexed, and all three are tested before
        // any is stored, so a bad vector leaves the default whole.
        if (item.is_array() && item.size() == 3 && item[0].is_number() && item[1].is_number() &&
            item[2].is_number()) {
            out = {item[0].get<float>(), item[1].get<float>(), item[2].get<float>()};
        } else {
            problems_.push_back(document_.ErrorAt(at, "expected three numbers [x, y, z]"));
        }
    }
    template <class E, std::size_t N>
    void Enum(const nlohmann::json& item, const std::string& at,
              const std::array<NamedValue<E>, N>& names, E& out) {
        if (item.is_string()) {
            for (const auto& entry : names) {
                // The match is exact, including case: "Block" is not "block".
                if (entry.name == item.get<std::string>()) {
                    out = entry.value;
                    return;
                }
            }
        }
        // Reached both by a value that is not a string and by a string that matches no entry.
        problems_.push_back(document_.ErrorAt(at, "expected one of " + NameList(names)));
    }

    // Both references must outlive the reader; in Parse they are locals declared before it.
    const JsonDocument& document_;
    std::vector<Diagnostic>& problems_;
};

}  // namespace

MeshCatalogue MeshCatalogue::Load(const std::filesystem::path& file) {
    TextFile read = ReadTextFile(file);
    if (!read.text) {
        throw DataError({Diagnostic{file.string(), 0, 0, read.problem}});
    }
    return Parse(std::move(*read.text), file.string());
}

MeshCatalogue MeshCatalogue::Parse(std::string text, std::string fileName) {
    const JsonDocument document = JsonDocument::Parse(std::move(text), std::move(fileName));
    std::vector<Diagnostic> problems;
    MeshCatalogue catalogue;
    const nlohmann::json& root = document.root();
    // Indexing a const JSON object needs the key to exist, so contains is tested before
    // root["meshes"]. Without this object there is nothing to walk, so the error is thrown at
    // once.
    if (!root.is_object() || !root.contains("meshes") || !root["meshes"].is_object()) {
        throw DataError({document.ErrorAt("", "expected {\"meshes\": {name: style, ...}}")});
    }
    StyleReader reader(document, problems);
    for (const auto& [name, value] : root["meshes"].items()) {
        // A faulty style is stored as well, but the catalogue is then dropped by the throw below.
        catalogue.Set(name, reader.Read(value, "/meshes/" + JsonDocument::EscapeToken(name)));
    }
    if (!problems.empty()) {
        throw DataError(std::move(problems));
    }
    return catalogue;
}

const MeshStyle& MeshCatalogue::Find(std::string_view name) const {
    // Static, so that the returned reference stays valid after the call; unknown names all share
    // this one object.
    static const MeshStyle fallback;
    // The map's std::less<> compares keys with a string_view directly, without building a string
    // for each lookup.
    const auto found = styles_.find(name);
    return found != styles_.end() ? found->second : fallback;
}

}  // namespace rollover::engine
