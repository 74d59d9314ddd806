#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "Engine/Scene/Scene.h"
#include "Platform/Audio/OpenALAudioBackend.h"
#include "Unit/Prefs/PrefsTestSupport.h"

namespace rollover::audio {
namespace {

namespace fs = std::filesystem;

// The browser's later music: the packed data holds an empty file in its place, and the download
// writes the sound over it after the world's track was first asked for.
TEST(OpenALAudioBackendTest, AClipWhoseFileArrivesAfterItWasAskedForPlaysOnceItHasArrived) {
    // OpenAL Soft's driver that mixes into nothing: no sound device needed.
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    const engine::testing::TemporaryDirectory folder;
    const fs::path file = folder.Path() / "world-3.ogg";
    std::ofstream(file).close();
    std::string why;
    const auto backend =
        OpenALAudioBackend::Open([&](const engine::AudioClip&) { return file; }, why);
    if (!backend) {
        GTEST_SKIP() << "no OpenAL device: " << why;
    }
    const engine::ScopedLogSink quiet([](engine::LogLevel, std::string_view) {});
    const engine::ScopedAudioBackend installed(*backend);
    engine::Scene scene;
    const auto source = [&scene](const char* name) -> engine::AudioSource& {
        auto& made = scene.CreateObject(name).AddComponent<engine::AudioSource>();
        made.loop = true;
        made.SetClip(engine::MakeAudioClip("world-3"));
        return made;
    };
    engine::AudioSource& music = source("Music Player");
    engine::AudioSource& stopped = source("Stopped");
    music.Play();
    stopped.Play();
    stopped.Stop();
    EXPECT_EQ(backend->PlayingClipOf(music), "") << "an empty file plays nothing";

    fs::copy_file(fs::path(ROLLOVER_SOURCE_DIR) / "Content" / "Sounds" / "world-3.ogg", file,
                  fs::copy_options::overwrite_existing);
    backend->SoundArrived(file);
    EXPECT_EQ(backend->PlayingClipOf(music), "world-3");
    EXPECT_EQ(backend->PlayingClipOf(stopped), "") << "a source that stopped stays stopped";
    EXPECT_EQ(backend->BufferedClipCount(), 1u);
}

}  // namespace
}  // namespace rollover::audio
