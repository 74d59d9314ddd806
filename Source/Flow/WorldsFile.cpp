/*
 * Reads the worlds JSON into World records and gathers the problems of its values into one
 * DataError. Read loads the text under a size limit and passes it to Parse, which finds the file's
 * folder within the content root, parses the JSON and gives both to Reader. Reader walks down from
 * the root through worlds to cubes; a bad value is noted in the shared JsonReader and leaves an
 * empty or default field, so that the walk can go on. Parse returns the worlds only when no
 * problem was noted.
 */
#include "Flow/WorldsFile.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "Engine/Audio/AudioClipCatalogue.h"
#include "Engine/Data/ContentPath.h"
#include "Engine/Data/DataError.h"
#include "Engine/Data/JsonDocument.h"
#include "Engine/Data/JsonReader.h"
#include "Engine/Data/ReadContext.h"
#include "Engine/Data/TextFile.h"
#include "Engine/Math/Rgba.h"
#include "Engine/Scene/ComponentRegistry.h"
#include "Flow/CubeIdentifier.h"
#include "Flow/HelpClips.h"

namespace rollover {
namespace {

namespace fs = std::filesystem;
using engine::Diagnostic;
using engine::JsonDocument;
using engine::Quoted;
using engine::QuotedList;
using json = nlohmann::json;
using Location = engine::JsonLocation;

// Nine worlds of five cubes take a few kilobytes.
constexpr std::size_t kMaxWorldsFileBytes = std::size_t{1} << 20;

// The keys allowed at each level. A misspelt optional key such as "vidoe" is thus reported instead
// of silently passed over, and a new field needs its key added here as well as its reading code.
const std::vector<std::string> kRootKeys = {"worlds"};
const std::vector<std::string> kWorldKeys = {"colorTop", "colorBottom", "soundtrack", "cubes"};
const std::vector<std::string> kCubeKeys = {"cube", "dialogue", "video"};

// Walks one document: Read comes first, then TakeProblems. The catalogue and the help clips are
// borrowed and may be null, in which case the names are accepted without being looked up; when
// given, they must stay valid during the walk.
class Reader {
public:
    Reader(const JsonDocument& document, fs::path contentRoot, std::string folderInRoot,
           const engine::AudioClipCatalogue* sounds, const HelpClips* clips)
        : reader_(document),
          contentRoot_(std::move(contentRoot)),
          folderInRoot_(std::move(folderInRoot)),
          sounds_(sounds),
          clips_(clips) {}

    std::vector<World> Read() {
        std::vector<World> worlds;
        const json& root = reader_.document().root();
        // The key lookups that follow need an object, so any other root ends the walk here.
        if (!root.is_object()) {
            reader_.Error(
                {}, "expected an object {\"worlds\": [...]}, got " + engine::DescribeJson(root));
            return worlds;
        }
        reader_.RejectUnknownKeys(root, {}, kRootKeys);
        const json* list = reader_.Required(root, {}, "worlds", "an array of worlds");
        if (!list) {
            return worlds;
        }
        const Location at = Location{}.Key("worlds");
        if (!list->is_array()) {
            reader_.Expected(at, "an array of worlds", *list);
            return worlds;
        }
        // A wrong count is noted without returning: the entries are still read, so that their own
        // problems show up in the same run.
        if (list->empty() || list->size() > CubeIdentifier::WOLRD_COUNT) {
            reader_.Error(at, "expected 1 to " + std::to_string(CubeIdentifier::WOLRD_COUNT) +
                                  " worlds, got " + std::to_string(list->size()));
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            worlds.push_back(ReadWorld((*list)[i], at.Index(i)));
        }
        return worlds;
    }

    // An empty result means that what Read returned is complete.
    std::vector<Diagnostic> TakeProblems() { return reader_.TakeProblems(); }

private:
    // Returns a world in every case, filled as far as the values could be read. The missing parts
    // keep their defaults, which is harmless because each such case also notes a problem that
    // makes Parse throw.
    World ReadWorld(const json& value, const Location& at) {
        World world;
        if (!value.is_object()) {
            reader_.Expected(
                at, "a world {\"colorTop\", \"colorBottom\", \"soundtrack\", \"cubes\"}", value);
            return world;
        }
        reader_.RejectUnknownKeys(value, at, kWorldKeys);
        ReadColor(value, at, "colorTop", world.colorTop);
        ReadColor(value, at, "colorBottom", world.colorBottom);
        world.soundtrack = ReadSoundtrack(value, at);
        const json* cubes = reader_.Required(value, at, "cubes", "an array of 5 cubes");
        if (!cubes) {
            return world;
        }
        const Location cubesAt = at.Key("cubes");
        if (!cubes->is_array()) {
            reader_.Expected(cubesAt, "an array of 5 cubes", *cubes);
            return world;
        }
        // As with the number of worlds, a wrong size does not stop the reading: six cubes give one
        // problem for the count, and all six are still checked.
        if (cubes->size() != CubeIdentifier::WOLRD_SIZE) {
            reader_.Error(cubesAt, "expected exactly " +
                                       std::to_string(CubeIdentifier::WOLRD_SIZE) +
                                       " cubes (every world has as many), got " +
                                       std::to_string(cubes->size()));
        }
        for (std::size_t i = 0; i < cubes->size(); ++i) {
            world.cubes.push_back(ReadCube((*cubes)[i], cubesAt.Index(i)));
        }
        return world;
    }

    CubeTemplate ReadCube(const json& value, const Location& at) {
        CubeTemplate cube;
        if (!value.is_object()) {
            reader_.Expected(at, "a cube {\"cube\": path, \"dialogue\": path, \"video\": name}",
                             value);
            return cube;
        }
        reader_.RejectUnknownKeys(value, at, kCubeKeys);
        if (const json* file = reader_.Required(value, at, "cube", "a cube file's path")) {
            cube.cube = ReadPath(*file, at.Key("cube"), "a cube file's path");
        }
        // Looked up with find rather than Required: the dialogue and the video may be absent, and
        // their fields then stay empty.
        if (const auto dialogue = value.find("dialogue"); dialogue != value.end()) {
            cube.dialogue = ReadPath(*dialogue, at.Key("dialogue"), "a dialogue document's path");
        }
        if (const auto video = value.find("video"); video != value.end()) {
            cube.video = ReadVideo(*video, at.Key("video"));
        }
        return cube;
    }

    // Writes to out only when a colour was read; otherwise out keeps the value it came with.
    void ReadColor(const json& world, const Location& at, const std::string& key,
                   engine::Rgba& out) {
        const json* value =
            reader_.Required(world, at, key, "a colour \"#rrggbb\" or \"#rrggbbaa\"");
        if (!value) {
            return;
        }
        if (const std::optional<engine::Rgba> color = reader_.Color(*value, at.Key(key))) {
            out = *color;
        }
    }

    // Turns the required name into a clip, or nullptr when there is none to give. With a catalogue
    // the name must be found in it; without one, namedOnly_ supplies a clip from the name alone,
    // so that a file can be read without the sounds at hand.
    engine::AudioClipRef ReadSoundtrack(const json& world, const Location& at) {
        static const std::string kExpected = "the name of a sound clip";
        const json* value = reader_.Required(world, at, "soundtrack", kExpected);
        if (!value) {
            return nullptr;
        }
        const std::string name = reader_.Name(*value, at.Key("soundtrack"), kExpected);
        // An empty name stops here, before the lookup could report it a second time as an unknown
        // clip.
        if (name.empty()) {
            return nullptr;
        }
        if (!sounds_) {
            return namedOnly_.Add(name);
        }
        if (engine::AudioClipRef clip = sounds_->Find(name)) {
            return clip;
        }
        // The known names are gathered only for the message, once the lookup has failed.
        const std::vector<std::string> known = sounds_->Names();
        reader_.Error(at.Key("soundtrack"), "expected the name of a sound clip of the content (" +
                                                (known.empty() ? std::string("there are none")
                                                               : "one of " + QuotedList(known)) +
                                                "), got " + Quoted(name));
        return nullptr;
    }

    std::string ReadVideo(const json& value, const Location& at) {
        std::string name = reader_.Name(value, at, "the name of a help video clip");
        // Returned as it is when empty, when there is no clip list to check against, or when the
        // list has it. Only a name missing from a given list goes on to the error.
        if (name.empty() || !clips_ || clips_->Contains(name)) {
            return name;
        }
        const std::vector<std::string> known = clips_->Names();
        reader_.Error(
            at,
            "expected the name of a help clip in " + std::string(HelpClips::kFolder) + " (" +
                (known.empty() ? std::string("there are none") : "one of " + QuotedList(known)) +
                "), got " + Quoted(name));
        return {};
    }

    // Turns a path written in the file into a checked content path, empty when it does not read or
    // resolve.
    engine::ContentPath ReadPath(const json& value, const Location& at,
                                 const std::string& expected) {
        const std::string written = reader_.Name(value, at, expected);
        if (written.empty()) {
            return {};
        }
        // Written relative to the worlds file's folder; an absolute path stays absolute, so
        // that the content check refuses it as such.
        const fs::path relative = fs::path(written).has_root_path()
                                      ? fs::path(written)
                                      : fs::path(folderInRoot_) / written;
        // The path is resolved from the content root, hence the folder put in front: with
        // folderInRoot_ "Data", the written "Cubes/a.json" becomes "Data/Cubes/a.json".
        // generic_string keeps forward slashes on each platform.
        engine::ContentResolution resolved =
            engine::ResolveContentPath(contentRoot_, relative.generic_string());
        if (!resolved.path) {
            reader_.Error(at, resolved.error);
            return {};
        }
        return std::move(*resolved.path);
    }

    engine::JsonReader reader_;
    fs::path contentRoot_;
    std::string folderInRoot_;
    const engine::AudioClipCatalogue* sounds_;
    const HelpClips* clips_;
    // Soundtracks by name when no catalogue is given: one clip per name.
    engine::AudioClipCatalogue namedOnly_;
};

// The file's folder relative to the content root ("" for the root itself), or nullopt when it
// lies outside.
std::optional<std::string> FolderInRoot(const fs::path& file, const fs::path& root) {
    std::error_code error;
    // Both paths are made absolute and canonical first, so that relative spellings, ".." parts and
    // links to the same folder compare as equal.
    const fs::path folder = fs::weakly_canonical(fs::absolute(file, error).parent_path(), error);
    const fs::path base = fs::weakly_canonical(fs::absolute(root, error), error);
    if (error) {
        return std::nullopt;
    }
    const fs::path relative = folder.lexically_relative(base);
    // lexically_relative gives an empty path when none can be formed, as between two drives on
    // Windows.
    if (relative.empty()) {
        return std::nullopt;
    }
    // The same folder comes out as "."; the empty string keeps that dot out of the joined paths.
    if (relative == ".") {
        return std::string();
    }
    // Compares the first path element, not the first characters: "../Data" lies outside, while a
    // folder named "..Data" lies inside.
    if (*relative.begin() == "..") {
        return std::nullopt;
    }
    return relative.generic_string();
}

}  // namespace

std::vector<World> WorldsFile::Read(const fs::path& file, const Options& options) {
    engine::TextFile read = engine::ReadTextFile(file, kMaxWorldsFileBytes);
    if (!read.text) {
        // The zeros name no place in the text, since the problem concerns the file as a whole.
        throw engine::DataError({Diagnostic{file.string(), 0, 0, read.problem}});
    }
    return Parse(std::move(*read.text), file, options);
}

// Works on text already in memory; the file's path serves to name it in problems and to find its
// folder.
std::vector<World> WorldsFile::Parse(std::string text, const fs::path& file,
                                     const Options& options) {
    const fs::path root = options.contentRoot.empty() ? file.parent_path() : options.contentRoot;
    // For a bare name such as "worlds.json" parent_path is empty, and "." then stands for the
    // current folder, here and in the Reader's root below.
    const std::optional<std::string> folder = FolderInRoot(file, root.empty() ? "." : root);
    if (!folder) {
        throw engine::DataError({Diagnostic{
            file.string(), 0, 0,
            "the worlds file lies outside the content root \"" + root.string() + "\""}});
    }
    const JsonDocument document = JsonDocument::Parse(std::move(text), file.string());
    Reader reader(document, root.empty() ? fs::path(".") : root, *folder, options.sounds,
                  options.clips);
    std::vector<World> worlds = reader.Read();
    std::vector<Diagnostic> problems = reader.TakeProblems();
    // One problem anywhere discards all the worlds, so the caller gets either the complete list or
    // the exception.
    if (!problems.empty()) {
        throw engine::DataError(std::move(problems));
    }
    return worlds;
}

}  // namespace rollover
