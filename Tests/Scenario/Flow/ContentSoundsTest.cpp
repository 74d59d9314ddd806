#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "Engine/Audio/AudioClipCatalogue.h"
#include "Engine/Data/DataLoader.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/Scene.h"
#include "Flow/CubeManager.h"
#include "Flow/MusicPlayer.h"
#include "Flow/SfxPlayer.h"
#include "Game/GameComponents.h"
#include "Platform/Audio/SoundFile.h"
#include "Puzzle/Player.h"
#include "Scenario/Flow/AutoplayRun.h"

namespace rollover::testing {
namespace {

constexpr double kSeamWindowSeconds = 0.05;

double Decibels(double amplitude) {
    return amplitude > 0 ? 20.0 * std::log10(amplitude / 32768.0) : -200.0;
}

double Rms(std::span<const std::int16_t> samples) {
    double sum = 0;
    for (const std::int16_t s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// How far a sample lies from the line through the two before it: small for sound, large at a
// click.
double PredictionError(std::span<const std::int16_t> s, std::size_t i) {
    return std::abs(static_cast<double>(s[i]) - (2.0 * s[i - 1] - s[i - 2]));
}

// The samples of one channel of interleaved ones.
std::vector<std::int16_t> Channel(std::span<const std::int16_t> interleaved, int channels,
                                  int channel) {
    std::vector<std::int16_t> one;
    one.reserve(interleaved.size() / static_cast<std::size_t>(channels));
    for (std::size_t i = static_cast<std::size_t>(channel); i < interleaved.size();
         i += static_cast<std::size_t>(channels)) {
        one.push_back(interleaved[i]);
    }
    return one;
}

// A sound as the game decodes it, with what a listener's ear would check first.
struct Measured {
    std::string name;
    int channels = 0;
    int sampleRate = 0;
    std::uintmax_t bytes = 0;
    double seconds = 0;
    double peakDb = 0;
    double rmsDb = 0;
    // For a loop: the level of its last window against its first (of the channels together),
    // the prediction error across the seam and the largest one within a window either side of
    // it (in the channel where each is largest).
    double seamLevelDb = 0;
    double seamError = 0;
    double largestErrorNear = 0;
};

Measured Measure(const std::filesystem::path& file, bool loops) {
    const audio::DecodeResult result = audio::DecodeSoundFile(file);
    if (const auto* error = std::get_if<std::string>(&result)) {
        ADD_FAILURE() << file << ": " << *error;
        return {};
    }
    const auto& sound = std::get<audio::DecodedSound>(result);
    Measured m{file.filename().string(), sound.channels, sound.sampleRate,
               std::filesystem::file_size(file)};
    const std::span<const std::int16_t> all(sound.samples);
    m.seconds = static_cast<double>(sound.FrameCount()) / sound.sampleRate;
    int peak = 0;
    for (const std::int16_t s : all) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    m.peakDb = Decibels(peak);
    m.rmsDb = Decibels(Rms(all));
    const auto window = static_cast<std::size_t>(kSeamWindowSeconds * sound.sampleRate);
    if (!loops || sound.FrameCount() <= 2 * window || sound.channels < 1) {
        return m;
    }
    const std::size_t frames = window * static_cast<std::size_t>(sound.channels);
    m.seamLevelDb = Decibels(Rms(all.last(frames))) - Decibels(Rms(all.first(frames)));
    for (int channel = 0; channel < sound.channels; ++channel) {
        const std::vector<std::int16_t> samples = Channel(all, sound.channels, channel);
        // The last window followed by the first, as the loop plays them.
        std::vector<std::int16_t> seam(samples.end() - static_cast<std::ptrdiff_t>(window),
                                       samples.end());
        seam.insert(seam.end(), samples.begin(),
                    samples.begin() + static_cast<std::ptrdiff_t>(window));
        for (std::size_t i = 2; i < seam.size(); ++i) {
            const double error = PredictionError(seam, i);
            const bool across = i == window || i == window + 1;
            double& into = across ? m.seamError : m.largestErrorNear;
            into = std::max(into, error);
        }
    }
    return m;
}

// The sounds the main scene plays, decoded as the game decodes them.
class ContentSoundsTest : public ::testing::Test {
protected:
    ContentSoundsTest() {
        RegisterGameComponents();
        scene.MakeCurrent();
        engine::DataLoader({kContent, nullptr}).LoadScene(scene, kContent / "Scenes/Main.json");
    }

    // Scenes name clips by their path in the content, the worlds file by a short name.
    std::filesystem::path FileOf(const engine::AudioClipRef& clip) const {
        EXPECT_NE(clip, nullptr);
        if (!clip) {
            return {};
        }
        const std::filesystem::path inContent = kContent / clip->name();
        return std::filesystem::is_regular_file(inContent) ? inContent
                                                           : sounds.FileOf(clip->name());
    }

    std::vector<Measured> Music() const {
        std::vector<Measured> music;
        for (const World& world : CubeManager::Get().worlds) {
            music.push_back(Measure(FileOf(world.soundtrack), true));
        }
        music.push_back(Measure(FileOf(MusicPlayer::Get().endSong), true));
        return music;
    }

    std::vector<Measured> Effects() const {
        const SfxPlayer& sfx = SfxPlayer::Get();
        std::vector<engine::AudioClipRef> clips = sfx.fragmentPickupClips;
        clips.insert(clips.end(), {sfx.cubeCompleteClip, sfx.tileLiftClip, sfx.tileDropClip,
                                   sfx.buttonClickClip});
        const auto& hits = CubeManager::Get().hitClips;
        clips.insert(clips.end(), hits.begin(), hits.end());
        std::vector<Measured> effects;
        for (const engine::AudioClipRef& clip : clips) {
            effects.push_back(Measure(FileOf(clip), false));
        }
        return effects;
    }

    // The loops with their seams, the effects without.
    static void Print(const std::vector<Measured>& sounds, bool loops) {
        std::printf("%-24s %7s %8s %7s", "sound", "s", "peak dB", "RMS dB");
        if (loops) {
            std::printf(" %9s %6s %8s", "seam dB", "error", "nearby");
        }
        std::printf("\n");
        for (const Measured& m : sounds) {
            std::printf("%-24s %7.2f %8.2f %7.2f", m.name.c_str(), m.seconds, m.peakDb, m.rmsDb);
            if (loops) {
                std::printf(" %+9.2f %6.0f %8.0f", m.seamLevelDb, m.seamError, m.largestErrorNear);
            }
            std::printf("\n");
        }
    }

    engine::ScopedPlatform platform;
    engine::Scene scene{"Main"};
    const engine::AudioClipCatalogue sounds =
        engine::AudioClipCatalogue::FromFolder(kContent / "Sounds");
};

// Each world's music and the end song: a minute or two long, and a loop whose end runs on into
// its start: no step in level and no click, only what the codec leaves everywhere else.
TEST_F(ContentSoundsTest, TheMusicLoopsWithoutAStepOrAClick) {
    const std::vector<Measured> music = Music();
    Print(music, true);
    ASSERT_EQ(music.size(), 10u);
    std::uintmax_t bytes = 0;
    for (const Measured& m : music) {
        // In stereo, as the scores place their instruments, at a rate that keeps their treble.
        EXPECT_EQ(m.channels, 2) << m.name;
        EXPECT_EQ(m.sampleRate, 44100) << m.name;
        bytes += m.bytes;
        EXPECT_GE(m.seconds, 60.0) << m.name;
        EXPECT_LE(m.seconds, 120.0) << m.name;
        EXPECT_LT(std::abs(m.seamLevelDb), 2.0) << m.name;
        // A click stands above the errors nearby; one below -42 dBFS is lost in the music.
        EXPECT_LT(m.seamError, std::max(1.5 * m.largestErrorNear, 260.0)) << m.name;
    }
    EXPECT_LE(bytes, 5'000'000u) << "all the music together";
}

// Nothing clips, and the music sits under the effects.
TEST_F(ContentSoundsTest, NothingClipsAndTheMusicIsQuieterThanTheEffects) {
    const std::vector<Measured> music = Music();
    const std::vector<Measured> effects = Effects();
    Print(effects, false);
    double loudestMusic = -200;
    for (const Measured& m : music) {
        EXPECT_LT(m.peakDb, -1.0) << m.name;
        loudestMusic = std::max(loudestMusic, m.rmsDb);
    }
    ASSERT_FALSE(effects.empty());
    for (const Measured& m : effects) {
        EXPECT_EQ(m.channels, 1) << m.name;
        EXPECT_LT(m.peakDb, -1.0) << m.name;
        EXPECT_GT(m.rmsDb, loudestMusic + 3.0) << m.name;
    }
}

}  // namespace
}  // namespace rollover::testing
