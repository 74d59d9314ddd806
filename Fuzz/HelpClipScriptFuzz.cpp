// Help clip scripts: the moves of a clip, played on the clip's cube. The script is read as if it
// were one of the content's clips, so that "cube NAME.cube" finds the real clip cubes.
#include "Engine/Data/DataError.h"
#include "Flow/HelpClipScript.h"
#include "Fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file =
        std::filesystem::path(ROLLOVER_CONTENT_DIR) / "Clips" / "fuzz.clip";
    try {
        rollover::ReadHelpClipScript(std::string(rollover::fuzz::AsText(data, size)), file, {});
    } catch (const rollover::engine::DataError&) {
        // A refused script is an answer; only a crash or undefined behaviour is a finding.
    }
    return 0;
}
