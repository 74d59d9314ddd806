// The content's string tables against the four languages the game offers, and the fixed texts
// its scenes name against those tables.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Localization/CsvReader.h"
#include "Engine/Localization/StringTable.h"

namespace rollover::engine {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(ROLLOVER_SOURCE_DIR) / "Content";
const std::vector<std::string> kLocales = {"en", "de", "fr", "es"};

std::string ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// "table: key (locale)" for every locale column absent from the header and every empty cell.
std::vector<std::string> Untranslated(const std::string& table, std::string_view csv) {
    std::vector<std::string> missing;
    const std::vector<CsvRecord> records = ReadCsv(csv, table);
    if (records.empty()) {
        return {table + ": empty"};
    }
    const std::vector<std::string>& header = records.front().fields;
    for (const std::string& locale : kLocales) {
        if (std::find(header.begin(), header.end(), locale) == header.end()) {
            missing.push_back(table + ": no column " + locale);
        }
    }
    for (std::size_t r = 1; r < records.size(); ++r) {
        const std::vector<std::string>& fields = records[r].fields;
        if (fields.empty() || (fields.size() == 1 && fields[0].empty())) {
            continue;
        }
        for (std::size_t column = 1; column < header.size(); ++column) {
            if (column >= fields.size() || fields[column].empty()) {
                missing.push_back(table + ": " + fields[0] + " (" + header[column] + ")");
            }
        }
    }
    return missing;
}

// Every (table, key) a LocalizedText names anywhere in a scene file.
void CollectLocalizedTexts(const nlohmann::json& node,
                           std::vector<std::pair<std::string, std::string>>& found) {
    if (node.is_object()) {
        if (node.value("type", "") == "LocalizedText") {
            found.emplace_back(node.value("table", "Screens"), node.value("key", ""));
        }
        for (const auto& [name, child] : node.items()) {
            CollectLocalizedTexts(child, found);
        }
    } else if (node.is_array()) {
        for (const nlohmann::json& child : node) {
            CollectLocalizedTexts(child, found);
        }
    }
}

TEST(ContentStringsTest, AMissingLanguageOrCellIsFound) {
    EXPECT_EQ(Untranslated("T", "keys,en,de,fr,es\nok,a,b,c,d\nhole,a,,c,d\nshort,a,b\n"),
              (std::vector<std::string>{"T: hole (de)", "T: short (fr)", "T: short (es)"}));
    EXPECT_EQ(Untranslated("T", "keys,en,de\nk,a,b\n"),
              (std::vector<std::string>{"T: no column fr", "T: no column es"}));
}

TEST(ContentStringsTest, EveryKeyOfEveryTableIsInAllFourLanguages) {
    int tables = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(kContent / "Localization")) {
        if (entry.path().extension() != ".csv") {
            continue;
        }
        ++tables;
        for (const std::string& missing :
             Untranslated(entry.path().stem().string(), ReadWhole(entry.path()))) {
            ADD_FAILURE() << missing;
        }
    }
    EXPECT_GE(tables, 3) << "Cubes, Dialogues and Screens at least";
}

TEST(ContentStringsTest, EveryTextTheScenesNameIsInItsTableInAllFourLanguages) {
    std::vector<fs::path> scenes = {kContent / "Scenes" / "Main.json"};
    if (fs::is_directory(kContent / "Scenes" / "Templates")) {
        for (const fs::directory_entry& entry :
             fs::directory_iterator(kContent / "Scenes" / "Templates")) {
            scenes.push_back(entry.path());
        }
    }
    std::vector<std::pair<std::string, std::string>> named;
    for (const fs::path& scene : scenes) {
        CollectLocalizedTexts(nlohmann::json::parse(ReadWhole(scene)), named);
    }
    ASSERT_FALSE(named.empty());
    for (const auto& [table, key] : named) {
        const fs::path file = kContent / "Localization" / (table + ".csv");
        ASSERT_TRUE(fs::is_regular_file(file)) << "no table " << table << " for " << key;
        const StringTable strings = StringTable::Load(file);
        for (const std::string& locale : kLocales) {
            EXPECT_NE(strings.Find(key, locale), nullptr)
                << table << ": " << key << " (" << locale << ")";
        }
    }
}

}  // namespace
}  // namespace rollover::engine
