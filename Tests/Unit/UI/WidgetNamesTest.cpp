#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "UI/WidgetNames.h"

// The names drivers and tests look the main scene's objects up by: one list in the code, one
// in Tests/WidgetNames.json for the window and browser tests, and both held to the scene.
namespace rollover {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = ROLLOVER_SOURCE_DIR;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void CollectNames(const nlohmann::json& node, std::set<std::string>& names) {
    if (node.is_object()) {
        if (const auto name = node.find("name"); name != node.end() && name->is_string()) {
            names.insert(name->get<std::string>());
        }
    }
    if (node.is_structured()) {
        for (const auto& child : node) {
            CollectNames(child, names);
        }
    }
}

std::set<std::string> MainSceneNames() {
    std::set<std::string> names;
    CollectNames(nlohmann::json::parse(ReadAll(kSource / "Content" / "Scenes" / "Main.json")),
                 names);
    return names;
}

std::map<std::string, std::string> SharedList() {
    return nlohmann::json::parse(ReadAll(kSource / "Tests" / "WidgetNames.json"))
        .get<std::map<std::string, std::string>>();
}

TEST(WidgetNames, TheSharedListIsTheCodesListAndEveryNameIsInTheMainScene) {
    std::map<std::string, std::string> code;
    for (const auto& [key, name] : widgets::kAll) {
        EXPECT_TRUE(code.emplace(key, name).second) << "the key " << key << " twice";
    }
    EXPECT_EQ(SharedList(), code);
    const std::set<std::string> scene = MainSceneNames();
    for (const auto& [key, name] : code) {
        EXPECT_TRUE(scene.contains(name)) << "no object \"" << name << "\" in Main.json";
    }
}

// A name of the scene written out in a test instead of read from the list would go stale
// unseen when the scene renames the object.
TEST(WidgetNames, TheWindowAndBrowserTestsSpellNoNameOfTheSceneThemselves) {
    const std::set<std::string> scene = MainSceneNames();
    const std::regex quoted(R"((["'])([^"'\n]+)\1)");
    int files = 0;
    for (const fs::path& folder : {kSource / "Tests" / "Window", kSource / "Tests" / "Browser"}) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".py" && extension != ".mjs") {
                continue;
            }
            ++files;
            std::istringstream lines(ReadAll(entry.path()));
            int number = 0;
            for (std::string line; std::getline(lines, line);) {
                ++number;
                for (std::sregex_iterator m(line.begin(), line.end(), quoted), end; m != end; ++m) {
                    EXPECT_FALSE(scene.contains((*m)[2].str()))
                        << entry.path().filename().string() << ":" << number << ": "
                        << (*m)[0].str() << " is to be read from Tests/WidgetNames.json";
                }
            }
        }
    }
    EXPECT_GT(files, 5);
}

}  // namespace
}  // namespace rollover
