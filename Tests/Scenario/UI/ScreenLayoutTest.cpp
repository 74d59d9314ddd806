// Every screen of the real main scene, in every language, on a phone in portrait (also a tall
// one) and a desktop in landscape: no text leaves its rectangle at its smallest size, nothing
// leaves the screen, no two widgets overlap, and every widget takes a thumb.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>
#include <string>

#include "ContentPath.h"
#include "Engine/Core/CurrentInstance.h"
#include "Engine/Text/FontLibrary.h"
#include "Engine/UI/LayoutCheck.h"
#include "Flow/StateNames.h"
#include "Platform/Headless/ScreenTour.h"
#include "Rendering/GameRenderer.h"

namespace rollover {
namespace {

using rollover::testing::kContent;

constexpr std::array<headless::ScreenTour::Size, 3> kSizes{
    {{1080, 1920}, {1080, 2340}, {1920, 1080}}};

class ScreenLayout : public ::testing::TestWithParam<const char*> {};

TEST_P(ScreenLayout, EveryScreenFitsAtEverySize) {
    const std::string locale = GetParam();
    engine::FontLibrary fonts = engine::FontLibrary::FromFolder(GameRenderer::FontFolder(kContent));
    engine::ScopedCurrent<engine::FontLibrary> installedFonts{fonts};
    std::set<std::string> shown;
    headless::ScreenTour tour(kContent, locale);
    tour.Run(kSizes, [&](const headless::ScreenTour::Stop& stop, headless::ScreenTour::Size size,
                         engine::Scene& scene) {
        const engine::LayoutReport report =
            engine::CheckLayout(scene, size.width, size.height, headless::ScreenTour::Rules(size));
        const std::string where = std::string(NameOf(stop.state)) +
                                  (stop.page > 0 ? " page " + std::to_string(stop.page + 1) : "") +
                                  " in " + locale + " at " + std::to_string(size.width) + "x" +
                                  std::to_string(size.height) + ": ";
        if (report.texts + report.widgets > 0) {
            shown.insert(headless::ScreenTour::FileName(stop));
        }
        for (const std::string& fault : report.faults) {
            ADD_FAILURE() << where << fault;
        }
    });
    // The tour reached play, whose HUD is always there, and every screen of the menus and of
    // the pause came up.
    for (const char* screen : {"playing", "settings", "setting-playing", "credits"}) {
        EXPECT_TRUE(shown.contains(screen)) << screen;
    }
    std::string seen;
    for (const std::string& name : shown) {
        seen += " " + name;
    }
    RecordProperty("screens", seen);
}

INSTANTIATE_TEST_SUITE_P(Locales, ScreenLayout, ::testing::Values("en", "de", "fr", "es"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
}  // namespace rollover
