/*
 * Writes the result line when a cube fades out and empties it when the next one fades in. The
 * fade-out handler counts the moves, gets the par from the solver or the cache, updates the stored
 * best result, and only then composes the localized text.
 */
#include "UI/ParLabel.h"

#include <algorithm>
#include <iterator>

#include "Engine/Localization/LocalizationService.h"
#include "Engine/Prefs/PreferenceStore.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/UI/TextLabel.h"
#include "Flow/BestMoves.h"
#include "Flow/CubeManager.h"
#include "Flow/PlayerPrefKey.h"
#include "Puzzle/Cube.h"
#include "Puzzle/Model/Solver.h"
#include "Puzzle/RestartMove.h"

namespace rollover {
namespace {

constexpr std::string_view kScreensTable = "Screens";

// The text with every "{name}" replaced by `value`.
std::string Filled(std::string text, std::string_view name, int value) {
    // The search resumes behind the inserted number, so inserted text is never scanned again. With
    // value 12, "{moves} of {par}" becomes "12 of {par}", leaving the other placeholder for a
    // second call.
    const std::string placeholder = "{" + std::string(name) + "}";
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at)) {
        const std::string number = std::to_string(value);
        text.replace(at, placeholder.size(), number);
        at += number.size();
    }
    return text;
}

}  // namespace

// Searches from the newest move back to the latest restart; the distance covered is the count. A
// history of roll, roll, restart, roll, drag gives 2. Without a restart the search reaches the far
// end and the whole history counts.
int ParLabel::MovesUsed(const Cube& cube) {
    const auto& history = cube.MoveHistory();
    const auto restart = std::find_if(history.rbegin(), history.rend(), [](const auto& move) {
        return dynamic_cast<const RestartMove*>(move.get()) != nullptr;
    });
    return static_cast<int>(std::distance(history.rbegin(), restart));
}

void ParLabel::Start() {
    if (!label) {
        label = gameObject().GetComponent<engine::TextLabel>();
    }
    cubeState_ = CubeManager::Get().StateProvider().OnStateEnter.SubscribeScoped(
        engine::Bind<&ParLabel::HandleCubeState>(this));
}

// The cache is keyed by the shared pointer, which keeps each layout alive and its address unique.
// A 0 is cached too, so a failed search is not repeated at the next fade-out.
int ParLabel::ParOf(const std::shared_ptr<const CubeLayout>& layout) {
    const auto known = pars_.find(layout);
    if (known != pars_.end()) {
        return known->second;
    }
    const SolverResult solved = Solve(*layout);
    const int par = solved.solved ? solved.par : 0;
    pars_.emplace(layout, par);
    return par;
}

void ParLabel::HandleCubeState(CubeState state) {
    if (state == CubeState::FADE_IN) {
        if (engine::TextLabel* text = label.Get()) {
            text->SetText("");  // the result belongs to the cube that went
        }
        return;
    }
    if (state != CubeState::FADE_OUT) {
        return;
    }
    const CubeManager& cubes = CubeManager::Get();
    const Cube* cube = cubes.ActiveCube();
    const std::shared_ptr<const CubeLayout> layout = cubes.ActiveLayout();
    engine::TextLabel* text = label.Get();
    if (!cube || !layout || !text) {
        return;
    }
    const int moves = MovesUsed(*cube);
    const int par = ParOf(layout);

    // A record of play rather than a setting: kept in the store beside the settings, without
    // telling the settings' listeners.
    engine::PreferenceStore& store = engine::Platform::Current().preferences();
    const std::string_view key = StorageKey(PlayerPrefKey::BEST_MOVES);
    BestMoves best = BestMoves::Parse(store.GetString(key, ""));
    // The store is written only when Record returns true, and the whole set of results is then
    // written back under the one key.
    if (best.Record(cubes.CubeIdentifier(), moves, par)) {
        store.SetString(key, best.ToString());
    }

    engine::LocalizationService& texts = engine::LocalizationService::Current();
    std::string shown = Filled(
        Filled(texts.GetLocalizedString(kScreensTable, "hud.par"), "moves", moves), "par", par);
    // A par of 0 means no win was found, so it must not count as matched. With a par of 14, 14
    // moves add the second line and 15 do not.
    if (par > 0 && moves <= par) {
        shown += "\n" + texts.GetLocalizedString(kScreensTable, "hud.par.solved");
    }
    text->SetText(shown);
}

}  // namespace rollover
