#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Math/Rgba.h"
#include "Engine/Scene/GameObject.h"
#include "Flow/CubeIdentifier.h"
#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"
#include "Flow/StateNames.h"
#include "Flow/World.h"
#include "Puzzle/Cube.h"
#include "Puzzle/InputEvents.h"
#include "Puzzle/Player.h"
#include "Puzzle/PuzzleComponents.h"
#include "Unit/Flow/FlowTestScene.h"

namespace rollover::testing {

// A dialogue document with the parts asked for, each a single line.
inline std::string DialogueText(bool intro, bool outro) {
    const std::string part = "<node-group><node><text>line</text></node></node-group>";
    std::string xml = "<dialogue xmlns=\"DialogueSchema.xsd\">";
    if (intro) {
        xml += "<intro>" + part + "</intro>";
    }
    if (outro) {
        xml += "<outro>" + part + "</outro>";
    }
    return xml + "</dialogue>";
}

inline const std::string kIntro = DialogueText(true, false);
inline const std::string kOutro = DialogueText(false, true);

// The game and cube managers over the sound and sky services, with `worldCount` worlds of five
// cube templates each: a Cube with its Player, named by its code. World w (from 1) has the
// soundtrack "world-w" and a sky whose top red channel is w / 16. What a user would notice is
// listed in `happened` as it comes: "game X" and "cube X" for states entered, "music clip",
// "sky w" or "sky w blend", and "LAST_CUBE=code" for progress stored.
class CubeFlowTestScene : public FlowTestScene {
public:
    static constexpr float kFade = 1.0f;
    static constexpr float kTitle = 2.0f;
    // Frames advance by this much; a tween of d seconds ends on the first frame past d.
    static constexpr float kFrame = 0.25f;

    explicit CubeFlowTestScene(int worldCount = CubeIdentifier::WOLRD_COUNT) {
        RegisterPuzzleComponents();
        library_ = &scene.CreateObject("Cube Library");
        library_->SetActive(false);
        musicPlayer->endSong = engine::MakeAudioClip("end-song");
        for (int w = 0; w < worldCount; ++w) {
            World& world = worlds.emplace_back();
            world.colorTop = {static_cast<float>(w + 1) / 16.0f, 0.5f, 0.5f, 1.0f};
            world.colorBottom = {0.1f, 0.2f, 0.3f, 1.0f};
            world.soundtrack = engine::MakeAudioClip("world-" + std::to_string(w + 1));
            world.cubes.resize(CubeIdentifier::WOLRD_SIZE);
        }
    }

    // What the cube of this code carries, before Boot: its dialogue document, its help video.
    void Author(std::string_view code, std::string dialogue, std::string video = "") {
        authored_[std::string(code)] = {std::move(dialogue), std::move(video)};
    }

    // Stores a preference before Boot, as an earlier run would have.
    void Stored(std::string_view key, std::string_view value) { store().SetString(key, value); }

    // A returning user: language chosen and policy accepted, so the game starts in MENU; at
    // the given stored progress, if any.
    void Returning(const char* lastCube = nullptr) {
        Stored("LANGUAGE", "en");
        store().SetInt("PRIVACY_POLICY_ACCEPTED", 1);
        if (lastCube) {
            Stored("LAST_CUBE", lastCube);
        }
    }

    // Builds the templates, wakes the game and cube managers (the game manager picks the first
    // state from what is stored), then runs the first frame, in which the cube manager starts.
    void Boot() {
        for (std::size_t w = 0; w < worlds.size(); ++w) {
            for (std::size_t c = 0; c < worlds[w].cubes.size(); ++c) {
                worlds[w].cubes[c].templateObject = &MakeTemplate(
                    CubeIdentifier(static_cast<int>(w), static_cast<int>(c)).ToString());
            }
        }
        {
            engine::Scene::AwakeBatch batch(scene);
            scene.CreateObject("Input Events").AddComponent<InputEvents>();
            gameManager = &scene.CreateObject("Game Manager").AddComponent<GameManager>();
            gameManager->titleDuration = kTitle;
            cubeManager = &scene.CreateObject("Cube Manager").AddComponent<CubeManager>();
            cubeManager->fadeDuration = kFade;
            cubeManager->worlds = worlds;
        }
        Listen();
        Start();
    }

    StateProvider<GameState>& GameStates() { return gameManager->StateProvider(); }
    CubeState CubeStateNow() const { return cubeManager->StateProvider().State(); }
    GameState GameStateNow() const { return gameManager->StateProvider().State(); }

    // The code of the cube in the scene, or "none".
    std::string Active() const {
        const Cube* cube = cubeManager->ActiveCube();
        return cube ? cube->gameObject().name() : "none";
    }

    std::string StoredProgress() { return store().GetString("LAST_CUBE", "(none)"); }

    void Wait(float seconds) {
        for (float waited = 0.0f; waited < seconds - 1e-4f; waited += kFrame) {
            Advance(kFrame);
        }
    }
    // Long enough for a fade to end, not for a second one.
    void AfterFade() { Wait(kFade + kFrame); }
    void AfterTitle() { Wait(kTitle + kFrame); }

    // Plays from the first start to the given cube shown in play: the fade-in of the cube
    // the manager started with is over and the game state is PLAYING.
    void PlayingResumed() {
        AfterFade();
        GameStates().SetState(GameState::PLAYING);
        happened.clear();
    }

    std::vector<World> worlds;
    GameManager* gameManager = nullptr;
    CubeManager* cubeManager = nullptr;
    std::vector<std::string> happened;

private:
    struct Content {
        std::string dialogue;
        std::string video;
    };

    engine::GameObject& MakeTemplate(const std::string& code) {
        engine::GameObject& root = scene.CreateObject(code, &library_->transform());
        Cube& cube = root.AddComponent<Cube>();
        if (const auto found = authored_.find(code); found != authored_.end()) {
            cube.dialogueAsset = found->second.dialogue;
            cube.videoClip = found->second.video;
        }
        scene.CreateObject("Player", &root.transform()).AddComponent<Player>();
        return root;
    }

    int WorldOfSky(const engine::Rgba& top) const {
        for (std::size_t w = 0; w < worlds.size(); ++w) {
            if (worlds[w].colorTop == top) {
                return static_cast<int>(w) + 1;
            }
        }
        return 0;
    }

    void Listen() {
        GameStates().OnStateEnter.Subscribe(
            [this](GameState state) { happened.push_back("game " + std::string(NameOf(state))); });
        cubeManager->StateProvider().OnStateEnter.Subscribe(
            [this](CubeState state) { happened.push_back("cube " + std::string(NameOf(state))); });
        musicPlayer->OnClipRequested.Subscribe([this](const engine::AudioClipRef& clip) {
            happened.push_back("music " + (clip ? clip->name() : std::string("none")));
        });
        sky->OnColorsRequested.Subscribe([this](const engine::Rgba& top, const engine::Rgba&,
                                                bool blend) {
            happened.push_back("sky " + std::to_string(WorldOfSky(top)) + (blend ? " blend" : ""));
        });
        preferences->OnSet.Subscribe([this](PlayerPrefKey key) {
            if (key == PlayerPrefKey::LAST_CUBE) {
                happened.push_back("LAST_CUBE=" + preferences->Get<std::string>(key, ""));
            }
        });
    }

    engine::GameObject* library_ = nullptr;
    std::map<std::string, Content> authored_;
};

}  // namespace rollover::testing
