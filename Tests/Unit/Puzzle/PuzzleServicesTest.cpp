// The services the puzzle calls: the effects player over the audio model, and the cube
// manager's win.

#include <gtest/gtest.h>

#include "Engine/Audio/AudioBackend.h"
#include "Puzzle/CubeState.h"
#include "Unit/Puzzle/PuzzleTestScene.h"

namespace rollover::testing {
namespace {

using engine::AudioRecord;
using Kind = engine::AudioRecord::Kind;

// Keeps only the one-shot records, in the order they were played, so a clip started with Play, a
// volume change or a stop does not show up in the list.
std::vector<std::string> ClipsPlayed(const engine::RecordingAudioBackend& audio) {
    std::vector<std::string> clips;
    for (const AudioRecord& record : audio.records()) {
        if (record.kind == Kind::PlayOneShot) {
            clips.push_back(record.clipName);
        }
    }
    return clips;
}

TEST(SfxPlayer, PickupClipsPlayInTurnAndStartOver) {
    PuzzleTestScene world;
    for (const char* name : {"a", "b", "c"}) {
        world.sfx.fragmentPickupClips.push_back(engine::MakeAudioClip(name));
    }
    // Five pickups over three clips use indices 0, 1, 2, 0, 1, which leaves the index at 2 for the
    // next pickup.
    for (int i = 0; i < 5; ++i) {
        world.sfx.PlayFragmentPickup();
    }
    EXPECT_EQ(ClipsPlayed(world.audio), (std::vector<std::string>{"a", "b", "c", "a", "b"}));
    EXPECT_EQ(world.sfx.fragmentPickupClipsIndex, 2);

    // A shortened list never reads past its end.
    world.sfx.fragmentPickupClips.resize(1);
    // The index is still 2 while the list now holds one clip, so the player has to bring it back
    // into range before reading; the clip heard is "a".
    world.sfx.PlayFragmentPickup();
    EXPECT_EQ(ClipsPlayed(world.audio).back(), "a");
    world.sfx.fragmentPickupClips.clear();
    // With no clips at all the call records nothing: the count stays at the five pickups plus the
    // one after the resize.
    world.sfx.PlayFragmentPickup();
    EXPECT_EQ(ClipsPlayed(world.audio).size(), 6u);
}

TEST(SfxPlayer, PlaysClipsOnceOverEachOtherThroughItsSource) {
    PuzzleTestScene world;
    world.sfx.cubeCompleteClip = engine::MakeAudioClip("complete");
    world.sfx.PlayClip(engine::MakeAudioClip("hit"));
    world.sfx.PlayCubeComplete();
    // A null clip is accepted and leaves no record, which is why exactly two are expected below.
    world.sfx.PlayClip(nullptr);
    ASSERT_EQ(world.audio.records().size(), 2u);
    EXPECT_EQ(ClipsPlayed(world.audio), (std::vector<std::string>{"hit", "complete"}));
    EXPECT_EQ(world.audio.records()[0].sourceName, "SFX Player");
    EXPECT_EQ(world.audio.records()[0].source, &world.sfxSource);
}

TEST(AudioSource, TellsTheInstalledBackEndWhatItDoes) {
    PuzzleTestScene world;
    engine::AudioSource& source = world.sfxSource;
    source.SetClip(engine::MakeAudioClip("song"));
    // Setting the clip leaves no record of its own, so the volume change comes first of the four.
    source.SetVolume(2.0f);
    source.Play();
    source.PlayOneShot(engine::MakeAudioClip("blip"));
    source.Stop();
    ASSERT_EQ(world.audio.records().size(), 4u);
    EXPECT_EQ(world.audio.records()[0].kind, Kind::Volume);
    EXPECT_EQ(world.audio.records()[0].volume, 1.0f);  // a gain, clamped
    EXPECT_EQ(world.audio.records()[1].kind, Kind::Play);
    EXPECT_EQ(world.audio.records()[1].clipName, "song");
    EXPECT_EQ(world.audio.records()[2].clipName, "blip");
    EXPECT_EQ(world.audio.records()[3].kind, Kind::Stop);
    EXPECT_FALSE(source.isPlaying());

    // A playing source that is destroyed stops.
    source.Play();
    world.scene.Destroy(source);
    world.Frames(1);
    EXPECT_EQ(world.audio.records().back().kind, Kind::Stop);
}

TEST(AudioSource, BackEndInstalledForAScopeOnly) {
    engine::RecordingAudioBackend outer;
    {
        engine::ScopedAudioBackend installOuter(outer);
        {
            engine::RecordingAudioBackend inner;
            // Declared after its back end, the installer is destroyed first and puts the outer one
            // back while both still exist.
            engine::ScopedAudioBackend installInner(inner);
            EXPECT_EQ(&engine::AudioBackend::Current(), &inner);
        }
        EXPECT_EQ(&engine::AudioBackend::Current(), &outer);
    }
    EXPECT_NE(dynamic_cast<engine::NullAudioBackend*>(&engine::AudioBackend::Current()), nullptr);
}

TEST(CubeManager, WinFadesOutAtOnceAndLeavesTheCubeAbsentAfterTheFade) {
    PuzzleTestScene world;
    world.cubeManager.fadeDuration = 0.5f;
    std::vector<CubeState> entered;
    // Subscribed before the win, because FADE_OUT is entered inside Win itself, before any frame
    // runs.
    world.cubeManager.StateProvider().OnStateEnter.Subscribe(
        [&entered](CubeState state) { entered.push_back(state); });

    world.cubeManager.Win();
    EXPECT_EQ(entered, std::vector<CubeState>{CubeState::FADE_OUT});
    // The 0.5 s fade is still running after 29 frames and over by the 31st, which fits frames of
    // about 1/60 s and leaves a frame's room for rounding.
    world.Frames(29);
    EXPECT_EQ(entered.size(), 1u);
    world.Frames(2);
    EXPECT_EQ(entered, (std::vector<CubeState>{CubeState::FADE_OUT, CubeState::ABSENT}));
}

TEST(CubeManager, FadeOfADestroyedManagerNeverEnds) {
    PuzzleTestScene world;
    // The win comes first so that a fade is under way when its manager is destroyed.
    world.cubeManager.Win();
    world.scene.Destroy(world.cubeManager.gameObject());
    world.Frames(200);  // the sanitizers would see an end callback on the destroyed manager
    EXPECT_TRUE(world.errors.empty());
}

}  // namespace
}  // namespace rollover::testing
