// The preference file: whatever the disk holds, the store opens with defaults or the entries.
#include "Engine/Core/Log.h"
#include "Engine/Prefs/FilePreferenceStore.h"
#include "Fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const rollover::engine::ScopedLogSink quiet([](auto, auto) {});
    const auto file = rollover::fuzz::ScratchFile(rollover::fuzz::AsText(data, size), "prefs.json");
    {
        rollover::engine::FilePreferenceStore store(file);
        store.GetString("LAST_CUBE", "1-1");
        store.GetFloat("MUSIC_VOLUME", 1.0f);
        store.GetInt("DIALOGUES", 1);
    }
    // A damaged file was moved aside; leave none behind for the next input.
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        std::filesystem::remove_all(entry.path());
    }
    return 0;
}
