#include "Engine/Prefs/FilePreferenceStore.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Data/TextFile.h"
#include "Engine/Prefs/AtomicFile.h"
#include "Engine/Prefs/DirectoryLock.h"

namespace rollover::engine {
namespace {

using nlohmann::json;

// The file is one object from key to entry; an entry is an object with one member named by
// its kind: {"LAST_CUBE": {"string": "1-1"}, "MUSIC_VOLUME": {"float": 0.5}}. JSON has no
// infinities or NaN, so those floats are written as the strings below.
constexpr const char* kIntKind = "int";
constexpr const char* kFloatKind = "float";
constexpr const char* kStringKind = "string";

// Its message becomes the reason in the warning that SetAside logs.
struct DamagedFile : std::runtime_error {
    using std::runtime_error::runtime_error;
};

json EncodeFloat(float value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value > 0 ? "inf" : "-inf";
    }
    // Widening is exact, so DecodeFloat gets the same float back: 0.1f is written as
    // 0.10000000149011612 and narrows to 0.1f again.
    return static_cast<double>(value);
}

// Whatever is neither int nor float is taken to be a string, so a new kind of value needs a branch
// here and one in DecodeEntry.
json EncodeEntry(const PreferenceValue& value) {
    json entry = json::object();
    if (const auto* integer = std::get_if<int>(&value)) {
        entry[kIntKind] = *integer;
    } else if (const auto* real = std::get_if<float>(&value)) {
        entry[kFloatKind] = EncodeFloat(*real);
    } else {
        entry[kStringKind] = std::get<std::string>(value);
    }
    return entry;
}

std::string Encode(const PreferenceEntries& entries) {
    json document = json::object();
    for (const auto& [key, value] : entries) {
        document[key] = EncodeEntry(value);
    }
    try {
        return document.dump(2) + "\n";
    } catch (const json::type_error&) {
        // Only text that is not UTF-8 gets here. Writing it with replacement characters keeps
        // the file valid and every other entry saved.
        Log::Error(
            "Preferences hold text that is not UTF-8; it is saved with replacement "
            "characters");
        // The layout is the same as above, with an indent of 2 and no escaping to ASCII; only the
        // handling of bad bytes differs.
        return document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    }
}

int DecodeInt(const std::string& key, const json& value) {
    // The parser stores non-negative integers as unsigned, and is_number_integer holds for those
    // too, so they are dealt with first and in their own type. The range is checked before
    // narrowing: 3000000000 is refused instead of wrapping to a negative number. A number written
    // as 2.0 is a float to the parser and is refused as well.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)) {
            return static_cast<int>(value.get<std::uint64_t>());
        }
    } else if (value.is_number_integer()) {
        const auto wide = value.get<std::int64_t>();
        if (wide >= INT_MIN && wide <= INT_MAX) {
            return static_cast<int>(wide);
        }
    }
    throw DamagedFile("\"" + key + "\" is not a 32-bit integer");
}

float DecodeFloat(const std::string& key, const json& value) {
    if (value.is_number()) {
        const auto wide = value.get<double>();
        // Checked before the cast, since converting a double beyond the float range is undefined;
        // 1e39 is refused. A whole number such as 1 is accepted as a float.
        if (std::fabs(wide) <= static_cast<double>(FLT_MAX)) {
            return static_cast<float>(wide);
        }
    } else if (value == "nan") {
        return std::numeric_limits<float>::quiet_NaN();
    } else if (value == "inf") {
        return std::numeric_limits<float>::infinity();
    } else if (value == "-inf") {
        return -std::numeric_limits<float>::infinity();
    }
    throw DamagedFile("\"" + key + "\" is not a float");
}

PreferenceValue DecodeEntry(const std::string& key, const json& entry) {
    // Exactly one member, so that the kind is never ambiguous: an entry with both "int" and
    // "float" is damaged, as is one of an unknown kind.
    if (entry.is_object() && entry.size() == 1) {
        const auto member = entry.begin();
        if (member.key() == kIntKind) {
            return DecodeInt(key, member.value());
        }
        if (member.key() == kFloatKind) {
            return DecodeFloat(key, member.value());
        }
        if (member.key() == kStringKind && member.value().is_string()) {
            return member.value().get<std::string>();
        }
    }
    throw DamagedFile("\"" + key + "\" is not an object with one member \"int\", \"float\" or " +
                      "\"string\"");
}

// Preferences are a few hundred bytes; a file far larger is not ours to hold in memory.
constexpr std::size_t kMaxPreferencesFileBytes = 1 << 20;

// A file that could not be read at all may well hold good preferences (a permission, a
// passing I/O error): it is neither set aside nor written over.
struct UnreadableFile : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string ReadText(const std::filesystem::path& path) {
    std::error_code error;
    if (const auto size = std::filesystem::file_size(path, error);
        !error && size > kMaxPreferencesFileBytes) {
        throw DamagedFile("larger than " + std::to_string(kMaxPreferencesFileBytes) + " bytes");
    }
    TextFile read = ReadTextFile(path, kMaxPreferencesFileBytes);
    if (!read.text) {
        throw UnreadableFile(read.problem);
    }
    return std::move(*read.text);
}

PreferenceEntries Decode(const std::string& text) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& error) {
        // A syntax error, but also a number too large for a double.
        throw DamagedFile(error.what());
    }
    if (!document.is_object()) {
        throw DamagedFile("the top level is not an object");
    }
    PreferenceEntries entries;
    for (const auto& [key, entry] : document.items()) {
        // An exception from here abandons the entries gathered so far, so a caller never gets half
        // a file.
        entries.emplace(key, DecodeEntry(key, entry));
    }
    return entries;
}

// What stands at the file's place, following links.
enum class Occupant { Nothing, RegularFile, SomethingElse };

Occupant Examine(const std::filesystem::path& path) {
    std::error_code error;
    // Looks at the name itself without following a link. A dangling link is therefore not Nothing,
    // and as no regular file stands behind it, it ends up as SomethingElse. So does a path whose
    // status cannot be read.
    if (std::filesystem::symlink_status(path, error).type() ==
        std::filesystem::file_type::not_found) {
        return Occupant::Nothing;
    }
    return std::filesystem::status(path, error).type() == std::filesystem::file_type::regular
               ? Occupant::RegularFile
               : Occupant::SomethingElse;
}

// The temporary files of WriteFileAtomically are "<name>.tmp-" and six characters of mkstemp.
bool IsTemporaryOf(const std::string& name, const std::string& candidate) {
    const std::string prefix = name + ".tmp-";
    // The exact length keeps longer names out: for prefs.json the prefix has 15 characters, so
    // only names of 21 can match.
    return candidate.size() == prefix.size() + 6 && candidate.starts_with(prefix);
}

// A writer killed before its rename leaves its temporary file; nothing else would remove it.
void RemoveStaleTemporaries(const std::filesystem::path& path) {
    const std::filesystem::path directory =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const std::string name = path.filename().string();
    std::error_code error;
    std::filesystem::directory_iterator entries(directory, error);
    // Cleaning up is a best effort: an error in opening or walking the directory ends the loop
    // quietly. Errors on a single file go to a separate code, so that they do not stop the walk.
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        std::error_code ignored;
        if (IsTemporaryOf(name, entries->path().filename().string()) &&
            entries->symlink_status(ignored).type() == std::filesystem::file_type::regular) {
            std::filesystem::remove(entries->path(), ignored);
        }
    }
}

std::optional<PreferenceValue> Lookup(const PreferenceEntries& entries, std::string_view key) {
    if (const auto found = entries.find(key); found != entries.end()) {
        return found->second;
    }
    return std::nullopt;
}

// An empty variable counts as unset. Callers test this before building a path from the value,
// which must not be null.
bool IsSet(const char* value) {
    return value != nullptr && *value != '\0';
}

// The first "<name>.damaged-<n>" that does not exist yet, so that an earlier damaged file is
// never overwritten; empty when the directory cannot even be looked at.
std::optional<std::filesystem::path> FreeAsidePath(const std::filesystem::path& path) {
    for (int n = 1; n < INT_MAX; ++n) {
        std::filesystem::path candidate = path;
        candidate += ".damaged-" + std::to_string(n);
        std::error_code error;
        // Links are not followed, so even a dangling link makes its number count as taken.
        const auto type = std::filesystem::symlink_status(candidate, error).type();
        if (type == std::filesystem::file_type::not_found) {
            return candidate;
        }
        // The status could not be read for some reason other than absence; higher numbers would
        // most likely fail the same way.
        if (type == std::filesystem::file_type::none) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace

// The first usable variable decides: ROLLOVER_PREFS is taken as the whole file path, even a
// relative one, while the other two name directories. With only HOME=/home/user set, the result is
// /home/user/.local/share/rollover/prefs.json. The lookup is passed in, so the choice can be made
// without touching the real environment.
std::filesystem::path FilePreferenceStore::DefaultPath(const Getenv& getenv) {
    if (const char* explicitPath = getenv("ROLLOVER_PREFS"); IsSet(explicitPath)) {
        return explicitPath;
    }
    const std::filesystem::path relative = std::filesystem::path("rollover") / "prefs.json";
    // Relative data directories are to be ignored, as the XDG base directory rules say.
    if (const char* dataHome = getenv("XDG_DATA_HOME");
        IsSet(dataHome) && std::filesystem::path(dataHome).is_absolute()) {
        return dataHome / relative;
    }
    if (const char* home = getenv("HOME"); IsSet(home)) {
        return std::filesystem::path(home) / ".local" / "share" / relative;
    }
    // Without a home directory the working directory is the only place left.
    return relative;
}

std::filesystem::path FilePreferenceStore::DefaultPath() {
    return DefaultPath([](const char* name) { return std::getenv(name); });
}

// Find never goes back to the file, so changes made to it from outside after this point go unseen,
// and the next save replaces them.
FilePreferenceStore::FilePreferenceStore(std::filesystem::path path) : path_(std::move(path)) {
    Load();
}

std::optional<PreferenceValue> FilePreferenceStore::Find(std::string_view key) const {
    return Lookup(entries_, key);
}

void FilePreferenceStore::Put(std::string_view key, PreferenceValue value) {
    entries_.insert_or_assign(std::string(key), value);
    unsaved_.insert_or_assign(std::string(key), std::move(value));
    Save();
}

void FilePreferenceStore::Erase(std::string_view key) {
    if (const auto found = entries_.find(key); found != entries_.end()) {
        entries_.erase(found);
        unsaved_.insert_or_assign(std::string(key), std::nullopt);
        Save();
    }
}

void FilePreferenceStore::Load() {
    switch (Examine(path_)) {
        case Occupant::Nothing:
            break;  // nothing stored yet
        case Occupant::SomethingElse:
            inMemoryOnly_ = true;
            Log::Warning("Preferences file " + path_.string() +
                         " is not a regular file; it is left as it is and preferences are kept "
                         "in memory for this run");
            return;
        case Occupant::RegularFile:
            try {
                entries_ = Decode(ReadText(path_));
            } catch (const UnreadableFile& failure) {
                inMemoryOnly_ = true;
                Log::Warning("Preferences file " + path_.string() + " cannot be read (" +
                             failure.what() +
                             "); it is left as it is and preferences are kept in memory for "
                             "this run");
                return;
            } catch (const std::exception& damage) {
                SetAside(damage.what());
            }
            break;
    }
    RemoveStaleTemporaries(path_);
}

void FilePreferenceStore::SetAside(std::string_view reason) const {
    std::string outcome = "it could not be moved aside (its directory cannot be read)";
    if (const auto aside = FreeAsidePath(path_)) {
        std::error_code error;
        // Moving the file keeps its contents for later inspection and frees the path for the next
        // save.
        std::filesystem::rename(path_, *aside, error);
        outcome = error ? "it could not be moved aside (" + error.message() + ")"
                        : "moved it to " + aside->string();
    }
    Log::Warning("Preferences file " + path_.string() + " is damaged (" + std::string(reason) +
                 "); " + outcome + "; starting with defaults");
}

PreferenceEntries FilePreferenceStore::ReadStored() const {
    if (Examine(path_) != Occupant::RegularFile) {
        // Nothing stored, or something the rename will refuse to replace and report.
        return {};
    }
    try {
        return Decode(ReadText(path_));
    } catch (const DamagedFile& damage) {
        SetAside(damage.what());
        return {};
    }
}

void FilePreferenceStore::Save() {
    if (inMemoryOnly_) {
        return;
    }
    try {
        // Another copy of the game may have saved since this one read the file: what it
        // stored is read again under the lock, and this run's writes are merged into it.
        const DirectoryLock lock(path_.has_parent_path() ? path_.parent_path()
                                                         : std::filesystem::path("."));
        PreferenceEntries stored = ReadStored();
        for (const auto& [key, value] : unsaved_) {
            if (value) {
                stored.insert_or_assign(key, Merged(key, Lookup(stored, key), *value));
            } else if (const auto found = stored.find(key); found != stored.end()) {
                stored.erase(found);
            }
        }
        WriteFileAtomically(path_, Encode(stored));
        entries_ = std::move(stored);
        unsaved_.clear();
        saveFailed_ = false;
    } catch (const std::exception& failure) {
        // The writes stay unsaved, for the next write to try again.
        saveFailed_ = true;
        Log::Error("Preferences could not be saved to " + path_.string() + ": " + failure.what());
    }
}

}  // namespace rollover::engine
