#include "Flow/CubeManager.h"

#include <stdexcept>
#include <utility>

#include "Dialogue/Model/Dialogue.h"
#include "Dialogue/Model/DialoguePart.h"
#include "Engine/Audio/AudioClipCatalogue.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/MaterialsFile.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Flow/GameManager.h"
#include "Flow/MusicPlayer.h"
#include "Flow/PlayerDataProvider.h"
#include "Flow/ReducedMotion.h"
#include "Flow/WorldTemplates.h"
#include "Flow/WorldsFile.h"
#include "Motion/Tweener.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeTemplateBuilder.h"

namespace rollover {
namespace {

// The cube whose won outro starts the end song: 8-5.
const CubeIdentifier kEndSongCube{7, 4};
// Fallback both for an advance past the authored worlds and for progress that cannot be read.
const CubeIdentifier kFirstCube{0, 0};
// Must name the same cube as kFirstCube, in the text code that counts from 1.
constexpr const char* kNoProgress = "1-1";
// Beside the worlds file: the sound clips its soundtracks name.
constexpr const char* kSoundsFolder = "Sounds";

// A missing part counts as nothing to show. Dialogues are on until the player's data says
// otherwise.
bool ShouldShow(const DialoguePart* part) {
    if (!part || part->Finished()) {
        return false;
    }
    return PlayerDataProvider::Get().Get<bool>(PlayerPrefKey::DIALOGUES, true);
}

StateProvider<GameState>& GameStates() {
    return GameManager::Get().StateProvider();
}

}  // namespace

// Defined here rather than in the header, because destroying templates_ needs the complete
// CubeTemplateBuilder, which the header only declares.
CubeManager::CubeManager() = default;
CubeManager::~CubeManager() = default;

void CubeManager::Awake() {
    if (!worldsFile.empty()) {
        ReadWorlds(worldsFile.resolved);
    }
}

// Everything is read into locals and moved into the members at the end, so an exception on the way
// leaves the present worlds and templates in use.
void CubeManager::ReadWorlds(const std::filesystem::path& file) {
    const engine::AudioClipCatalogue sounds =
        engine::AudioClipCatalogue::FromFolder(file.parent_path() / kSoundsFolder);
    CubeTemplateBuilder::Content content;
    if (!materialsFile.empty()) {
        content.materials =
            engine::MaterialsFile::Read(materialsFile.resolved, CubeTemplateBuilder::Meshes());
    }
    // Needs content.materials, so it must run before content is moved into the builder below.
    HelpClips clips =
        HelpClips::FromFolder(file.parent_path() / HelpClips::kFolder, content.materials);
    WorldsFile::Options options;
    options.sounds = &sounds;
    options.clips = &clips;
    std::vector<World> read = WorldsFile::Read(file, options);
    content.hitClips = hitClips;
    auto templates = std::make_unique<CubeTemplateBuilder>(scene(), std::move(content));
    // A dialogue document that does not read is told once, here; its cube plays without it.
    for (const engine::Diagnostic& problem : BuildCubeTemplates(read, *templates)) {
        engine::Log::Error(problem.ToString() + " (the cube plays without its dialogue)");
    }
    // The old library has to go while its builder is still held; after the assignment below
    // nothing here could reach it.
    if (templates_) {
        scene().Destroy(templates_->Library());
    }
    templates_ = std::move(templates);
    helpClips_ = std::move(clips);
    worlds = std::move(read);
}

void CubeManager::Start() {
    // Scenes made by tools author no worlds and no game flow: they load their cube themselves.
    if (worlds.empty()) {
        return;
    }
    cubeIdentifier_ = GetLastCubeIdentifier();
    WorldOf(cubeIdentifier_).Init();
    LoadCube();
    FadeInCube();
    started_ = true;
    gameStateLeave_ = GameStates().OnStateLeave.SubscribeScoped(
        engine::Bind<&CubeManager::OnGameStateLeave>(this));
}

float CubeManager::FadeSeconds() const {
    return reduced_motion::Seconds(fadeDuration);
}

float CubeManager::CelebrationSeconds() const {
    return reduced_motion::Seconds(celebrationDuration);
}

void CubeManager::CubeLoaded() {
    OnCubeLoaded.Raise();
}

void CubeManager::Win() {
    Cube* cube = ActiveCube();
    if (cube && cube == wonCube_.Get()) {
        return;  // already won: its end is under way
    }
    wonCube_ = cube;
    wonIdentifier_ = cubeIdentifier_;
    wonVisitor_ = Visiting();
    OnWin.Raise();
    winStep_ = WinStep::CELEBRATING;
    if (celebrationDuration > 0.0f) {
        AfterWinStep(CelebrationSeconds(), &CubeManager::BeginWinFadeOut);
    } else {
        BeginWinFadeOut();
    }
}

void CubeManager::AfterWinStep(float seconds, void (CubeManager::*step)()) {
    const std::uint64_t count = ++winStepCount_;
    Tweener::Get()
        .Tween()
        .SetDuration(seconds)
        .ExitAfterDestroy(&gameObject())
        .SetOnEnd([this, count, step] {
            if (count == winStepCount_) {
                (this->*step)();
            }
        });
}

void CubeManager::BeginWinFadeOut() {
    ++winStepCount_;
    if (wonCube_.Get() != ActiveCube()) {
        // Another cube came in during the celebration: the win still counts, and nothing else
        // of it acts on a cube that was not won.
        winStep_ = WinStep::NONE;
        StoreProgressAfter(wonIdentifier_);
        return;
    }
    winStep_ = WinStep::FADING;
    stateProvider_.SetState(CubeState::FADE_OUT);
    AfterWinStep(FadeSeconds(), &CubeManager::EndWinFadeOut);
}

void CubeManager::EndWinFadeOut() {
    ++winStepCount_;
    if (wonCube_.Get() != ActiveCube()) {
        winStep_ = WinStep::NONE;
        StoreProgressAfter(wonIdentifier_);
        return;
    }
    stateProvider_.SetState(CubeState::ABSENT);
    winStep_ = WinStep::HOLDING;
    if (resultHoldDuration > 0.0f) {
        AfterWinStep(resultHoldDuration, &CubeManager::AfterWinFadeOut);
    } else {
        AfterWinFadeOut();
    }
}

void CubeManager::ContinueAfterWin() {
    if (!ActiveCubeWon()) {
        return;
    }
    switch (winStep_) {
        case WinStep::FADING:
            EndWinFadeOut();
            if (winStep_ == WinStep::HOLDING) {
                AfterWinFadeOut();
            }
            break;
        case WinStep::HOLDING:
            AfterWinFadeOut();
            break;
        case WinStep::NONE:
        case WinStep::CELEBRATING:
            break;
    }
}

bool CubeManager::ActiveCubeWon() const {
    const Cube* cube = ActiveCube();
    return cube && cube == wonCube_.Get();
}

void CubeManager::AfterWinFadeOut() {
    ++winStepCount_;
    winStep_ = WinStep::NONE;
    if (wonCube_.Get() != ActiveCube()) {
        StoreProgressAfter(wonIdentifier_);
        return;
    }
    if (GameStates().State() != GameState::PLAYING) {
        // A screen the player chose stays: the win is kept, stored as progress now, and its
        // outro or the next cube's title comes when play is entered again.
        StoreProgressAfter(wonIdentifier_);
        winEndWaits_ = true;
        return;
    }
    EndWin();
}

void CubeManager::EndWin() {
    if (!ShouldShowDialogueOutro()) {
        NextCube();
        return;
    }
    if (cubeIdentifier_ == kEndSongCube) {
        MusicPlayer::Get().PlayEndSong();
    }
    // Leaving the outro advances (OnGameStateLeave).
    GameStates().SetState(GameState::DIALOGUE_OUTRO);
}

void CubeManager::NextCube() {
    if (worlds.empty()) {
        return;  // a tool's single cube: there is nothing to advance to
    }
    if (visitor_) {
        // The visit is over: the player's own cube again, with its title.
        visitor_ = nullptr;
        LoadCube();
        GameStates().SetState(GameState::CUBE_TITLE);
        return;
    }
    bool nextWorld = false;
    bool overflow = false;
    cubeIdentifier_.Next(nextWorld, overflow);
    if (!IsAuthored(cubeIdentifier_)) {
        // Fewer worlds than the game counts: past the last authored one the game starts over,
        // as it does after the last cube, instead of storing a cube that no start could load.
        cubeIdentifier_ = kFirstCube;
        nextWorld = true;
        overflow = true;
    }
    StoreProgress(cubeIdentifier_);
    if (overflow) {
        // The game is done: its ending (the outro of the last cube may have gone there already),
        // with the first cube back behind it, without a title.
        LoadCube();
        if (GameStates().State() != ENDING_STATE) {
            GameStates().SetState(ENDING_STATE);
        }
        FadeInCube();
        WorldOf(cubeIdentifier_).OnChange();
        return;
    }
    LoadCube();
    if (nextWorld) {
        WorldOf(cubeIdentifier_).OnChange();
    }
    // The new cube stays absent while its title is shown; leaving the title fades it in.
    GameStates().SetState(GameState::CUBE_TITLE);
}

void CubeManager::StoreProgressAfter(const rollover::CubeIdentifier& won) {
    if (wonVisitor_) {
        return;  // a visitor is no step along the worlds
    }
    rollover::CubeIdentifier next = won;
    bool nextWorld = false;
    bool overflow = false;
    next.Next(nextWorld, overflow);
    if (!overflow && IsAuthored(next)) {
        StoreProgress(next);
    }
}

void CubeManager::StoreProgress(const rollover::CubeIdentifier& id) {
    if (id > GetLastCubeIdentifier()) {
        SetLastCubeIdentifier(id);
    }
}

// Identifier and world stay, so the world's Init and OnChange are not run again.
void CubeManager::Restart() {
    LoadCube();
    FadeInCube();
}

void CubeManager::LoadPreview(const rollover::CubeIdentifier& cubeIdentifier) {
    if (!IsAuthored(cubeIdentifier)) {
        throw std::out_of_range("cube " + cubeIdentifier.ToString() + " is not authored");
    }
    if (cubeIdentifier.WorldIndex() != cubeIdentifier_.WorldIndex()) {
        WorldOf(cubeIdentifier).OnChange();
    }
    cubeIdentifier_ = cubeIdentifier;
    visitor_ = nullptr;
    LoadCube();
    FadeInCube();
}

void CubeManager::Visit(std::shared_ptr<const CubeLayout> layout) {
    if (!layout) {
        throw std::invalid_argument("a visiting cube needs a layout");
    }
    visitor_ = std::move(layout);
    if (started_) {
        LoadCube();
        FadeInCube();
    }
}

void CubeManager::FadeInCube() {
    const int index = cubeIdentifier_.CubeIndex();
    stateProvider_.SetState(CubeState::FADE_IN);
    const GameManager* game = GameManager::TryGet();
    const bool fromPlaying = game && game->StateProvider().State() == GameState::PLAYING;
    // Superseded by a cube at another place in its world, the fade is dropped; a cube at the
    // same place of another world lets both fades end.
    const engine::Ref<CubeManager> self(this);
    Tweener::Get()
        .Tween()
        .SetDuration(FadeSeconds())
        .SetExitCondition([self, index] {
            const CubeManager* manager = self.Get();
            return !manager || manager->cubeIdentifier_.CubeIndex() != index;
        })
        .SetOnEnd([this, fromPlaying] {
            // Only over play: a screen the player went to meanwhile keeps its place.
            const bool stillPlaying = fromPlaying && GameStates().State() == GameState::PLAYING;
            if (stillPlaying && ShouldShowDialogueIntro()) {
                GameStates().SetState(GameState::DIALOGUE_INTRO);
            } else if (stillPlaying && ActiveCubeHasVideo()) {
                GameStates().SetState(GameState::HELP);
            }
            stateProvider_.SetState(CubeState::PRESENT);
        });
}

void CubeManager::OnGameStateLeave(GameState gameState) {
    // The state is already the one entered. Ending the win here, before play is announced,
    // lets its outro or title be the last state entered.
    if (GameStates().State() == GameState::PLAYING && std::exchange(winEndWaits_, false) &&
        ActiveCubeWon() && stateProvider_.State() == CubeState::ABSENT) {
        EndWin();
        return;
    }
    if (gameState == GameState::CUBE_TITLE) {
        if (stateProvider_.State() == CubeState::ABSENT) {
            FadeInCube();
        }
    } else if (gameState == GameState::DIALOGUE_OUTRO) {
        NextCube();
    }
}

// No active cube, no dialogue and no intro all give false, so callers need no checks of their own.
bool CubeManager::ShouldShowDialogueIntro() const {
    const Cube* cube = ActiveCube();
    const Dialogue* dialogue = cube ? cube->Dialogue() : nullptr;
    return dialogue && ShouldShow(dialogue->Intro());
}

bool CubeManager::ShouldShowDialogueOutro() const {
    const Cube* cube = ActiveCube();
    const Dialogue* dialogue = cube ? cube->Dialogue() : nullptr;
    return dialogue && ShouldShow(dialogue->Outro());
}

bool CubeManager::ActiveCubeHasVideo() const {
    const Cube* cube = ActiveCube();
    return cube && !cube->videoClip.empty();
}

// The world is checked before its cubes are looked at. With one world of 5 cubes, indices (0, 4)
// pass while (0, 5) and (1, 0) fail.
bool CubeManager::IsAuthored(const rollover::CubeIdentifier& id) const {
    const int world = id.WorldIndex();
    const int cube = id.CubeIndex();
    return world >= 0 && static_cast<std::size_t>(world) < worlds.size() && cube >= 0 &&
           static_cast<std::size_t>(cube) < worlds[static_cast<std::size_t>(world)].cubes.size();
}

std::shared_ptr<const CubeLayout> CubeManager::ActiveLayout() const {
    if (visitor_) {
        return activeCube_.Get() ? visitor_ : nullptr;
    }
    if (!activeCube_.Get() || !IsAuthored(cubeIdentifier_)) {
        return nullptr;
    }
    return WorldOf(cubeIdentifier_)
        .cubes[static_cast<std::size_t>(cubeIdentifier_.CubeIndex())]
        .layout;
}

// Checks the world only; code that indexes its cubes must check IsAuthored first. The message
// counts from 1, so index 9 reads "world 10".
const World& CubeManager::WorldOf(const rollover::CubeIdentifier& id) const {
    const int world = id.WorldIndex();
    if (world < 0 || static_cast<std::size_t>(world) >= worlds.size()) {
        throw std::out_of_range("world " + std::to_string(world + 1) + " is not authored");
    }
    return worlds[static_cast<std::size_t>(world)];
}

const engine::GameObject& CubeManager::GetCubeById(const rollover::CubeIdentifier& id) const {
    if (!IsAuthored(id)) {
        throw std::out_of_range("cube " + id.ToString() + " is not authored");
    }
    const CubeTemplate& cube = WorldOf(id).cubes[static_cast<std::size_t>(id.CubeIndex())];
    const engine::GameObject* object = cube.templateObject.Get();
    if (!object) {
        throw std::out_of_range("cube " + id.ToString() + " has no template");
    }
    return *object;
}

int CubeManager::CountCubes() const {
    std::size_t count = 0;
    for (const World& world : worlds) {
        count += world.cubes.size();
    }
    return static_cast<int>(count);
}

rollover::CubeIdentifier CubeManager::GetLastCubeIdentifier() const {
    const std::string text =
        PlayerDataProvider::Get().Get<std::string>(PlayerPrefKey::LAST_CUBE, kNoProgress);
    std::string problem;
    const rollover::CubeIdentifier resolved = ResolveStoredCube(text, problem);
    // Only the last text warned about is remembered, so a different unusable text warns again.
    if (!problem.empty() && text != warnedStoredText_) {
        warnedStoredText_ = text;
        engine::Log::Warning("Stored progress \"" + text + "\" " + problem + "; playing on from " +
                             resolved.ToString());
    }
    return resolved;
}

// With 8 worlds of 5 cubes, "9-3" resolves to 8-5 and "1-7" to 1-5. A code below every authored
// cube, such as "0-3", gives 1-1.
rollover::CubeIdentifier CubeManager::ResolveStoredCube(const std::string& text,
                                                        std::string& problem) const {
    rollover::CubeIdentifier stored = kFirstCube;
    try {
        stored = rollover::CubeIdentifier(text);
    } catch (const std::exception&) {
        // Not two numbers, or a number too large for an identifier.
        problem = "is no cube code";
        return kFirstCube;
    }
    // Without worlds there is nothing to check against, so the code is taken as read.
    if (worlds.empty() || IsAuthored(stored)) {
        return stored;
    }
    // The furthest authored cube not beyond the stored one.
    problem = "names no authored cube";
    rollover::CubeIdentifier best = kFirstCube;
    for (std::size_t w = 0; w < worlds.size(); ++w) {
        for (std::size_t c = 0; c < worlds[w].cubes.size(); ++c) {
            const rollover::CubeIdentifier candidate(static_cast<int>(w), static_cast<int>(c));
            // Candidates come in reading order, so the last one to pass is the furthest.
            if (candidate <= stored) {
                best = candidate;
            }
        }
    }
    return best;
}

// Overwrites whatever is stored, higher or lower; NextCube compares first.
void CubeManager::SetLastCubeIdentifier(const rollover::CubeIdentifier& id) {
    PlayerDataProvider::Get().Set(PlayerPrefKey::LAST_CUBE, id.ToString());
}

void CubeManager::LoadCube() {
    if (visitor_) {
        LoadVisitor();
        return;
    }
    LoadCube(GetCubeById(cubeIdentifier_));
}

void CubeManager::LoadVisitor() {
    if (!templates_) {
        templates_ = std::make_unique<CubeTemplateBuilder>(scene());
    }
    // The template serves one clone: a restart builds it again, and nothing is left behind.
    engine::GameObject& made = templates_->Build(*visitor_);
    LoadCube(made);
    scene().Destroy(made);
}

// Rejects a template without a Cube before unloading, so the active cube survives the exception.
Cube& CubeManager::LoadCube(const engine::GameObject& cubeTemplate) {
    if (!cubeTemplate.GetComponent<Cube>()) {
        throw std::invalid_argument("a cube template needs a Cube on its root");
    }
    UnloadCube();
    engine::GameObject& clone = scene().Clone(cubeTemplate, nullptr);
    Cube* cube = clone.GetComponent<Cube>();
    SetActiveCube(cube);
    return *cube;
}

void CubeManager::SetActiveCube(Cube* cube) {
    activeCube_ = cube;
}

// Does nothing to the scene when no cube is active. The reference is cleared explicitly, so
// ActiveCube gives none from here on.
void CubeManager::UnloadCube() {
    if (Cube* cube = activeCube_.Get()) {
        scene().Destroy(cube->gameObject());
    }
    SetActiveCube(nullptr);
}

}  // namespace rollover
