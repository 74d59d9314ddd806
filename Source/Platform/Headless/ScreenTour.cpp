/*
 * Walks a game session through its states and shows a visitor the scene at each requested screen
 * size. The constructor starts the session on a fresh in-memory store; Run waits for the main
 * scene and its cube, then writes the states of Stops in turn, lets frames pass so that each
 * settles, and visits. Dialogue states are read page by page by pressing a lone option, and the
 * help state first gets a cube with a clip. Game time advances only through RunFrame, in steps of
 * kFrameTime, and the sizes, the active cube and the game state carry over from one stop to the
 * next.
 */
#include "Platform/Headless/ScreenTour.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>

#include "Engine/Prefs/MemoryPreferenceStore.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/UI/Button.h"
#include "Flow/BackgroundColorChanger.h"
#include "Flow/CubeIdentifier.h"
#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"
#include "Flow/PlayerPrefKey.h"
#include "Flow/SceneNames.h"
#include "Flow/StateNames.h"
#include "Game/GameComponents.h"
#include "Puzzle/Cube.h"
#include "UI/WidgetNames.h"

namespace rollover::headless {
namespace {

// Fades take 0.3 s; a screen has settled well after.
constexpr float kSettle = 0.6f;
// Long enough for the typewriter to type the longest page out.
constexpr float kLongestPage = 60.0f;
// Bounds the page loop of VisitDialogue, so that a dialogue which keeps offering a lone option
// cannot hold the tour forever: pages 0 to 11 at most.
constexpr int kMostPages = 12;

// The first start's language and text size stored, the privacy policy not yet accepted.
std::unique_ptr<engine::PreferenceStore> NewPlayer(const std::string& locale,
                                                   const std::string& textScale) {
    auto store = std::make_unique<engine::MemoryPreferenceStore>();
    store->SetString(StorageKey(PlayerPrefKey::LANGUAGE), locale);
    store->SetString(StorageKey(PlayerPrefKey::TEXT_SCALE), textScale);
    return store;
}

StateProvider<GameState>& GameStates() {
    return GameManager::Get().StateProvider();
}

// The option buttons a dialogue panel shows now, in order.
std::vector<engine::Button*> DialogueOptions(const engine::Scene& scene) {
    std::vector<engine::Button*> options;
    const engine::GameObject* container = scene.Find(widgets::kDialogueOptions);
    // A missing container gives the same empty list as a panel without options, which the waiting
    // code takes as "not yet".
    if (container == nullptr) {
        return options;
    }
    for (engine::Button* button : container->GetComponentsInChildren<engine::Button>()) {
        // An option that was pressed can still be among the children while its destruction is
        // pending; counting it would make the old page pass for the next one.
        if (button->gameObject().name() == "Dialogue Option" &&
            !button->gameObject().IsDestroyRequested()) {
            options.push_back(button);
        }
    }
    return options;
}

}  // namespace

ScreenTour::ScreenTour(const std::filesystem::path& content, const std::string& locale,
                       const std::string& textScale)
    : session_({.content = content, .store = NewPlayer(locale, textScale)}) {
    session_.Start();
}

std::span<const GameState> ScreenTour::Stops() {
    static constexpr std::array stops{
        GameState::SELECT_LANGUAGE,
        GameState::PRIVACY_POLICY,
        GameState::MENU,
        GameState::SELECT_CUBE,
        GameState::PREVIEW_CUBE,
        GameState::SETTINGS,
        GameState::CREDITS,
        GameState::CUBE_TITLE,
        GameState::PLAYING,
        GameState::DIALOGUE_INTRO,
        GameState::SETTING_PLAYING,
        GameState::DIALOGUE_OUTRO,
        GameState::HELP,
    };
    // The span points into a static array, so it stays valid after the return.
    return stops;
}

engine::LayoutRules ScreenTour::Rules(Size size, const engine::ScreenInsets& safeArea) {
    // The shorter side left inside the safe area sets the scale, whichever way the screen is
    // turned. Without insets, 1080 x 1920 gives 1 and a thumb of 132 px; 540 x 960 gives 0.5, so
    // 66 px and an ink margin of 12 px.
    const float shorter =
        std::min(static_cast<float>(size.width) - safeArea.left - safeArea.right,
                 static_cast<float>(size.height) - safeArea.top - safeArea.bottom);
    const float scale = shorter / 1080.0f;
    engine::LayoutRules rules;
    rules.minWidgetHeight = kThumb * scale;
    rules.safeArea = safeArea;
    rules.inkMargin = kInkMargin * scale;
    return rules;
}

void ScreenTour::ShowSky(std::optional<int> index) {
    CubeManager& cubes = CubeManager::Get();
    const auto world =
        static_cast<std::size_t>(index.value_or(cubes.CubeIdentifier().WorldIndex()));
    BackgroundColorChanger::Get().SetColorsInit(cubes.worlds.at(world));
    RunFrame();
}

std::string ScreenTour::FileName(const Stop& stop) {
    std::string name(NameOf(stop.state));
    // The character is taken as unsigned because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) {
        return c == '_' ? '-' : static_cast<char>(std::tolower(c));
    });
    // Pages count from zero and the first keeps the bare name: page 0 of the intro is
    // "dialogue-intro", page 1 is "dialogue-intro-2".
    return stop.page > 0 ? name + "-" + std::to_string(stop.page + 1) : name;
}

void ScreenTour::RunFrame() {
    // Frame returns false only when a content failure is recorded, so the optional read below
    // holds a message. Other failures of a frame do not stop the tour.
    if (!session_.Frame(kFrameTime)) {
        throw std::runtime_error("the content did not load: " + *session_.ContentFailure());
    }
}

void ScreenTour::RunFrames(float seconds) {
    for (float run = 0.0f; run < seconds; run += kFrameTime) {
        RunFrame();
    }
}

bool ScreenTour::RunUntil(const std::function<bool()>& done, float seconds) {
    // The condition is looked at before each frame, so one that already holds costs no game time;
    // the check after the loop catches what the last frame brought about.
    for (float run = 0.0f; run < seconds; run += kFrameTime) {
        if (done()) {
            return true;
        }
        RunFrame();
    }
    return done();
}

void ScreenTour::VisitSizes(const Stop& stop, std::span<const Size> sizes, const Visitor& visit) {
    // The last size stays set on the platform, so the next stop settles at that size before its
    // first one is applied. With no sizes nothing is visited.
    for (const Size& size : sizes) {
        session_.platform().SetScreenSize(size.width, size.height);
        // Whatever follows the screen's size (the canvases among it) catches up.
        RunFrame();
        visit(stop, size, session_.scene());
    }
}

void ScreenTour::VisitDialogue(GameState state, std::span<const Size> sizes, const Visitor& visit) {
    for (int page = 0; page < kMostPages; ++page) {
        RunUntil(
            [&] {
                // A change of state ends the wait too; without it a cube that has no dialogue
                // would use up all of kLongestPage.
                return !DialogueOptions(session_.scene()).empty() || GameStates().State() != state;
            },
            kLongestPage);
        if (GameStates().State() != state) {
            return;  // the dialogue ended, or there is none to show
        }
        RunFrames(kSettle);  // the options fade in
        VisitSizes({state, page}, sizes, visit);
        // Collected after the visits, because those ran frames in which buttons may have come or
        // gone. Several options are a choice the tour does not make, and none means the wait ran
        // out; both end the dialogue's visits here.
        const std::vector<engine::Button*> options = DialogueOptions(session_.scene());
        if (options.size() != 1 || !options.front()->Click()) {
            return;
        }
        // The pressed option goes at once; the next page's come when its text is typed out.
        RunFrame();
    }
}

void ScreenTour::PreviewCubeWithHelp() {
    CubeManager& cubes = CubeManager::Get();
    for (int index = 0; index < cubes.CountCubes(); ++index) {
        const CubeIdentifier id(index);
        const Cube* cube = cubes.GetCubeById(id).GetComponent<Cube>();
        // When no cube passes this test the loop runs out, the active cube stays as it was, and
        // Run still writes the help state.
        if (cube == nullptr || cube->videoClip.empty()) {
            continue;
        }
        // As the book does: from its screen, so that the fade-in leads to no dialogue.
        GameStates().SetState(GameState::SELECT_CUBE);
        cubes.LoadPreview(id);
        GameStates().SetState(GameState::PREVIEW_CUBE);
        // Run writes the help state right after this, so the previewed cube gets up to 10 s to be
        // present. The result is not looked at: the tour goes on either way.
        RunUntil([&] { return cubes.StateProvider().State() == CubeState::PRESENT; }, 10.0f);
        return;
    }
}

void ScreenTour::Run(std::span<const Size> sizes, const Visitor& visit) {
    const auto cubeThere = [&] {
        // Polled from the loading scene on, so a manager that is not there yet counts as "not yet"
        // and the wait continues.
        const CubeManager* cubes = session_.InMainScene() ? CubeManager::TryGet() : nullptr;
        return cubes && cubes->StateProvider().State() == CubeState::PRESENT;
    };
    if (!sizes.empty()) {
        // Set before the first frame, so that the main scene already comes up at the first size
        // asked for.
        session_.platform().SetScreenSize(sizes.front().width, sizes.front().height);
    }
    if (!RunUntil(cubeThere, 60.0f)) {
        throw std::runtime_error("the main scene and its cube did not come within a minute");
    }
    for (const GameState state : Stops()) {
        // The title's timeout would end any screen written before it.
        RunUntil([] { return GameStates().State() != GameState::CUBE_TITLE; }, 10.0f);
        if (state == GameState::HELP) {
            PreviewCubeWithHelp();
        }
        // The title's timeout has already brought play.
        if (state != GameState::PLAYING || GameStates().State() != GameState::PLAYING) {
            GameStates().SetState(state);
        }
        if (state == GameState::DIALOGUE_INTRO || state == GameState::DIALOGUE_OUTRO) {
            VisitDialogue(state, sizes, visit);
            continue;
        }
        RunFrames(kSettle);
        VisitSizes({state, 0}, sizes, visit);
        if (state == GameState::CUBE_TITLE) {
            RunUntil([] { return GameStates().State() != GameState::CUBE_TITLE; }, 10.0f);
        }
    }
}

}  // namespace rollover::headless
