// The worlds file, read inside the repository's content so that its cubes and dialogues load.
#include "Engine/Data/DataError.h"
#include "Flow/WorldsFile.h"
#include "Fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        rollover::WorldsFile::Parse(std::string(rollover::fuzz::AsText(data, size)),
                                    std::string(ROLLOVER_CONTENT_DIR) + "/Worlds.json",
                                    {ROLLOVER_CONTENT_DIR, nullptr});
    } catch (const rollover::engine::DataError&) {
    }
    return 0;
}
