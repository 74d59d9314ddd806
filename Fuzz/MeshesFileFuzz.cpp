// The meshes file: the style of each mesh by name.
#include "Engine/Data/DataError.h"
#include "Engine/Render/MeshCatalogue.h"
#include "Fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        rollover::engine::MeshCatalogue::Parse(std::string(rollover::fuzz::AsText(data, size)),
                                               "Meshes.json");
    } catch (const rollover::engine::DataError&) {
    }
    return 0;
}
