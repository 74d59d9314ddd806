/*
 * Checks how the sky's two colours change, at once or blended over one second, and when the scene
 * lighting is refreshed. The tests drive time by hand through the flow scene and compare the
 * skybox material with a lerp computed from the same worlds. The state that matters is the pair of
 * last colours: a blend starts from them, and they move on only when a blend has ended, not while
 * it runs. The final test goes through World instead, where the sky change comes together with the
 * music change.
 */
#include "Flow/BackgroundColorChanger.h"

#include <gtest/gtest.h>

#include <vector>

#include "Engine/Math/Rgba.h"
#include "Flow/World.h"
#include "Unit/Flow/FlowTestScene.h"

namespace rollover {
namespace {

using engine::Rgba;

World Sky(const Rgba& top, const Rgba& bottom) {
    World world;
    world.colorTop = top;
    world.colorBottom = bottom;
    return world;
}

const World kDawn = Sky({0.9f, 0.6f, 0.4f, 1.0f}, {0.2f, 0.1f, 0.3f, 1.0f});
const World kNoon = Sky({0.3f, 0.7f, 1.0f, 1.0f}, {1.0f, 0.95f, 0.8f, 0.5f});
const World kNight = Sky({0.0f, 0.0f, 0.1f, 1.0f}, {0.1f, 0.1f, 0.2f, 1.0f});

// The top colour is stored under "_Color2" and the bottom one under "_Color1". A missing property
// reads as the clear colour, so a comparison with an opaque world colour fails instead of
// dereferencing an empty optional.
Rgba Top(const testing::FlowTestScene& flow) {
    return flow.sky->skybox->GetColor("_Color2").value_or(Rgba::Clear());
}
Rgba Bottom(const testing::FlowTestScene& flow) {
    return flow.sky->skybox->GetColor("_Color1").value_or(Rgba::Clear());
}

void ExpectSky(const testing::FlowTestScene& flow, const Rgba& top, const Rgba& bottom) {
    EXPECT_TRUE(engine::ApproxEqual(Top(flow), top, 1e-6f)) << engine::ToHex(Top(flow));
    EXPECT_TRUE(engine::ApproxEqual(Bottom(flow), bottom, 1e-6f)) << engine::ToHex(Bottom(flow));
}

TEST(BackgroundColorChanger, InitPaintsTheSkyAtOnceAndRefreshesTheLighting) {
    testing::FlowTestScene flow;
    flow.Start();
    ASSERT_TRUE(flow.sky->skybox) << "a scene without an authored sky gets a plain one";
    std::vector<bool> requests;
    // Subscribed after Start, so only requests made by the test itself are counted.
    flow.sky->OnColorsRequested.Subscribe(
        [&](const Rgba&, const Rgba&, bool blend) { requests.push_back(blend); });

    flow.sky->SetColorsInit(kDawn);

    ExpectSky(flow, kDawn.colorTop, kDawn.colorBottom);
    EXPECT_EQ(flow.sky->lastTopColor, kDawn.colorTop);
    EXPECT_EQ(flow.sky->lastBottomColor, kDawn.colorBottom);
    EXPECT_EQ(flow.lighting.refreshCount(), 1u);
    EXPECT_EQ(requests, std::vector<bool>{false});
    EXPECT_EQ(flow.tweener->RunningCount(), 0u);
}

struct BlendCase {
    const char* name;
    const World* to;
};

class BackgroundColorBlend : public ::testing::TestWithParam<BlendCase> {};

TEST_P(BackgroundColorBlend, RunsOneSecondFromTheLastColoursAndRefreshesTheLightingOnceAtTheEnd) {
    // Refers to the untouched constant, so the expectations hold although the copy passed to
    // SetColors is changed afterwards.
    const World& to = *GetParam().to;
    testing::FlowTestScene flow;
    flow.Start();
    flow.sky->SetColorsInit(kDawn);
    World target = to;
    flow.sky->SetColors(target);
    target.colorTop = kNight.colorTop;  // the blend took its targets when it was asked for

    const float frame = 1.0f / 64.0f;  // exact in binary, so the second ends exactly at 1
    flow.Advance(frame);
    ExpectSky(flow, Rgba::Lerp(kDawn.colorTop, to.colorTop, frame),
              Rgba::Lerp(kDawn.colorBottom, to.colorBottom, frame));
    for (int step = 0; step < 3; ++step) {
        flow.Advance(0.25f);
    }
    // 1/64 + 3 * 0.25 + (0.25 - 1/64) is exactly 1. The colours have arrived, but the tween ends
    // only on a frame past its duration, so the refresh and the last colours are still
    // outstanding.
    flow.Advance(0.25f - frame);
    ExpectSky(flow, to.colorTop, to.colorBottom);
    EXPECT_EQ(flow.lighting.refreshCount(), 1u) << "not during the blend";
    EXPECT_EQ(flow.sky->lastTopColor, kDawn.colorTop);

    // The first frame past one second ends the blend, and only now do the lighting and the last
    // colours follow.
    flow.Advance(frame);
    EXPECT_EQ(flow.lighting.refreshCount(), 2u);
    EXPECT_EQ(flow.sky->lastTopColor, to.colorTop);
    EXPECT_EQ(flow.sky->lastBottomColor, to.colorBottom);
    EXPECT_EQ(flow.tweener->RunningCount(), 0u);
}

// The second case blends dawn to dawn: nothing changes on screen, yet the blend must still run its
// full second and refresh the lighting at its end.
INSTANTIATE_TEST_SUITE_P(Worlds, BackgroundColorBlend,
                         ::testing::Values(BlendCase{"NewWorld", &kNoon},
                                           BlendCase{"SameWorld", &kDawn}),
                         [](const auto& info) { return info.param.name; });

TEST(BackgroundColorChanger, ASecondBlendStartsFromTheLastColoursAppliedInFullNotTheScreen) {
    testing::FlowTestScene flow;
    flow.Start();
    flow.sky->SetColorsInit(kDawn);
    flow.sky->SetColors(kNoon);
    flow.Advance(0.5f);
    ExpectSky(flow, Rgba::Lerp(kDawn.colorTop, kNoon.colorTop, 0.5f),
              Rgba::Lerp(kDawn.colorBottom, kNoon.colorBottom, 0.5f));

    // The first blend is not cancelled: it stands at 0.5 and goes on beside this one, half a
    // second ahead of it.
    flow.sky->SetColors(kNight);
    flow.Advance(0.25f);  // both write; the later blend writes last, from dawn
    ExpectSky(flow, Rgba::Lerp(kDawn.colorTop, kNight.colorTop, 0.25f),
              Rgba::Lerp(kDawn.colorBottom, kNight.colorBottom, 0.25f));
    flow.Advance(0.25f);
    flow.Advance(0.25f);  // noon's blend ends: noon is the last colour from now on
    EXPECT_EQ(flow.sky->lastTopColor, kNoon.colorTop);
    // Noon's blend has run 1.25 s and this one 0.75 s. The start is now noon instead of dawn, so a
    // running blend follows the last colours as they change instead of keeping those it began
    // with.
    ExpectSky(flow, Rgba::Lerp(kNoon.colorTop, kNight.colorTop, 0.75f),
              Rgba::Lerp(kNoon.colorBottom, kNight.colorBottom, 0.75f));
    // Night's blend reaches exactly 1 s here and ends on the next frame, at 1.25 s.
    flow.Advance(0.25f);
    flow.Advance(0.25f);

    ExpectSky(flow, kNight.colorTop, kNight.colorBottom);
    EXPECT_EQ(flow.sky->lastTopColor, kNight.colorTop);
    EXPECT_EQ(flow.sky->lastBottomColor, kNight.colorBottom);
    EXPECT_EQ(flow.lighting.refreshCount(), 3u) << "init and each blend's end";
}

TEST(World, InitSetsItsSkyAndMusicAtOnceAndOnChangeBlendsAndFades) {
    testing::FlowTestScene flow;
    flow.Start();
    World first = kDawn;
    first.soundtrack = engine::MakeAudioClip("first");
    World second = kNoon;
    second.soundtrack = engine::MakeAudioClip("second");

    first.Init();
    ExpectSky(flow, first.colorTop, first.colorBottom);
    EXPECT_EQ(flow.musicSource->clip(), first.soundtrack);
    EXPECT_TRUE(flow.musicSource->isPlaying());

    second.OnChange();
    EXPECT_EQ(flow.tweener->RunningCount(), 2u) << "the sky's blend and the music's fade";
    // Five quarter-second frames make 1.25 s, one frame past the sky's one-second blend, so its
    // closing refresh is included.
    for (int frame = 0; frame < 5; ++frame) {
        flow.Advance(0.25f);
    }
    ExpectSky(flow, second.colorTop, second.colorBottom);
    EXPECT_EQ(flow.musicSource->clip(), second.soundtrack);
    EXPECT_EQ(flow.lighting.refreshCount(), 2u);
}

}  // namespace
}  // namespace rollover
