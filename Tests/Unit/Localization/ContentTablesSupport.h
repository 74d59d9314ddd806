#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ContentPath.h"
#include "Engine/Localization/CsvReader.h"

namespace rollover::testing {

inline const std::filesystem::path kContentTables = kContent / "Localization";
// The languages the game ships, in the order the language choice offers them.
inline const std::vector<std::string> kLocales = {"en", "de", "fr", "es"};

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The keys of a string table file in file order; the table itself only answers lookups.
inline std::vector<std::string> TableKeys(const std::filesystem::path& file) {
    std::vector<std::string> keys;
    const std::vector<engine::CsvRecord> records = engine::ReadCsv(ReadText(file), file.string());
    // Row 0 is the header with the column names, so the keys start at row 1. Rows with an empty
    // first field are left out, while duplicate keys are kept.
    for (std::size_t row = 1; row < records.size(); ++row) {
        const std::string& key = records[row].fields.front();
        if (!key.empty()) {
            keys.push_back(key);
        }
    }
    return keys;
}

}  // namespace rollover::testing
