// The fixed texts the content's scenes name, against the string tables (that every table is in
// all four languages is ContentTablesTest's).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Localization/StringTable.h"
#include "Unit/Localization/ContentTablesSupport.h"

namespace rollover::engine {
namespace {

namespace fs = std::filesystem;

using rollover::testing::kContent;
using rollover::testing::kLocales;

std::string ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every (table, key) a LocalizedText names anywhere in a scene file.
void CollectLocalizedTexts(const nlohmann::json& node,
                           std::vector<std::pair<std::string, std::string>>& found) {
    if (node.is_object()) {
        // A text without a key gets it at run time (the help clip's caption), checked where
        // the key is made.
        if (node.value("type", "") == "LocalizedText" && node.contains("key")) {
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

TEST(ContentStringsTest, EveryTextTheScenesNameIsInItsTableInAllFourLanguages) {
    std::vector<fs::path> scenes = {kContent / "Scenes" / "Main.json"};
    // The folder may be absent, and iterating over a missing one would throw. Its entries are
    // taken without a filter, so whatever lies there has to parse as JSON.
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
    // Without this, a collector that found nothing would let the loop below pass without checking
    // anything.
    ASSERT_FALSE(named.empty());
    for (const auto& [table, key] : named) {
        const fs::path file = kContent / "Localization" / (table + ".csv");
        // Ends the test when the file is missing, because there is nothing to load. A missing
        // translation only adds a failure, so the rest are still listed.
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
