/*
 * Checks that effects sound as one-shots on the effects source, over the clip playing there, and
 * that music and effects keep separate volumes. Clips and stored volumes are put in place before
 * Start; afterwards the tests read the recorded playback and the volumes of the two sources.
 */
#include "Flow/SfxPlayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Engine/Audio/AudioClip.h"
#include "Unit/Flow/FlowTestScene.h"

namespace rollover {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::IsEmpty;

const engine::AudioClipRef kWorld = engine::MakeAudioClip("world-1");

// Turn-taking of the pickup clips is tested with the puzzle's services.
TEST(SfxPlayer, EffectsPlayOnceOverWhatIsPlaying) {
    testing::FlowTestScene flow;
    flow.sfxPlayer->cubeCompleteClip = engine::MakeAudioClip("complete");
    // With a single pickup clip, the one that plays is certain.
    flow.sfxPlayer->fragmentPickupClips = {engine::MakeAudioClip("pick")};
    flow.sfxPlayer->buttonClickClip = engine::MakeAudioClip("click");
    flow.Start();
    // Gives the source a clip of its own, so that an effect which replaced or stopped it would
    // show in the records.
    flow.sfxSource->SetClip(kWorld);
    flow.sfxSource->Play();

    flow.sfxPlayer->PlayFragmentPickup();
    flow.sfxPlayer->PlayCubeComplete();
    flow.sfxPlayer->PlayClip(engine::MakeAudioClip("hit"));
    flow.sfxPlayer->PlayButtonClick();

    // The effects appear in call order, with no Stop among them, so the world's clip was never
    // interrupted.
    EXPECT_THAT(flow.SfxRecords(), ElementsAre("Play world-1", "OneShot pick", "OneShot complete",
                                               "OneShot hit", "OneShot click"));
    EXPECT_EQ(flow.sfxSource->clip(), kWorld) << "one-shots leave the source's clip alone";
    EXPECT_THAT(flow.MusicRecords(), IsEmpty());
}

// Each output takes its own stored volume when it starts; none stored is full volume.
struct VolumeCase {
    const char* name;
    std::optional<float> music;
    std::optional<float> effects;
};

class SoundPlayerVolume : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(SoundPlayerVolume, EachOutputStartsAtItsOwnStoredVolume) {
    const VolumeCase& c = GetParam();
    testing::FlowTestScene flow;
    // Tests whether a value is present, not whether it is zero. Without one the key stays absent,
    // and the expected volume is the default of 1.
    if (c.music) {
        flow.store().SetFloat("MUSIC_VOLUME", *c.music);
    }
    if (c.effects) {
        flow.store().SetFloat("SFX_VOLUME", *c.effects);
    }
    flow.Start();

    EXPECT_THAT(flow.musicSource->volume(), FloatEq(c.music.value_or(1.0f)));
    EXPECT_THAT(flow.sfxSource->volume(), FloatEq(c.effects.value_or(1.0f)));
    // Setting the effects' base volume acts at once and leaves the music source as it was.
    flow.sfxPlayer->SetBaseVolume(0.3f);
    EXPECT_THAT(flow.sfxSource->volume(), FloatEq(0.3f));
    EXPECT_THAT(flow.musicSource->volume(), FloatEq(c.music.value_or(1.0f)));
}

// OnlyEffects stores 0, which must give silence; treating a stored zero like a missing value would
// give full volume instead.
INSTANTIATE_TEST_SUITE_P(Stored, SoundPlayerVolume,
                         ::testing::Values(VolumeCase{"Nothing", std::nullopt, std::nullopt},
                                           VolumeCase{"Both", 0.5f, 0.25f},
                                           VolumeCase{"OnlyEffects", std::nullopt, 0.0f},
                                           VolumeCase{"OnlyMusic", 0.75f, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rollover
