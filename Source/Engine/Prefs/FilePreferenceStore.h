#pragma once

#include <filesystem>
#include <functional>

#include "Engine/Prefs/MemoryPreferenceStore.h"
#include "Engine/Prefs/PreferenceStore.h"

namespace rollover::engine {

// The desktop store: one JSON file, read once when the store is made and replaced
// atomically on every write, so that nothing written is lost when the game is closed or
// crashes. A file that cannot be loaded, for whatever reason, is moved aside (next to it, as
// "<name>.damaged-<n>"), reported with one warning, and the store starts empty. Anything else in
// the file's place (a directory, a device, a FIFO) is reported and left alone, and the run's
// preferences live in memory only. Opening removes the temporary files that writers killed
// mid-write left behind. A write that fails is reported in the log; the value stays readable
// for the rest of the run.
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

private:
    std::optional<PreferenceValue> Find(std::string_view key) const override;
    void Put(std::string_view key, PreferenceValue value) override;
    void Erase(std::string_view key) override;

    void Load();
    void SetAside(std::string_view reason) const;
    void Save() const;

    std::filesystem::path path_;
    PreferenceEntries entries_;
    bool inMemoryOnly_ = false;
};

}  // namespace rollover::engine
