/*
 * Loads the game's content scenes into an engine scene and checks what they hold: services, cubes,
 * sounds, materials, dialogues and arrows. It then plays the main scene through the pointer. The
 * first group of tests reads the scene as loaded and steps no frame, while the pointer tests drive
 * a frame loop over that same scene. Each test makes the scene current, loads a file into it and
 * then reaches the services through their static accessors, so that order has to be kept. Expected
 * names and counts are written out here, so a change to the content shows up as a failing
 * comparison.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Controls/Arrow.h"
#include "Controls/ArrowPlane.h"
#include "Controls/ArrowPlaneCube.h"
#include "Controls/GameCamera.h"
#include "Dialogue/Model/DialogueDocument.h"
#include "Engine/Audio/AudioClipCatalogue.h"
#include "Engine/Data/DataLoader.h"
#include "Engine/Localization/StringTable.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Prefs/PreferenceStore.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/MaterialsFile.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Runtime/FrameLoop.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Runtime/SceneLoader.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/Button.h"
#include "Flow/BackgroundColorChanger.h"
#include "Flow/CubeManager.h"
#include "Flow/DebugCheats.h"
#include "Flow/GameManager.h"
#include "Flow/Loading.h"
#include "Flow/LocalizationManager.h"
#include "Flow/MusicPlayer.h"
#include "Flow/PlayerDataProvider.h"
#include "Flow/SceneNames.h"
#include "Flow/SfxPlayer.h"
#include "Game/GameComponents.h"
#include "Motion/Tweener.h"
#include "Pointing/MouseRaycaster.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/CubeTemplateBuilder.h"
#include "Puzzle/InputEvents.h"
#include "Puzzle/Player.h"
#include "Puzzle/PlayerEvents.h"
#include "Scenario/Flow/AutoplayRun.h"

// A namespace of its own: the fixture here loads scenes one by one and is not the main scene's
// fixture of Scenario/MainSceneTest.h, whose name it shares.
namespace rollover::testing::content_scenes {
namespace {

// The content's scenes as the game loads them.
class MainSceneTest : public ::testing::Test {
protected:
    // The constructor body runs after the members below are built and before a test calls Load, so
    // the game's component types are registered by the time a scene file is read.
    MainSceneTest() { RegisterGameComponents(); }

    // Takes a bare file name: "Main.json" becomes kContent/Scenes/Main.json. The loader is a
    // temporary, so what a test reads afterwards lives in the scene. One test calls this twice on
    // the same scene.
    void Load(const char* file) {
        engine::DataLoader({kContent, nullptr}).LoadScene(scene, kContent / "Scenes" / file);
    }

    // Gives the name of the object that carries the service, or "missing" when there is none. An
    // absent service thus fails as a readable comparison instead of a null dereference. The
    // service type must be written out at the call, since nothing in the arguments lets it be
    // deduced.
    template <class Service>
    std::string Found() const {
        const Service* found = Service::TryGet();
        return found ? found->gameObject().name() : "missing";
    }

    // Members are built in this order and destroyed in reverse, so the platform exists before the
    // scene and outlives it.
    engine::ScopedPlatform platform;
    engine::Scene scene{"Main"};
};

TEST_F(MainSceneTest, HoldsEveryServiceUnderItsName) {
    scene.MakeCurrent();
    Load("Main.json");
    // The names are gathered first and compared afterwards with EXPECT, so one run reports each
    // service that is missing or sits on a differently named object.
    const std::vector<std::pair<std::string, std::string>> found = {
        {Found<GameManager>(), "Game Manager"},
        {Found<CubeManager>(), "Cube Manager"},
        {Found<InputEvents>(), "Input Events"},
        {Found<PlayerEvents>(), "Player Events"},
        {Found<PlayerDataProvider>(), "Player Data Provider"},
        {Found<LocalizationManager>(), "Localization Manager"},
        {Found<Tweener>(), "Tweener"},
        {Found<GameCamera>(), "Game Camera"},
        {Found<MouseRaycaster>(), "Mouse Raycaster"},
        {Found<BackgroundColorChanger>(), "Background Color Changer"},
        {Found<MusicPlayer>(), "Music Player"},
        {Found<SfxPlayer>(), "SFX Player"},
    };
    for (const auto& [name, expected] : found) {
        EXPECT_EQ(name, expected);
    }
    // The pointer ray and the presses on the cube's planes go through the game camera.
    const engine::Camera* main = engine::Camera::Main();
    // This has to be an ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->gameObject().name(), "Game Camera");
    EXPECT_NE(GameCamera::Get().target.Get(), nullptr);

    const MusicPlayer& music = MusicPlayer::Get();
    EXPECT_NE(music.endSong, nullptr);
    EXPECT_EQ(music.volumeKey, PlayerPrefKey::MUSIC_VOLUME);
    const SfxPlayer& sfx = SfxPlayer::Get();
    EXPECT_EQ(sfx.volumeKey, PlayerPrefKey::SFX_VOLUME);
    EXPECT_NE(sfx.cubeCompleteClip, nullptr);
    EXPECT_FALSE(sfx.fragmentPickupClips.empty());
    EXPECT_EQ(scene.Find("Debug Cheats"), nullptr) << "only with --dev";
}

TEST_F(MainSceneTest, ItsCubeManagerHoldsNineWorldsOfFiveBuiltCubes) {
    scene.MakeCurrent();
    Load("Main.json");
    const CubeManager& cubes = CubeManager::Get();
    // The loops below take their bounds from the loaded data, so the fixed sizes are asserted
    // apart from them. An empty list would otherwise pass without checking anything.
    ASSERT_EQ(cubes.worlds.size(), 9u);
    std::set<std::string> soundtracks;
    for (std::size_t w = 0; w < cubes.worlds.size(); ++w) {
        const World& world = cubes.worlds[w];
        ASSERT_NE(world.soundtrack, nullptr);
        // A set drops repeats, so nine entries at the end mean that no two worlds share a
        // soundtrack name.
        soundtracks.insert(world.soundtrack->name());
        ASSERT_EQ(world.cubes.size(), 5u);
        for (std::size_t c = 0; c < world.cubes.size(); ++c) {
            // Indices count from zero and the printed code from one: CubeIdentifier(7, 4) is cube
            // 8-5. Fetching each cube by its identifier also exercises the lookup, besides the
            // list itself.
            const CubeIdentifier id(static_cast<int>(w), static_cast<int>(c));
            const Cube* cube = cubes.GetCubeById(id).GetComponent<Cube>();
            ASSERT_NE(cube, nullptr) << id.ToString();
        }
    }
    EXPECT_EQ(soundtracks.size(), 9u) << "each world its own music";
    // The end of the story: 8-5's outro starts the end song, 9-5's returns to the menu.
    for (const CubeIdentifier& id : {CubeIdentifier(7, 4), CubeIdentifier(8, 4)}) {
        // The marker is searched for as plain text. The dialogue is not parsed here; a later test
        // does that.
        const std::string dialogue = cubes.GetCubeById(id).GetComponent<Cube>()->dialogueAsset;
        EXPECT_THAT(dialogue, ::testing::HasSubstr("<outro>")) << id.ToString();
    }
}

// Every sound the content names is a sound file of the content: the effects (a drag's and a
// button's too), the end song, the soundtracks and the hits of every cube's player.
TEST_F(MainSceneTest, EverySoundItNamesIsASoundFileOfTheContent) {
    scene.MakeCurrent();
    Load("Main.json");
    const auto sounds = engine::AudioClipCatalogue::FromFolder(kContent / "Sounds");
    // Clips authored in scenes are named by their content path, soundtracks by their short name.
    const auto isSoundFile = [&sounds](const engine::AudioClip& clip) {
        // The name is tried as a path below the content folder first. If no regular file is there,
        // the catalogue of the Sounds folder is asked, where an empty answer means an unknown
        // clip.
        return std::filesystem::is_regular_file(kContent / clip.name()) ||
               !sounds.FileOf(clip.name()).empty();
    };
    const SfxPlayer& sfx = SfxPlayer::Get();
    // A copy, so that the other clips can be appended without touching the player's own list.
    std::vector<engine::AudioClipRef> named = sfx.fragmentPickupClips;
    named.insert(named.end(), {sfx.cubeCompleteClip, sfx.tileLiftClip, sfx.tileDropClip,
                               sfx.buttonClickClip, MusicPlayer::Get().endSong});
    const CubeManager& cubes = CubeManager::Get();
    for (const World& world : cubes.worlds) {
        named.push_back(world.soundtrack);
        for (const CubeTemplate& cube : world.cubes) {
            const Player* player = cube.templateObject->GetComponentInChildren<Player>(true);
            ASSERT_NE(player, nullptr);
            // A cube without hit clips would add nothing to the list and so go unnoticed in the
            // final loop.
            ASSERT_FALSE(player->hitClips.empty());
            named.insert(named.end(), player->hitClips.begin(), player->hitClips.end());
        }
    }
    for (const engine::AudioClipRef& clip : named) {
        // Null references are collected along with the rest and stopped here, before the clip is
        // dereferenced.
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(isSoundFile(*clip)) << clip->name();
    }
}

// The look comes from the content's materials file: every mesh of the cubes has its material.
TEST_F(MainSceneTest, ItsCubesAreDrawnWithTheMaterialsOfTheContent) {
    scene.MakeCurrent();
    Load("Main.json");
    const engine::MaterialTable authored = engine::MaterialsFile::Read(
        kContent / engine::MaterialsFile::kContentPath, CubeTemplateBuilder::Meshes());
    // The cube examined is {0, 0}, which is 1-1.
    const engine::GameObject& cube = CubeManager::Get().GetCubeById({0, 0});
    const auto renderers = cube.GetComponentsInChildren<engine::MeshRenderer>(true);
    // Without a renderer the loop would have nothing to compare and the test would pass.
    ASSERT_FALSE(renderers.empty());
    for (const engine::MeshRenderer* renderer : renderers) {
        const auto found = authored.find(renderer->mesh());
        ASSERT_NE(found, authored.end()) << renderer->mesh();
        // The colours are compared, not the material pointers, so a renderer may hold a different
        // material object as long as its colour agrees with the authored one.
        EXPECT_EQ(renderer->sharedMaterial()->color, found->second->color) << renderer->mesh();
    }
}

// Playing any dialogue never shows a bare key and never leads to a node group that is not there.
TEST_F(MainSceneTest, EveryDialogueOfTheWorldsIsTranslatedAndLeadsWhereItSays) {
    scene.MakeCurrent();
    Load("Main.json");
    const engine::StringTable table =
        engine::StringTable::Load(kContent / "Localization" / "Dialogues.csv");
    const CubeManager& cubes = CubeManager::Get();
    // Cubes without a dialogue are skipped below, so this count guards against a test that skipped
    // nearly everything. At least five must have been read.
    int dialogues = 0;
    for (int index = 0; index < cubes.CountCubes(); ++index) {
        // The flat index runs over the cubes of all worlds, and the identifier turns it into the
        // world and cube code used as key prefix.
        const CubeIdentifier id(index);
        const std::string code = id.ToString();
        const std::string& text = cubes.GetCubeById(id).GetComponent<Cube>()->dialogueAsset;
        if (text.empty()) {
            continue;
        }
        ++dialogues;
        const Dialogue dialogue = ReadDialogueDocument(text, code);
        // Either part may be null, as a dialogue can have an intro without an outro or the
        // reverse.
        for (const DialoguePart* part : {dialogue.Intro(), dialogue.Outro()}) {
            if (!part) {
                continue;
            }
            ASSERT_FALSE(part->NodeGroups().empty()) << code;
            for (const DialogueNodeGroup& group : part->NodeGroups()) {
                ASSERT_FALSE(group.Nodes().empty()) << code;
                for (const DialogueNode& node : group.Nodes()) {
                    EXPECT_FALSE(node.Texts().empty()) << code;
                    std::vector<std::string> keys;
                    for (const std::string& line : node.Texts()) {
                        // A node's lines are stored without their cube: line "hello" of cube 1-2
                        // is looked up as "1-2.hello". An option's text below is already the whole
                        // key and gets no prefix.
                        keys.push_back(code + "." + line);
                    }
                    for (const DialogueOption& option : node.Options()) {
                        keys.push_back(option.Text().value_or(""));
                        const auto& next = option.NextNodeGroupId();
                        // An option with no next group, or an empty id, leads nowhere and is left
                        // alone. A named group must be in the same part, so an intro's option
                        // cannot point into the outro.
                        if (next && !next->empty()) {
                            EXPECT_NE(part->FindById(*next), nullptr) << code << " -> " << *next;
                        }
                    }
                    for (const std::string& key : keys) {
                        // Each key is looked up in each locale of the table, so three keys and two
                        // locales make six lookups, and a failure names both.
                        for (const std::string& locale : table.localeCodes()) {
                            EXPECT_NE(table.Find(key, locale), nullptr) << key << " in " << locale;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GE(dialogues, 5);
}

TEST_F(MainSceneTest, FourArrowsStepEachWayAroundTheSmallCube) {
    scene.MakeCurrent();
    Load("Main.json");
    const engine::GameObject* plane = scene.Find("Arrow Plane");
    ASSERT_NE(plane, nullptr);
    ASSERT_NE(plane->GetComponent<ArrowPlane>(), nullptr);
    // Collected as a set because the order of the arrows among the children does not matter. The
    // expected value is the four unit steps, one in each direction along x and y.
    std::set<std::pair<int, int>> steps;
    for (const Arrow* arrow : plane->GetComponentsInChildren<Arrow>()) {
        steps.insert({arrow->x, arrow->y});
        const engine::Button* button = arrow->gameObject().GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << arrow->gameObject().name();
        // An arrow whose button has no click handler would be drawn but could not be used.
        EXPECT_FALSE(button->onClick.empty()) << arrow->gameObject().name();
    }
    EXPECT_EQ(steps, (std::set<std::pair<int, int>>{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}));
    const engine::GameObject* small = scene.Find("Arrow Plane Cube");
    ASSERT_NE(small, nullptr);
    EXPECT_NE(small->GetComponent<ArrowPlaneCube>(), nullptr);
    EXPECT_NE(small->GetComponent<engine::BoxCollider>(), nullptr);
}

TEST_F(MainSceneTest, TheDeveloperKeysAndTheLoadingSceneAreScenesOfTheirOwn) {
    scene.MakeCurrent();
    Load("Development.json");
    EXPECT_NE(scene.Find("Debug Cheats"), nullptr);
    Load("Loading.json");
    // Checks the mapping from scene name to file, relative to the content folder. It needs neither
    // of the loaded scenes.
    EXPECT_EQ(engine::SceneLoader::SceneFile(kMainScene), "Scenes/Main.json");
    bool hasLoading = false;
    for (const engine::GameObject* root : scene.RootObjects()) {
        // The or keeps the result true once a root with the component has been found, whatever
        // roots follow.
        hasLoading = hasLoading || root->GetComponent<Loading>() != nullptr;
    }
    EXPECT_TRUE(hasLoading);
}

// The real scene played through the pointer: a returning user in play, with one shown arrow.
class MainScenePointerTest : public MainSceneTest {
protected:
    // Brings the game to a state where an arrow can be pressed. The preferences are stored before
    // the load, so that the scene starts from them. Frames then run until the active cube is
    // present, and the game state is set to playing directly, without going through the menu. It
    // returns void because gtest's ASSERT macros need that.
    void Play() {
        engine::PreferenceStore& store = platform.platform().preferences();
        store.SetString("LANGUAGE", "en");
        store.SetInt("PRIVACY_POLICY_ACCEPTED", 1);
        store.SetString("LAST_CUBE", "1-2");
        scene.MakeCurrent();
        Load("Main.json");
        const auto present = [] {
            return CubeManager::Get().StateProvider().State() == CubeState::PRESENT;
        };
        // The limit of 600 frames is ten seconds of game time at 60 frames a second. It keeps a
        // cube that never appears from hanging the test.
        for (int frame = 0; frame < 600 && !present(); ++frame) {
            loop.Step(kFrame);
        }
        ASSERT_TRUE(present());
        GameManager::Get().StateProvider().SetState(GameState::PLAYING);
        Wait(1.0f);  // the arrow panel fades in
    }

    // Runs whole frames until at least the given time has passed, so one second is about 60 steps.
    // Zero or less runs none. This is game time; nothing sleeps.
    void Wait(float seconds) {
        for (float waited = 0.0f; waited < seconds; waited += kFrame) {
            loop.Step(kFrame);
        }
    }

    // Returns the first arrow that can be pressed, or null if none can, so callers assert on it.
    // The arrow plane is dereferenced unchecked, which means the main scene has to be loaded
    // first.
    Arrow* ShownArrow() const {
        for (Arrow* arrow : scene.Find("Arrow Plane")->GetComponentsInChildren<Arrow>()) {
            if (arrow->interactable) {
                return arrow;
            }
        }
        return nullptr;
    }

    // The widget's world position serves as its pointer position, with z dropped.
    static engine::Float2 OnScreen(const engine::Component& widget) {
        const engine::Float3 at = widget.transform().position();
        return {at.x, at.y};
    }

    // Returned by value, so a position taken before a move can be compared with one taken after
    // it.
    engine::Int3 PlayerField() const {
        return CubeManager::Get().ActiveCube()->Player()->Field()->Position();
    }

    engine::Input& input() { return platform.platform().input(); }

    static constexpr float kFrame = 1.0f / 60.0f;
    // Declared in the derived class, so it is built after the scene it steps and destroyed before
    // it.
    engine::FrameLoop loop{scene};
};

TEST_F(MainScenePointerTest, TappingAShownArrowRollsThePlayer) {
    Play();
    const Arrow* arrow = ShownArrow();
    ASSERT_NE(arrow, nullptr);
    const engine::Int3 before = PlayerField();
    const engine::Float2 at = OnScreen(*arrow);
    // Press and release each get a frame of their own, so the game sees the button go down before
    // it comes up.
    input().PointerDown(at);
    loop.Step(kFrame);
    input().PointerUp(at);
    loop.Step(kFrame);
    // The roll has begun right after the release but takes time, so the new field is compared only
    // after the wait.
    EXPECT_TRUE(PlayerEvents::Get().InAnimation());
    Wait(2.0f);
    EXPECT_NE(PlayerField(), before);
}

// Where the pointer would hit the cube, an arrow laid over it takes the press instead.
TEST_F(MainScenePointerTest, APressOnAWidgetNeverReachesTheRaycaster) {
    Play();
    // The middle of a 1080 by 1920 screen.
    const engine::Float2 center{540.0f, 960.0f};
    input().PointerMove(center);
    loop.Step(kFrame);
    // Establishes that the ray does hit something here while no widget is in the way. Without
    // this, the null hit after the press would prove nothing.
    ASSERT_NE(MouseRaycaster::Get().LastHit(), nullptr) << "the cube is not under the centre";

    Arrow* arrow = ShownArrow();
    ASSERT_NE(arrow, nullptr);
    engine::Transform& plane = scene.Find("Arrow Plane")->transform();
    // The whole plane is shifted by the distance from the arrow to the centre, and the arrow moves
    // with its parent. An arrow at (300, 500) gives an offset of (240, 460) and lands on (540,
    // 960).
    const engine::Float2 offset = center - OnScreen(*arrow);
    plane.SetPosition(plane.position() + engine::Float3{offset.x, offset.y, 0.0f});
    const engine::Int3 before = PlayerField();
    input().PointerDown(center);
    loop.Step(kFrame);
    EXPECT_EQ(MouseRaycaster::Get().LastHit(), nullptr);
    input().PointerUp(center);
    loop.Step(kFrame);
    Wait(2.0f);
    // The player having moved shows that the arrow received the press, and that it was not merely
    // lost on the way.
    EXPECT_NE(PlayerField(), before);
}

}  // namespace
}  // namespace rollover::testing::content_scenes
