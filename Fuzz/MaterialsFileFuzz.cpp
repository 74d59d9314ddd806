// The materials file: a material per mesh name.
#include "Engine/Data/DataError.h"
#include "Engine/Render/MaterialsFile.h"
#include "Fuzz/FuzzInput.h"

// A DataError counts as a handled refusal and the run goes on; an exception of another type leaves
// this function and stops the fuzzer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        rollover::engine::MaterialsFile::Parse(std::string(rollover::fuzz::AsText(data, size)),
                                               "Materials.json", {"player"});
    } catch (const rollover::engine::DataError&) {
    }
    return 0;
}
