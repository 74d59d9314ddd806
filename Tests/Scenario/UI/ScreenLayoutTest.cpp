// Every screen of the real main scene, in every language, on a phone in portrait (also a tall
// one, with a notch and a home bar), on a phone in landscape with its notch at the side and a
// desktop in landscape: no text leaves its rectangle at its smallest size, nothing leaves the
// screen or lies under its insets, no two widgets overlap, every widget takes a thumb, no ink
// comes near the edges, and every text reads against what is behind it under every world's sky.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "ContentPath.h"
#include "Engine/Core/CurrentInstance.h"
#include "Engine/Text/FontLibrary.h"
#include "Engine/UI/LayoutCheck.h"
#include "Flow/BackgroundColorChanger.h"
#include "Flow/StateNames.h"
#include "Flow/World.h"
#include "Flow/WorldsFile.h"
#include "Platform/Headless/PlayingGame.h"
#include "Platform/Headless/ScreenTour.h"
#include "Rendering/GameRenderer.h"

namespace rollover {
namespace {

using rollover::testing::kContent;

constexpr std::array<headless::ScreenTour::Size, 4> kSizes{
    {{1080, 1920}, {1080, 2340}, {2340, 1080}, {1920, 1080}}};

// A phone's notch and home bar where the screen's shape says it has them.
engine::ScreenInsets InsetsOf(headless::ScreenTour::Size size) {
    if (size.height > 2 * size.width) {
        return {.top = 132.0f, .bottom = 102.0f};
    }
    if (size.width > 2 * size.height) {
        return {.left = 132.0f, .right = 132.0f, .bottom = 63.0f};
    }
    return {};
}

// A locale and the larger-text setting as stored.
class ScreenLayout : public ::testing::TestWithParam<std::tuple<const char*, const char*>> {};

TEST_P(ScreenLayout, EveryScreenFitsAtEverySize) {
    const std::string locale = std::get<0>(GetParam());
    const std::string textScale = std::get<1>(GetParam());
    engine::FontLibrary fonts = engine::FontLibrary::FromFolder(GameRenderer::FontFolder(kContent));
    engine::ScopedCurrent<engine::FontLibrary> installedFonts{fonts};
    std::set<std::string> shown;
    const std::vector<World> worlds = WorldsFile::Read(kContent / WorldsFile::kContentPath);
    headless::ScreenTour tour(kContent, locale, textScale);
    tour.Run(kSizes, [&](const headless::ScreenTour::Stop& stop, headless::ScreenTour::Size size,
                         engine::Scene& scene) {
        const std::string where = std::string(NameOf(stop.state)) +
                                  (stop.page > 0 ? " page " + std::to_string(stop.page + 1) : "") +
                                  " in " + locale + " with text at " + textScale + "% at " +
                                  std::to_string(size.width) + "x" + std::to_string(size.height);
        engine::LayoutRules rules = headless::ScreenTour::Rules(size, InsetsOf(size));
        for (int world = 0; world < static_cast<int>(worlds.size()); ++world) {
            tour.ShowSky(world);
            const World& sky = worlds[static_cast<std::size_t>(world)];
            rules.sky = engine::SkyGradient{sky.colorBottom, sky.colorTop};
            const engine::LayoutReport report =
                engine::CheckLayout(scene, size.width, size.height, rules);
            if (report.texts + report.widgets > 0) {
                shown.insert(headless::ScreenTour::FileName(stop));
            }
            for (const std::string& fault : report.faults) {
                ADD_FAILURE() << where << " under world " << world + 1 << "'s sky: " << fault;
            }
        }
        tour.ShowSky(std::nullopt);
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

// Play as a returning player finds it, the title come to rest at the top after its glide
// (the tour's title stays where the title screen put it, as its cube never fades in anew).
TEST(PlayScreenLayout, TheTitleAtRestAndTheHudFitUnderEverySkyAtEverySize) {
    engine::FontLibrary fonts = engine::FontLibrary::FromFolder(GameRenderer::FontFolder(kContent));
    engine::ScopedCurrent<engine::FontLibrary> installedFonts{fonts};
    const std::vector<World> worlds = WorldsFile::Read(kContent / WorldsFile::kContentPath);
    for (const headless::ScreenTour::Size size : kSizes) {
        headless::PlayingGame game(kContent, size.width, size.height);
        game.RunUntilArrowsShown();
        game.RunFrames(60);
        engine::LayoutRules rules = headless::ScreenTour::Rules(size, InsetsOf(size));
        for (const World& world : worlds) {
            rules.sky = engine::SkyGradient{world.colorBottom, world.colorTop};
            BackgroundColorChanger::Get().SetColorsInit(world);
            game.RunFrames(1);
            const engine::LayoutReport report =
                engine::CheckLayout(game.scene(), size.width, size.height, rules);
            EXPECT_GT(report.texts, 0);
            for (const std::string& fault : report.faults) {
                ADD_FAILURE() << size.width << "x" << size.height << ": " << fault;
            }
        }
    }
}

// As authored, and at the largest text the settings offer.
INSTANTIATE_TEST_SUITE_P(
    Locales, ScreenLayout,
    ::testing::Combine(::testing::Values("en", "de", "fr", "es"), ::testing::Values("100", "150")),
    [](const ::testing::TestParamInfo<std::tuple<const char*, const char*>>& info) {
        return std::string(std::get<0>(info.param)) + "_text" + std::get<1>(info.param);
    });

}  // namespace
}  // namespace rollover
