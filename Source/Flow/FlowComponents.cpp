/*
 * Ties text names to component types, their fields and their callable methods in the engine's
 * registry, so that data can create a component, fill it and call it by name. The strings are the
 * names the data uses, so renaming a C++ member leaves existing data valid as long as its string
 * stays the same. The common sound player is registered ahead of the two players that name it as
 * their base.
 */
#include "Flow/FlowComponents.h"

#include "Engine/Audio/AudioClipCodec.h"
#include "Engine/Data/Registration.h"
#include "Engine/Render/MaterialCodec.h"
#include "Flow/BackgroundColorChanger.h"
#include "Flow/CubeManager.h"
#include "Flow/DebugCheats.h"
#include "Flow/Loading.h"
#include "Flow/LoadingCube.h"
#include "Flow/LocalizationManager.h"
#include "Flow/MusicPlayer.h"
#include "Flow/PlayerPrefKeyNames.h"
#include "Flow/SfxPlayer.h"
#include "Flow/SoundPlayer.h"
#include "Flow/TextScale.h"
#include "Flow/WinCelebration.h"

namespace rollover {

void RegisterFlowSoundAndSkyComponents() {
    engine::Register<SoundPlayer>("SoundPlayer")
        .Field("volumeKey", &SoundPlayer::volumeKey)
        .Method("SetBaseVolume", &SoundPlayer::SetBaseVolume);
    // The base link stands in for repeating volumeKey and SetBaseVolume, which are described once,
    // with SoundPlayer.
    engine::Register<MusicPlayer>("MusicPlayer")
        .Base<SoundPlayer>()
        .Field("endSong", &MusicPlayer::endSong)
        .Method("PlayEndSong", &MusicPlayer::PlayEndSong);
    // The clips are plain fields, while the button click is the one sound here that can also be
    // played by name.
    engine::Register<SfxPlayer>("SfxPlayer")
        .Base<SoundPlayer>()
        .Field("cubeCompleteClip", &SfxPlayer::cubeCompleteClip)
        .Field("fragmentPickupClips", &SfxPlayer::fragmentPickupClips)
        .Field("tileLiftClip", &SfxPlayer::tileLiftClip)
        .Field("tileDropClip", &SfxPlayer::tileDropClip)
        .Field("buttonClickClip", &SfxPlayer::buttonClickClip)
        .Method("PlayButtonClick", &SfxPlayer::PlayButtonClick);
    // The worlds and their templates come from the worlds file the scene names.
    engine::Register<CubeManager>("CubeManager")
        .Field("fadeDuration", &CubeManager::fadeDuration)
        .Field("celebrationDuration", &CubeManager::celebrationDuration)
        .Field("resultHoldDuration", &CubeManager::resultHoldDuration)
        .Field("worldsFile", &CubeManager::worldsFile)
        .Field("materialsFile", &CubeManager::materialsFile)
        .Field("hitClips", &CubeManager::hitClips)
        .Method("Restart", &CubeManager::Restart)
        .Method("ContinueAfterWin", &CubeManager::ContinueAfterWin);
    engine::Register<BackgroundColorChanger>("BackgroundColorChanger")
        .Field("skybox", &BackgroundColorChanger::skybox);
    engine::Register<LocalizationManager>("LocalizationManager")
        .Method("SetLocale", &LocalizationManager::SetLocale);
    // Registered by name alone: a type with no field or method listed offers nothing to set or
    // call through this registration.
    engine::Register<Loading>("Loading");
    engine::Register<LoadingCube>("LoadingCube").Field("rotateSpeed", &LoadingCube::rotateSpeed);
    engine::Register<DebugCheats>("DebugCheats");
    engine::Register<TextScale>("TextScale");
    engine::Register<WinCelebration>("WinCelebration")
        .Field("hopHeight", &WinCelebration::hopHeight)
        .Field("beamHeight", &WinCelebration::beamHeight);
}

}  // namespace rollover
