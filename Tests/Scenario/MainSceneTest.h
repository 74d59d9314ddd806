#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Audio/RecordingAudioBackend.h"
#include "Engine/Data/DataLoader.h"
#include "Engine/Input/Input.h"
#include "Engine/Localization/LocalizationService.h"
#include "Engine/Prefs/PreferenceStore.h"
#include "Engine/Runtime/FrameLoop.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UIEventSystem.h"
#include "Flow/GameManager.h"
#include "Game/GameComponents.h"
#include "Scenario/Flow/AutoplayRun.h"

namespace rollover::testing {

// The content's main scene on a phone-shaped screen, with the real string tables, played frame
// by frame, and pressed through the pointer as a person would.
class MainSceneTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // The game keeps its preferences in `store`; in memory when none is given.
    explicit MainSceneTest(std::unique_ptr<engine::PreferenceStore> store = nullptr)
        : platform(std::move(store)) {}

    // Loads the scene with the preferences stored so far, then lets it settle.
    void LoadMainScene() {
        RegisterGameComponents();
        platform.platform().SetScreenSize(1080, 1920);
        scene.MakeCurrent();
        engine::DataLoader({kContent, nullptr}).LoadScene(scene, kContent / "Scenes" / "Main.json");
    }

    void Wait(float seconds) {
        for (float waited = 0.0f; waited < seconds; waited += kFrame) {
            loop.Step(kFrame);
        }
    }

    // An active object of that name; objects of a hidden screen are not found.
    engine::GameObject& Object(const std::string& name) {
        engine::GameObject* found = scene.Find(name);
        if (found == nullptr) {
            throw std::runtime_error("no object \"" + name + "\"");
        }
        return *found;
    }

    // The screen point at a fraction of the object's rectangle (the middle by default).
    engine::Float2 At(const std::string& name, engine::Float2 along = {0.5f, 0.5f}) {
        const auto& rect = *Object(name).GetComponent<engine::RectTransform>();
        const engine::Rect area = rect.rect();
        return rect.LocalPointToScreen(
            {area.x + along.x * area.width, area.y + along.y * area.height});
    }

    // Presses and releases at the point, a frame each.
    void Tap(engine::Float2 at) {
        input().PointerDown(at);
        loop.Step(kFrame);
        input().PointerUp(at);
        loop.Step(kFrame);
    }

    // The one-shot sounds heard so far whose clip's name holds `clip`.
    int SoundsHeard(const std::string& clip) const {
        int heard = 0;
        for (const engine::AudioRecord& record : audio.records()) {
            heard += record.kind == engine::AudioRecord::Kind::PlayOneShot &&
                     record.clipName.find(clip) != std::string::npos;
        }
        return heard;
    }
    // The button clicks heard so far.
    int ClicksHeard() const { return SoundsHeard("button-click"); }

    // Whether the pointer could press the widget now: there, drawn and interactable.
    // An inactive object (a hidden screen's) is not found by name.
    bool Offered(const std::string& name) const {
        const engine::GameObject* object = scene.Find(name);
        const engine::Selectable* widget =
            object ? object->GetComponent<engine::Selectable>() : nullptr;
        return widget && widget->IsInteractable() && engine::UIEventSystem::Present(*widget);
    }

    GameState state() const { return GameManager::Get().StateProvider().State(); }
    engine::PreferenceStore& store() { return platform.platform().preferences(); }
    engine::Input& input() { return platform.platform().input(); }

    // Declared before the scene, so that what its teardown plays still finds it.
    engine::RecordingAudioBackend audio;
    engine::ScopedAudioBackend audioScope{audio};
    engine::ScopedPlatform platform;
    engine::LocalizationService localization{kContent / "Localization"};
    engine::ScopedLocalizationService localizationScope{localization};
    engine::Scene scene{"Main"};
    engine::FrameLoop loop{scene};
};

}  // namespace rollover::testing
