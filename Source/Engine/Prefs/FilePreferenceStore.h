#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "Engine/Prefs/MemoryPreferenceStore.h"
#include "Engine/Prefs/PreferenceStore.h"

namespace rollover::engine {

// The desktop store: one JSON file, read when the store is made and replaced atomically on
// every write, so that nothing written is lost when the game is closed or crashes. Each write
// reads the file again under a lock of its directory and merges this run's writes into what
// another copy of the game may have saved meanwhile (see SetMerge); the run then reads the
// merged entries. A file whose contents are not preferences is moved aside (next to it, as
// "<name>.damaged-<n>"), reported with one warning, and the store starts empty. A file that
// cannot be read, or anything else in the file's place (a directory, a device, a FIFO), is
// reported and left alone, and the run's preferences live in memory only. Opening removes the
// temporary files that writers killed mid-write left behind. A write that fails is reported in
// the log and tried again with the next one; the value stays readable for the rest of the run.
class FilePreferenceStore final : public PreferenceStore {
public:
    // Looks up an environment variable; null when it is not set.
    using Getenv = std::function<const char*(const char* name)>;

    // $ROLLOVER_PREFS if set, else $XDG_DATA_HOME/rollover/prefs.json, else
    // ~/.local/share/rollover/prefs.json.
    static std::filesystem::path DefaultPath(const Getenv& getenv);
    static std::filesystem::path DefaultPath();

    explicit FilePreferenceStore(std::filesystem::path path);

    const std::filesystem::path& Path() const { return path_; }

    bool SaveFailing() const override { return inMemoryOnly_ || saveFailed_; }

private:
    std::optional<PreferenceValue> Find(std::string_view key) const override;
    void Put(std::string_view key, PreferenceValue value) override;
    void Erase(std::string_view key) override;

    void Load();
    void SetAside(std::string_view reason) const;
    PreferenceEntries ReadStored() const;
    void Save();

    std::filesystem::path path_;
    PreferenceEntries entries_;  // what the run reads
    // Writes not saved yet, by key; an absent value is a deletion.
    std::map<std::string, std::optional<PreferenceValue>, std::less<>> unsaved_;
    bool inMemoryOnly_ = false;
    bool saveFailed_ = false;
};

}  // namespace rollover::engine
