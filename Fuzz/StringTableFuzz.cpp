// String tables: CSV with a keys column and one column per locale.
#include "Engine/Data/DataError.h"
#include "Engine/Localization/StringTable.h"
#include "Fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto table = rollover::engine::StringTable::Parse(
            "Cubes", rollover::fuzz::AsText(data, size), "Cubes.csv");
        table.Find("1-1", "en");
    } catch (const rollover::engine::DataError&) {
    }
    return 0;
}
