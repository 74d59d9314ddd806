#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Engine/Localization/LocalizationService.h"
#include "Engine/Localization/StringTable.h"

namespace rollover::engine {
namespace {

const std::filesystem::path kTables =
    std::filesystem::path(ROLLOVER_SOURCE_DIR) / "Content" / "Localization";

TEST(ContentTablesTest, CubesNamesEveryCubeInEnglishAndGerman) {
    const StringTable cubes = StringTable::Load(kTables / "Cubes.csv");
    for (const char* locale : {"en", "de"}) {
        EXPECT_NE(cubes.Find("cube", locale), nullptr) << locale;
        for (int world = 1; world <= 9; ++world) {
            for (int cube = 1; cube <= 5; ++cube) {
                const std::string code = std::to_string(world) + "-" + std::to_string(cube);
                EXPECT_NE(cubes.Find(code, locale), nullptr) << code << " in " << locale;
            }
        }
    }
    EXPECT_EQ(cubes.size(), 46u);
}

TEST(ContentTablesTest, EveryTableReadsAndEnglishComesFirst) {
    LocalizationService service(kTables);
    service.Tick();
    ASSERT_NE(service.FindTable("Cubes"), nullptr);
    ASSERT_NE(service.FindTable("Dialogues"), nullptr);
    EXPECT_EQ(service.AvailableLocales().front().code, "en");
    EXPECT_EQ(service.GetLocalizedString("Dialogues", "continue"), "Continue");
}

}  // namespace
}  // namespace rollover::engine
