#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Core/Utf8.h"
#include "Engine/Localization/LocalizationService.h"
#include "Engine/Localization/StringTable.h"
#include "Unit/Localization/ContentTablesSupport.h"

namespace rollover::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

const std::filesystem::path& kTables = rollover::testing::kContentTables;

using rollover::testing::kLocales;

// The dialogue panel types texts out a few characters a second; longer ones try the reader's
// patience.
constexpr std::size_t kLongestDialogueText = 140;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

// The order of the files is up to the file system, so callers must not rely on it.
std::vector<std::filesystem::path> TableFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(kTables)) {
        if (entry.path().extension() == ".csv") {
            files.push_back(entry.path());
        }
    }
    return files;
}

TEST(ContentTablesTest, EveryTextOfEveryTableIsWrittenInAllFourLanguages) {
    const std::vector<std::filesystem::path> files = TableFiles();
    ASSERT_GE(files.size(), 3u) << "Cubes, Dialogues and Screens";
    for (const std::filesystem::path& file : files) {
        const StringTable table = StringTable::Load(file);
        EXPECT_THAT(table.localeCodes(), ElementsAreArray(kLocales)) << file;
        const std::vector<std::string> keys = rollover::testing::TableKeys(file);
        EXPECT_EQ(keys.size(), table.size()) << file;
        for (const std::string& key : keys) {
            for (const std::string& locale : kLocales) {
                const std::string* text = table.Find(key, locale);
                if (text == nullptr) {
                    ADD_FAILURE() << table.name() << ": " << key << " has no " << locale << " text";
                    continue;
                }
                // A stray space is the mark of a field split at a comma meant to be quoted.
                EXPECT_FALSE(IsSpace(text->front()) || IsSpace(text->back()))
                    << table.name() << ": " << key << " in " << locale << ": \"" << *text << '"';
                if (table.name() == "Dialogues") {
                    EXPECT_LE(Utf8Length(*text), kLongestDialogueText) << key << " in " << locale;
                }
            }
        }
    }
}

// Every table speaks one language of its own per locale: French sets a no-break space before
// ?, ! and : and writes one kind of apostrophe, and the German and French texts call the
// fragments by the story's one word, so a help caption and a dialogue never seem to mean two
// different things; the menu's button bears the name of the screen it opens.
TEST(ContentTablesTest, EveryTableKeepsEachLanguagesTypographyAndTerms) {
    struct Rule {
        std::string locale;
        std::string avoided;  // text that stands for another kind of it
    };
    const std::vector<Rule> rules = {
        {"fr", " ?"},       {"fr", " !"},       {"fr", " :"},       {"fr", "\u2019"},
        {"fr", "fragment"}, {"fr", "Fragment"}, {"de", "Fragment"},
    };
    for (const std::filesystem::path& file : TableFiles()) {
        const StringTable table = StringTable::Load(file);
        for (const std::string& key : rollover::testing::TableKeys(file)) {
            for (const Rule& rule : rules) {
                const std::string* text = table.Find(key, rule.locale);
                ASSERT_NE(text, nullptr) << key;
                EXPECT_EQ(text->find(rule.avoided), std::string::npos)
                    << table.name() << ": " << key << " in " << rule.locale << " holds \""
                    << rule.avoided << "\": \"" << *text << '"';
            }
        }
    }
    const StringTable screens = StringTable::Load(kTables / "Screens.csv");
    for (const std::string& locale : kLocales) {
        const std::string* button = screens.Find("menu.settings", locale);
        const std::string* title = screens.Find("settings.title", locale);
        ASSERT_TRUE(button && title) << locale;
        EXPECT_EQ(*button, *title) << locale;
    }
}

TEST(ContentTablesTest, CubesNamesEveryCube) {
    const StringTable cubes = StringTable::Load(kTables / "Cubes.csv");
    EXPECT_NE(cubes.Find("cube", "en"), nullptr);
    for (int world = 1; world <= 9; ++world) {
        for (int cube = 1; cube <= 5; ++cube) {
            const std::string code = std::to_string(world) + "-" + std::to_string(cube);
            EXPECT_NE(cubes.Find(code, "en"), nullptr) << code;
        }
    }
    // 9 worlds of 5 cubes make 45 codes, "1-1" to "9-5", and "cube" is the 46th. The exact size
    // shows that the table has no further rows.
    EXPECT_EQ(cubes.size(), 46u);
}

TEST(ContentTablesTest, TheServiceOffersTheFourLanguagesWithEnglishFirst) {
    LocalizationService service(kTables);
    // The tables and languages are asked for only after this first Tick.
    service.Tick();
    ASSERT_NE(service.FindTable("Cubes"), nullptr);
    ASSERT_NE(service.FindTable("Dialogues"), nullptr);
    std::vector<std::string> codes;
    for (const Locale& locale : service.AvailableLocales()) {
        codes.push_back(locale.code);
    }
    EXPECT_THAT(codes, ElementsAreArray(kLocales));

    std::vector<std::string> continues;
    for (const std::string& code : kLocales) {
        // The lookup right after the selection must already use the new language, as there is no
        // Tick in between.
        service.SetSelectedLocale(Locale{code});
        continues.push_back(service.GetLocalizedString("Dialogues", "continue"));
    }
    EXPECT_THAT(continues, ElementsAre("Continue", "Weiter", "Continuer", "Continuar"));
}

}  // namespace
}  // namespace rollover::engine
