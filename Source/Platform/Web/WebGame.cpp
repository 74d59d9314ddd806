#include "Platform/Web/WebGame.h"

#include <emscripten/emscripten.h>
#include <emscripten/heap.h>

#include <algorithm>
#include <cmath>
#include <exception>

#include <nlohmann/json.hpp>

#include "Controls/Arrow.h"
#include "Controls/GameCamera.h"
#include "Controls/KeyboardMenus.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/ExceptionBoundary.h"
#include "Engine/Core/Log.h"
#include "Engine/Prefs/WebPreferenceStore.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"
#include "Flow/MusicPlayer.h"
#include "Flow/SceneNames.h"
#include "Flow/StateNames.h"
#include "Flow/StoredPreferenceMerge.h"
#include "Game/GameComponents.h"
#include "Motion/Transparency.h"
#include "Platform/Headless/PlayShortcut.h"
#include "Platform/Shared/ClipFiles.h"
#include "Platform/Web/BrowserPage.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/Player.h"
#include "UI/HintButton.h"
#include "UI/WidgetNames.h"

namespace rollover::web {
namespace {

constexpr const char* kMusicPlayer = "Music Player";
constexpr const char* kContentFailure =
    "The game cannot start: some of its files are missing or damaged. Loading the page again "
    "should mend it.";

// The browser's local storage, merged with what another tab stored meanwhile.
std::unique_ptr<engine::PreferenceStore> LocalStorage() {
    auto store = std::make_unique<engine::WebPreferenceStore>();
    UseStoredPreferenceMerge(*store);
    return store;
}

// The hint on show: whether a click's search still runs, the move to make (null when no win was
// found) with the fewest moves that win from here and the undos they begin with, and whether the
// search gave up at its bound; null when no hint is shown and none is sought.
nlohmann::ordered_json DescribeHint(const engine::Scene& scene) {
    const engine::GameObject* object = scene.Find(widgets::kHintButton);
    const HintButton* button = object ? object->GetComponent<HintButton>() : nullptr;
    if (!button || (!button->Searching() && !button->ShownHint())) {
        return nullptr;
    }
    const std::optional<Hint>& hint = button->ShownHint();
    nlohmann::ordered_json out = {{"searching", button->Searching()}};
    out["move"] = hint && hint->move ? nlohmann::ordered_json(hint->move->ToString()) : nullptr;
    out["par"] = hint && hint->move ? hint->par : 0;
    out["undos"] = hint ? hint->undos : 0;
    out["bounded"] = hint && hint->bounded;
    return out;
}

// The name of the widget the keyboard's focus is on, or null.
nlohmann::ordered_json DescribeFocus(const engine::Scene& scene) {
    const engine::GameObject* object = scene.Find(widgets::kKeyboardMenus);
    const KeyboardMenus* menus = object ? object->GetComponent<KeyboardMenus>() : nullptr;
    const engine::Selectable* focused = menus ? menus->Focused() : nullptr;
    return focused ? nlohmann::ordered_json(focused->gameObject().name()) : nullptr;
}

}  // namespace

WebGame::WebGame(std::filesystem::path content, EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context,
                 std::shared_ptr<const CubeLayout> visitor)
    : content_(std::move(content)),
      context_(context),
      session_({.content = content_, .store = LocalStorage()},
               {.mainSceneLoaded = [this](engine::Scene&) { EnteredMainScene(); },
                .draw = [this](engine::Scene& scene) { Draw(scene); }}),
      input_(session_.platform().input()) {
    visitor_ = std::move(visitor);
    emscripten_webgl_make_context_current(context_);
    renderer_ = MakeRenderer();
    // Until the main scene's first frame is out: opening the audio device costs a good part of
    // a frame, and the browser lets it sound only after a gesture anyway.
    installedAudio_.emplace(silence_);
    input_.Listen();
    session_.Start();
    lastFrameMs_ = emscripten_get_now();
}

WebGame::~WebGame() {
    emscripten_webgl_make_context_current(context_);
    renderer_.reset();
}

std::unique_ptr<GameRenderer> WebGame::MakeRenderer() const {
    // The figures measure the heaviest frame: the blur over every frame.
    BackgroundBlurPass::Settings blur;
    blur.copyToFrame = page::AddressAsks("blur");
    return std::make_unique<GameRenderer>(content_, engine::RendererSettings{}, blur);
}

void WebGame::OpenAudio() {
    std::string why;
    // The music arrives after the start, over the empty files the packed data holds for it; a
    // clip is decoded when it first plays, which is when the page is asked for it.
    audio_ = audio::OpenALAudioBackend::Open(
        [files = frontend::ClipFiles(content_)](const engine::AudioClip& clip) {
            std::filesystem::path file = files(clip);
            page::WantSound(file.string());
            return file;
        },
        why);
    if (!audio_) {
        engine::Log::Warning("no sound: " + why + "; the game runs silently");
        return;
    }
    installedAudio_.emplace(*audio_);
    page::UnlockAudioOnGestures();
    // What the scene set playing so far played into silence; no gesture has let the page sound
    // yet either, so it starts now from its beginning as it would have then.
    session_.scene().ForEachRoot([this](engine::GameObject& root) {
        for (const engine::AudioSource* source :
             root.GetComponentsInChildren<engine::AudioSource>(true)) {
            if (source->isPlaying()) {
                audio_->Play(*source);
            }
        }
    });
}

void WebGame::ShowContentFailure(const std::string& problem) {
    page::ShowMessage(kContentFailure);
    engine::Log::Error("the content did not load: " + problem);
}

void WebGame::SoundArrived(const std::filesystem::path& file) {
    if (audio_) {
        audio_->SoundArrived(file);
    }
}

void WebGame::Frame() {
    if (failed_) {
        return;
    }
    const double nowMs = emscripten_get_now();
    // A tab shown again after minutes away goes on where it was.
    const float frameTime =
        engine::FrameLoop::ClampFrameTime(static_cast<float>((nowMs - lastFrameMs_) / 1000.0));
    lastFrameMs_ = nowMs;
    if (!renderer_->hasDevice()) {
        return;  // the context is lost: the game waits for it
    }
    css_ = page::CanvasCssSize();
    const double ratio = page::DevicePixelRatio();
    const int width = std::max(1, static_cast<int>(std::lround(css_.x * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(css_.y * ratio)));
    page::ResizeCanvas(width, height);
    pixels_ = {static_cast<float>(width), static_cast<float>(height)};
    input_.SetSizes(css_, pixels_);
    session_.platform().SetScreenSize(width, height);
    safeAreaCss_ = page::SafeAreaCss();
    const float perCssX = pixels_.x / std::max(css_.x, 1.0f);
    const float perCssY = pixels_.y / std::max(css_.y, 1.0f);
    session_.platform().SetSafeArea({.left = safeAreaCss_.left * perCssX,
                                     .right = safeAreaCss_.right * perCssX,
                                     .top = safeAreaCss_.top * perCssY,
                                     .bottom = safeAreaCss_.bottom * perCssY});
    if (!openedAudio_ && drewMainFrame_) {
        openedAudio_ = true;
        OpenAudio();
    }
    input_.FeedAxes(frameTime);
    if (!session_.Frame(frameTime)) {
        // The game cannot go on without it: the page says so, and the frames stop.
        failed_ = true;
        ShowContentFailure(*session_.ContentFailure());
        emscripten_cancel_main_loop();
        return;
    }
    input_.FrameDone();
    workMs_ += emscripten_get_now() - nowMs;
    ++frames_;
    if (!drewFirstFrame_) {
        drewFirstFrame_ = true;
        page::HideLoading();
        emscripten_console_log("rollover: first frame");
    }
    if (!drewMainFrame_ && session_.InMainScene()) {
        drewMainFrame_ = true;
        emscripten_console_log("rollover: main frame");
    }
}

void WebGame::ShowFirstFrame() {
    // The scene the game starts in, drawn as it was loaded before it runs a frame: the main
    // scene it asks for takes a while to load, and the player sees this one meanwhile.
    if (!engine::RunGuarded(std::string_view("drawing the first frame"),
                            [&] { Draw(session_.scene()); })) {
        return;  // the next frame tries again
    }
    drewFirstFrame_ = true;
    page::HideLoading();
    emscripten_console_log("rollover: first frame");
}

void WebGame::Draw(engine::Scene& scene) {
    renderer_->renderer().Render(scene, static_cast<int>(pixels_.x), static_cast<int>(pixels_.y));
}

void WebGame::EnteredMainScene() {
    if (visitor_) {
        CubeManager::Get().Visit(visitor_);
    }
    emscripten_console_log("rollover: main");
}

// Without a device Frame returns early, so neither the game nor the drawing advances until
// ContextRestored makes a new one.
void WebGame::ContextLost() {
    // Deleting on a lost context does nothing, so the old objects go without a trace.
    renderer_->DropDevice();
    engine::Log::Warning("the WebGL context was lost; waiting for it to come back");
}

void WebGame::ContextRestored() {
    emscripten_webgl_make_context_current(context_);
    try {
        renderer_->RemakeDevice();
        emscripten_console_log("rollover: context restored");
    } catch (const std::exception& failure) {
        engine::Log::Error(std::string("the renderer could not be made again: ") + failure.what());
    }
}

void WebGame::VisibilityChanged(bool hidden) {
    page::SetAudioSuspended(hidden);
    if (hidden) {
        emscripten_pause_main_loop();
    } else {
        // The hidden time is no frame time.
        lastFrameMs_ = emscripten_get_now();
        emscripten_resume_main_loop();
    }
}

// Scales from drawing-buffer to CSS pixels and turns the y axis over, as the engine counts up from
// the bottom and the page down from the top. On a 390 by 844 canvas with 1170 by 2532 pixels, the
// point (300, 600) becomes (100, 644). The floor of 1 avoids dividing by zero while no frame has
// set the sizes.
engine::Float2 WebGame::ToCss(engine::Float2 pixels) const {
    return {pixels.x * css_.x / std::max(pixels_.x, 1.0f),
            css_.y - pixels.y * css_.y / std::max(pixels_.y, 1.0f)};
}

std::string WebGame::Describe(const std::string& names) const {
    nlohmann::ordered_json out;
    const GameManager* game = GameManager::TryGet();
    const CubeManager* cubes = CubeManager::TryGet();
    const engine::Scene* scene = session_.Started() ? &session_.scene() : nullptr;
    out["scene"] = session_.InMainScene() ? frontend::GameSession::MAIN_SCENE
                                          : frontend::GameSession::LOADING_SCENE;
    out["state"] = game ? std::string(NameOf(game->StateProvider().State())) : "";
    out["cube"] = cubes ? cubes->CubeIdentifier().ToString() : "";
    // A cube from a link keeps the player's own identifier; this tells the two apart.
    out["visiting"] = cubes && cubes->Visiting();
    out["heap"] = emscripten_get_heap_size();
    if (const GameCamera* camera = GameCamera::TryGet()) {
        out["camera"] = {camera->xRot, camera->yRot};
    }
    out["audio"] = page::AudioState();
    const engine::GameObject* music = scene ? scene->Find(kMusicPlayer) : nullptr;
    const engine::AudioSource* musicSource =
        music ? music->GetComponent<engine::AudioSource>() : nullptr;
    out["music"] = audio_ && musicSource ? audio_->PlayingClipOf(*musicSource) : "";
    // In CSS pixels, as the page gave them.
    out["safeArea"] = {{"left", safeAreaCss_.left},
                       {"right", safeAreaCss_.right},
                       {"top", safeAreaCss_.top},
                       {"bottom", safeAreaCss_.bottom}};
    out["frames"] = frames_;
    out["workMs"] = workMs_;
    nlohmann::ordered_json objects = nlohmann::ordered_json::object();
    // Names separated by '|'; a string stream would bring the locale along.
    for (std::size_t start = 0; start < names.size();) {
        const std::size_t stop = std::min(names.find('|', start), names.size());
        const std::string name = names.substr(start, stop - start);
        start = stop + 1;
        const engine::GameObject* object = scene ? scene->Find(name) : nullptr;
        if (!object) {
            continue;
        }
        const engine::Float2 css = ToCss(engine::ScreenCenterOf(*object));
        const Transparency* transparency = object->GetComponent<Transparency>();
        const bool seen =
            object->activeInHierarchy() && (!transparency || transparency->CombinedAlpha() > 0.0f);
        objects[name] = {{"x", css.x}, {"y", css.y}, {"shown", seen}};
        if (const auto* rect = object->GetComponent<engine::RectTransform>()) {
            // Its bounds on the page, in CSS pixels from the top left.
            float left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
            for (const engine::Float2& corner : rect->ScreenCorners()) {
                const engine::Float2 at = ToCss(corner);
                left = std::min(left, at.x);
                right = std::max(right, at.x);
                top = std::min(top, at.y);
                bottom = std::max(bottom, at.y);
            }
            objects[name]["rect"] = {left, top, right, bottom};
        }
    }
    out["objects"] = std::move(objects);
    const Cube* cube = cubes ? cubes->ActiveCube() : nullptr;
    const Player* player = cube ? cube->Player() : nullptr;
    const CubeField* field = player ? player->Field() : nullptr;
    if (field) {
        const engine::Int3 at = field->Position();
        out["player"] = {at.x, at.y, at.z};
    }
    nlohmann::ordered_json arrows = nlohmann::ordered_json::array();
    for (const engine::GameObject* root :
         scene ? scene->RootObjects() : std::vector<engine::GameObject*>{}) {
        for (const Arrow* arrow : root->GetComponentsInChildren<Arrow>()) {
            const engine::Float3 at = arrow->transform().position();
            const engine::Float2 css = ToCss({at.x, at.y});
            const Transparency* transparency = arrow->GetTransparency();
            const engine::Int3 shift = arrow->GetVector3();
            arrows.push_back({{"name", arrow->gameObject().name()},
                              {"interactable", arrow->interactable},
                              {"alpha", transparency ? transparency->CombinedAlpha() : 1.0f},
                              {"x", css.x},
                              {"y", css.y},
                              {"shift", {shift.x, shift.y, shift.z}}});
        }
    }
    out["arrows"] = std::move(arrows);
    out["hint"] = scene ? DescribeHint(*scene) : nullptr;
    out["focus"] = scene ? DescribeFocus(*scene) : nullptr;
    return out.dump();
}

}  // namespace rollover::web
