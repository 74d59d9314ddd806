#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Data/ContentPath.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Service.h"
#include "Flow/CubeIdentifier.h"
#include "Flow/GameState.h"
#include "Flow/HelpClips.h"
#include "Flow/StateProvider.h"
#include "Flow/World.h"
#include "Puzzle/CubeState.h"

namespace rollover::engine {
class GameObject;
}

namespace rollover {

class Cube;
class CubeTemplateBuilder;

// Owns the worlds and the player's way through them: which cube is active, its fades, what
// follows a fade or a win (a dialogue, the help video, the next cube's title), and the furthest
// cube reached. Every identifier it uses on `worlds` names an authored cube: stored progress
// outside the authored worlds is read as the furthest authored cube not beyond it, and an advance
// past the last authored world wraps to the first cube.
class CubeManager : public engine::Component, public engine::Service<CubeManager> {
public:
    static constexpr std::string_view kServiceName = "Cube Manager";
    // Where the game goes when its last cube is done, with or without its outro: the credits,
    // whose way back leads to the menu.
    static constexpr GameState ENDING_STATE = GameState::CREDITS;

    // Authored: seconds of a cube's fade-in and of its fade-out.
    float fadeDuration = 1.5f;
    // Authored: seconds the won cube stays in view for its celebration before it fades out.
    float celebrationDuration = 0.0f;
    // Authored: seconds the result stays after the won cube's fade-out before the game goes on
    // by itself (ContinueAfterWin goes on at once).
    float resultHoldDuration = 0.0f;
    // Authored: all worlds in order, each with its cube templates built. Scenes made by tools
    // author none; the manager then only runs the cube it is given (LoadCube with a template).
    std::vector<World> worlds;
    // Authored: the worlds file the worlds are read from when the manager wakes; none where
    // the worlds are given in code.
    engine::ContentPath worldsFile;
    // Authored: the materials file the cubes are drawn with (every mesh of the cube templates
    // needs one); none draws them plain white.
    engine::ContentPath materialsFile;
    // Authored: the player's hit sounds, given to every cube template; none makes clips by
    // name only.
    std::vector<engine::AudioClipRef> hitClips;

    CubeManager();
    ~CubeManager() override;

    // Seconds of a cube's fade and of the win's celebration as they run now: as authored, or
    // short with motion reduced.
    float FadeSeconds() const;
    float CelebrationSeconds() const;

    // The clone of the template that is in the scene now, or none.
    rollover::Cube* ActiveCube() const { return activeCube_.Get(); }

    rollover::StateProvider<CubeState>& StateProvider() { return stateProvider_; }
    const rollover::StateProvider<CubeState>& StateProvider() const { return stateProvider_; }

    // The active cube's identifier; 1-1 until the manager has started.
    const rollover::CubeIdentifier& CubeIdentifier() const { return cubeIdentifier_; }

    // The layout of the active authored or visiting cube; none for a cube given by template
    // only.
    std::shared_ptr<const CubeLayout> ActiveLayout() const;

    // A cube from outside the worlds (a shared link) to play in place of the stored one when
    // the manager starts, or at once once it has: faded in, with par and hints as any cube. Its
    // win stores nothing (no progress, no best) and brings back the cube the player was at.
    void Visit(std::shared_ptr<const CubeLayout> layout);
    // Whether the active cube is such a visitor.
    bool Visiting() const { return visitor_ != nullptr; }

    // Raised when a newly created cube has started.
    engine::Event<> OnCubeLoaded;
    // Raised when the active cube is won, before anything of its end has happened.
    engine::Event<> OnWin;

    // The cube reports that it has started.
    void CubeLoaded();

    // Ends the active cube as solved: fades it out, then its outro or the next cube. A cube is
    // won once: winning it again while it fades out changes nothing. The win belongs to the cube
    // won: should another cube come in before the fade-out ends, the win only stores its progress,
    // and should the game have left play, its outro or the next cube waits until play is back.
    void Win();
    // Whether the active cube was won (it is fading out, or gone from view after its win).
    bool ActiveCubeWon() const;
    // The player is done looking at the result of the win: whatever is left of the won cube's
    // fade-out and of the result's hold is skipped. Nothing before the fade-out has begun (the
    // celebration runs its length), nor once the game has gone on.
    void ContinueAfterWin();
    // The active cube afresh from its template, faded in.
    void Restart();
    // Makes the given cube the active one and fades it in, for the selection book. Throws
    // std::out_of_range for a cube that is not authored.
    void LoadPreview(const rollover::CubeIdentifier& cubeIdentifier);

    // The authored template of the cube. Throws std::out_of_range for a cube that is not
    // authored or whose template was never built.
    const engine::GameObject& GetCubeById(const rollover::CubeIdentifier& id) const;
    // The cubes of all worlds together.
    int CountCubes() const;
    // Whether `id` names a cube of the authored worlds.
    bool IsAuthored(const rollover::CubeIdentifier& id) const;

    // The furthest cube reached, read anew from the stored progress (1-1 when none is stored).
    // Stored text that is no cube code, or a cube outside the authored worlds, reads as the
    // furthest authored cube not beyond it (the first cube when there is none, so also for
    // text that does not parse) and logs one warning per such text; the stored text stays as
    // it is until progress is next stored.
    rollover::CubeIdentifier GetLastCubeIdentifier() const;

    // Whether the active cube has an intro (outro) that was not played yet, while dialogues
    // are switched on.
    bool ShouldShowDialogueIntro() const;
    bool ShouldShowDialogueOutro() const;
    // Whether the active cube has a help video clip.
    bool ActiveCubeHasVideo() const;
    // The help clip of that name read with the worlds, or none.
    engine::VideoClipRef FindHelpClip(std::string_view name) const { return helpClips_.Find(name); }

    // Replaces the active cube by a clone of this template, made at the scene's root. The clone
    // starts before its next frame, so it is loaded (OnCubeLoaded) only then. The identifier
    // stays: tools run single cubes this way.
    rollover::Cube& LoadCube(const engine::GameObject& cubeTemplate);

    // The worlds of a worlds file, with the sound clips of the "Sounds" folder and the help clips
    // of the "Clips" folder beside it, and
    // their cube templates drawn with the materials of materialsFile and playing hitClips, in place
    // of the worlds there were; before the manager starts, so that it starts in them. Throws
    // engine::DataError listing every problem; the worlds stay as they were then. A dialogue
    // document that does not read is no such problem: it is logged as an error with its place, and
    // only its cube goes without a dialogue.
    void ReadWorlds(const std::filesystem::path& file);

protected:
    void Awake() override;
    void Start() override;

private:
    // The active cube afresh from the template of the current identifier.
    void LoadCube();
    void UnloadCube();
    void SetActiveCube(rollover::Cube* cube);
    void FadeInCube();
    // The won cube's fade-out, once its celebration is over.
    void BeginWinFadeOut();
    // The fade-out's end: the cube is gone from view; the result holds a moment longer.
    void EndWinFadeOut();
    // What follows the won cube's fade-out and the result's hold: its end in play, or, when the
    // player is on another screen, the progress stored and the end waiting for play.
    void AfterWinFadeOut();
    // The outro of the won cube, or the next cube.
    void EndWin();
    void NextCube();
    // Stores the cube after `won` as the furthest reached, when it is authored.
    void StoreProgressAfter(const rollover::CubeIdentifier& won);
    // Stores `id` as the furthest cube reached when it lies beyond the stored one.
    void StoreProgress(const rollover::CubeIdentifier& id);
    void SetLastCubeIdentifier(const rollover::CubeIdentifier& id);
    void OnGameStateLeave(GameState gameState);
    const World& WorldOf(const rollover::CubeIdentifier& id) const;
    // Stored progress read as an authored cube; `problem` says why the text was not used as is.
    rollover::CubeIdentifier ResolveStoredCube(const std::string& text, std::string& problem) const;

    // The visitor made the active cube, faded in.
    void LoadVisitor();

    // Builds and keeps the templates of the worlds read from a file.
    std::unique_ptr<CubeTemplateBuilder> templates_;
    // The visiting cube while it is active (or waits for the start).
    std::shared_ptr<const CubeLayout> visitor_;
    bool started_ = false;
    bool wonVisitor_ = false;  // the latest win was a visitor's: it stores nothing
    HelpClips helpClips_;
    engine::Ref<rollover::Cube> activeCube_;
    engine::Ref<rollover::Cube> wonCube_;  // the latest cube won, while it exists
    rollover::CubeIdentifier wonIdentifier_{0, 0};
    // Where the latest win's end is; each step is a tween that acts only while its step is
    // the current one, so that ContinueAfterWin may cut it short.
    enum class WinStep { NONE, CELEBRATING, FADING, HOLDING };
    WinStep winStep_ = WinStep::NONE;
    std::uint64_t winStepCount_ = 0;  // counts the steps, so that a superseded tween knows
    // A tween that runs `step` after `seconds` if no other step came since.
    void AfterWinStep(float seconds, void (CubeManager::*step)());
    bool winEndWaits_ = false;  // its end waits for play to be entered again
    rollover::StateProvider<CubeState> stateProvider_{CubeState::ABSENT};
    rollover::CubeIdentifier cubeIdentifier_{0, 0};
    // The stored text last warned about, so that repeated reads warn once; none before the
    // first warning, since the empty text is worth a warning too.
    mutable std::optional<std::string> warnedStoredText_;
    engine::Subscription gameStateLeave_;
};

}  // namespace rollover
