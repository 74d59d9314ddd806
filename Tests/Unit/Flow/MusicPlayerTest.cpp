/*
 * Checks how a MusicPlayer takes one audio source from track to track: at once if the source has
 * no clip, otherwise by fading the running track out, switching, and fading the next in. The tests
 * request clips, step time with Advance, and read the source's clip and volume, the recorded Play
 * and Stop calls and the number of running tweens. The level heard is a fade factor times a base
 * volume. A stored volume has to be in place before Start, since later changes to the store are
 * not followed.
 */
#include "Flow/MusicPlayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Unit/Flow/FlowTestScene.h"

namespace rollover {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::IsEmpty;

const engine::AudioClipRef kForest = engine::MakeAudioClip("forest");
const engine::AudioClipRef kDesert = engine::MakeAudioClip("desert");
const engine::AudioClipRef kCaves = engine::MakeAudioClip("caves");

TEST(MusicPlayer, FirstRequestWithoutAClipOnTheSourcePlaysAtOnce) {
    testing::FlowTestScene flow;
    flow.Start();
    std::vector<std::string> requested;
    flow.musicPlayer->OnClipRequested.Subscribe(
        [&](const engine::AudioClipRef& clip) { requested.push_back(clip->name()); });

    flow.musicPlayer->PlayClip(kForest);

    EXPECT_THAT(flow.MusicRecords(), ElementsAre("Play forest"));
    EXPECT_EQ(flow.musicSource->clip(), kForest);
    EXPECT_EQ(flow.tweener->RunningCount(), 0u) << "no fade";
    EXPECT_THAT(requested, ElementsAre("forest"));
}

// The fade with and without a stored volume: the source always gets fade factor x stored volume.
class MusicPlayerFade : public ::testing::TestWithParam<std::optional<float>> {};

TEST_P(MusicPlayerFade, FadesTheRunningTrackOutOverOneSecondThenTheNextInOverOneSecond) {
    const std::optional<float> stored = GetParam();
    // With nothing stored the base is 1 and the source gets the bare fade factors. With 0.5
    // stored, the levels on the way out are 0.375, 0.25, 0.125 and 0.
    const float base = stored.value_or(1.0f);
    testing::FlowTestScene flow;
    if (stored) {
        flow.store().SetFloat("MUSIC_VOLUME", *stored);
    }
    flow.Start();
    EXPECT_THAT(flow.musicSource->volume(), FloatEq(base)) << "applied when it starts";
    flow.musicPlayer->PlayClip(kForest);
    // Drops the "Play forest" of the first request, so the records below hold only what the fade
    // causes.
    flow.audio.Clear();

    flow.musicPlayer->PlayClip(kDesert);
    EXPECT_THAT(flow.MusicRecords(), IsEmpty()) << "the old track goes on while it fades";
    for (const float expected : {0.75f, 0.5f, 0.25f, 0.0f}) {
        flow.Advance(0.25f);
        EXPECT_THAT(flow.musicSource->volume(), FloatEq(expected * base));
        EXPECT_EQ(flow.musicSource->clip(), kForest);
    }
    // After exactly one second the level is 0 but forest is still the clip; the switch comes in
    // the next frame, which passes the duration. The time beyond the second is not carried into
    // the fade-in, so desert begins at 0.
    flow.Advance(0.25f);
    EXPECT_THAT(flow.MusicRecords(), ElementsAre("Stop", "Play desert"));
    EXPECT_EQ(flow.musicSource->clip(), kDesert);
    EXPECT_THAT(flow.musicSource->volume(), FloatEq(0.0f)) << "the new track starts silent";

    for (const float expected : {0.25f, 0.5f, 0.75f, 1.0f}) {
        flow.Advance(0.25f);
        EXPECT_THAT(flow.musicSource->volume(), FloatEq(expected * base)) << "fading in";
    }
    // The level was already full after the fourth frame; this one passes the duration and lets the
    // fade-in tween end, so the running count can be 0.
    flow.Advance(0.25f);
    // The player's own volume is the fade factor alone: 1 even when the source plays at a stored
    // 0.5.
    EXPECT_THAT(flow.musicPlayer->volume, FloatEq(1.0f));
    EXPECT_THAT(flow.MusicRecords(), ElementsAre("Stop", "Play desert"));
    EXPECT_EQ(flow.tweener->RunningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(StoredVolume, MusicPlayerFade,
                         ::testing::Values(std::nullopt, std::optional<float>(0.5f)));

TEST(MusicPlayer, TwoRequestsSideBySideEachSwitchToTheirOwnClipAndTheLaterStays) {
    testing::FlowTestScene flow;
    flow.Start();
    flow.musicPlayer->PlayClip(kForest);
    flow.audio.Clear();

    flow.musicPlayer->PlayClip(kDesert);
    flow.Advance(0.5f);
    flow.musicPlayer->PlayClip(kCaves);  // fades from the half level it finds
    flow.Advance(0.25f);  // desert's fade at 0.25, caves' at 0.375: the later tween writes last
    // Caves' fade began at 0.5 and is a quarter through: 0.5 x 0.75 = 0.375. Desert's would give
    // 0.25.
    EXPECT_THAT(flow.musicSource->volume(), FloatEq(0.375f));
    flow.Advance(0.25f);
    flow.Advance(0.25f);  // desert's fade ends and switches to it, leaving the level to caves
    EXPECT_THAT(flow.MusicRecords(), ElementsAre("Stop", "Play desert"));
    // Caves' fade is now three quarters through: 0.5 x 0.25 = 0.125. Desert's switch neither
    // silences the source nor raises it with a fade-in of its own.
    EXPECT_THAT(flow.musicSource->volume(), FloatEq(0.125f));
    flow.Advance(0.25f);
    EXPECT_THAT(flow.musicSource->volume(), FloatEq(0.0f));
    flow.Advance(0.25f);
    EXPECT_THAT(flow.MusicRecords(), ElementsAre("Stop", "Play desert", "Stop", "Play caves"));
    EXPECT_EQ(flow.musicSource->clip(), kCaves);

    // Four frames bring the level from 0 to 1, and the fifth passes the end, so no tween is left
    // running.
    for (int frame = 0; frame < 5; ++frame) {
        flow.Advance(0.25f);
    }
    EXPECT_THAT(flow.musicSource->volume(), FloatEq(1.0f)) << "caves faded in alone";
    EXPECT_EQ(flow.tweener->RunningCount(), 0u);
}

TEST(MusicPlayer, ARequestDuringAFadeInFadesOutFromWhereTheLevelIs) {
    testing::FlowTestScene flow;
    flow.Start();
    flow.musicPlayer->PlayClip(kForest);
    flow.musicPlayer->PlayClip(kDesert);
    // Four frames fade forest out, the fifth switches to desert at level 0, and the last two raise
    // it to 0.25 and 0.5.
    for (int frame = 0; frame < 7; ++frame) {
        flow.Advance(0.25f);  // out, switch, and half way in
    }
    ASSERT_THAT(flow.musicSource->volume(), FloatEq(0.5f));

    flow.musicPlayer->PlayClip(kCaves);
    std::vector<float> levels;
    // A fade-out takes its full second whatever level it starts from, so from 0.5 it falls by
    // 0.125 a frame. The fifth frame switches at 0, and the last four fade caves in.
    for (int frame = 0; frame < 9; ++frame) {
        flow.Advance(0.25f);
        levels.push_back(flow.musicSource->volume());
    }

    // Never back up to full: desert's fade-in gives way at once.
    EXPECT_THAT(levels, ElementsAre(FloatEq(0.375f), FloatEq(0.25f), FloatEq(0.125f), FloatEq(0.0f),
                                    FloatEq(0.0f), FloatEq(0.25f), FloatEq(0.5f), FloatEq(0.75f),
                                    FloatEq(1.0f)));
    EXPECT_EQ(flow.musicSource->clip(), kCaves);
}

TEST(MusicPlayer, TheSameClipAgainFadesAndRestartsIt) {
    testing::FlowTestScene flow;
    flow.Start();
    flow.musicPlayer->endSong = kCaves;
    flow.musicPlayer->PlayClip(kForest);
    flow.audio.Clear();

    flow.musicPlayer->PlayClip(kForest);
    // Four frames fade forest out and the fifth stops and restarts it, so the end song is
    // requested while the restarted track is only beginning to fade in.
    for (int frame = 0; frame < 5; ++frame) {
        flow.Advance(0.25f);
    }
    flow.musicPlayer->PlayEndSong();
    for (int frame = 0; frame < 5; ++frame) {
        flow.Advance(0.25f);
    }

    EXPECT_THAT(flow.MusicRecords(), ElementsAre("Stop", "Play forest", "Stop", "Play caves"));
}

TEST(MusicPlayer, FollowsTheBaseVolumeItIsGivenButNotTheStoreAfterStart) {
    testing::FlowTestScene flow;
    flow.store().SetFloat("MUSIC_VOLUME", 0.8f);
    flow.Start();
    // Written after Start, this changes the stored value but not the source, which keeps 0.8.
    flow.preferences->Set(PlayerPrefKey::MUSIC_VOLUME, 0.1f);
    EXPECT_THAT(flow.musicSource->volume(), FloatEq(0.8f));

    // Takes effect at once: no frame is run before the level is read.
    flow.musicPlayer->SetBaseVolume(0.4f);
    EXPECT_THAT(flow.musicSource->volume(), FloatEq(0.4f));
}

TEST(MusicPlayer, AFadeOutlivingItsPlayerEndsQuietly) {
    testing::FlowTestScene flow;
    testing::LogLines log;
    flow.Start();
    flow.musicPlayer->PlayClip(kForest);
    flow.musicPlayer->PlayClip(kDesert);
    flow.Advance(0.25f);
    flow.scene.Destroy(flow.musicPlayer->gameObject());
    flow.Advance(0.25f);
    // Anything recorded around the destruction itself is dropped, so the check below covers only
    // the frames after it.
    flow.audio.Clear();

    // With the two frames before, this makes 1.5 seconds since desert was requested, past the 1.25
    // at which the switch would have come.
    for (int frame = 0; frame < 4; ++frame) {
        flow.Advance(0.25f);
    }
    EXPECT_THAT(flow.audio.records(), IsEmpty());
    EXPECT_THAT(log.errors, IsEmpty());
    EXPECT_EQ(flow.tweener->RunningCount(), 0u);
}

}  // namespace
}  // namespace rollover
