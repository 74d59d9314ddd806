/*
 * Turns a win into the card's text and stars and keeps them until the next cube. Start subscribes
 * three handlers: HandleMoveEnd settles moves_ on the active cube as moves finish, HandleWin reads
 * that count, sets it against ParOf, updates the stored best and writes the card, and
 * HandleCubeState wipes the card when a cube fades in. The handlers share moves_ and the par
 * cache, so a cube won twice is solved once.
 */
#include "UI/ResultCard.h"

#include <algorithm>
#include <iterator>

#include "Engine/Localization/LocalizationService.h"
#include "Engine/Localization/Placeholder.h"
#include "Engine/Prefs/PreferenceStore.h"
#include "Engine/Runtime/Platform.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/TextLabel.h"
#include "Flow/BestMoves.h"
#include "Flow/CubeManager.h"
#include "Flow/PlayerPrefKey.h"
#include "Flow/ResultStars.h"
#include "Puzzle/Cube.h"
#include "Puzzle/InputEvents.h"
#include "Puzzle/Model/Solver.h"
#include "Puzzle/RestartMove.h"

namespace rollover {
namespace {

constexpr std::string_view kScreensTable = "Screens";

// An absent label is skipped, so callers can write each label without checking it.
void Write(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
    if (engine::TextLabel* shown = label.Get()) {
        shown->SetText(text);
    }
}

}  // namespace

// Walks the history from its newest move back to the latest RestartMove and counts the steps in
// between. Three moves, a restart and two more moves give 2; with no restart the search reaches
// the end and the whole history counts, 0 when it is empty.
int ResultCard::MovesUsed(const Cube& cube) {
    const auto& history = cube.MoveHistory();
    const auto restart = std::find_if(history.rbegin(), history.rend(), [](const auto& move) {
        return dynamic_cast<const RestartMove*>(move.get()) != nullptr;
    });
    return static_cast<int>(std::distance(history.rbegin(), restart));
}

void ResultCard::Start() {
    if (!movesLabel) {
        movesLabel = gameObject().GetComponent<engine::TextLabel>();
    }
    CubeManager& cubes = CubeManager::Get();
    subscriptions_.push_back(
        cubes.OnWin.SubscribeScoped(engine::Bind<&ResultCard::HandleWin>(this)));
    subscriptions_.push_back(cubes.StateProvider().OnStateEnter.SubscribeScoped(
        engine::Bind<&ResultCard::HandleCubeState>(this)));
    subscriptions_.push_back(InputEvents::Get().OnMoveEnd.SubscribeScoped(
        engine::Bind<&ResultCard::HandleMoveEnd>(this)));
}

void ResultCard::HandleMoveEnd() {
    if (const Cube* cube = CubeManager::Get().ActiveCube()) {
        moves_.Settle(*cube);
    }
}

// The cache goes by the layout's pointer, not its contents. The map shares ownership, so a cached
// layout stays alive and its address cannot come back as another cube's. A search without a win is
// cached too, as 0, and is not repeated.
int ResultCard::ParOf(const std::shared_ptr<const CubeLayout>& layout) {
    const auto known = pars_.find(layout);
    if (known != pars_.end()) {
        return known->second;
    }
    const SolverResult solved = Solve(*layout);
    const int par = solved.solved ? solved.par : 0;
    pars_.emplace(layout, par);
    return par;
}

void ResultCard::HandleCubeState(CubeState state) {
    if (state == CubeState::FADE_IN) {
        Clear();  // the result belongs to the cube that went
    }
}

void ResultCard::Clear() {
    Write(heading, "");
    Write(movesLabel, "");
    Write(bestLabel, "");
    ShowStars(0);
}

void ResultCard::HandleWin() {
    const CubeManager& cubes = CubeManager::Get();
    const Cube* cube = cubes.ActiveCube();
    const std::shared_ptr<const CubeLayout> layout = cubes.ActiveLayout();
    if (!cube || !layout) {
        Clear();
        return;
    }
    moves_.Settle(*cube);  // the win can come in the middle of a move
    const int moves = moves_.Moves();
    const int par = ParOf(layout);

    // A record of play rather than a setting: kept in the store beside the settings, without
    // telling the settings' listeners.
    engine::PreferenceStore& store = engine::Platform::Current().preferences();
    const std::string_view key = StorageKey(PlayerPrefKey::BEST_MOVES);
    // With nothing stored, Parse gets an empty string. While visiting, the short circuit below
    // keeps Record from being called, so best stays as it was read.
    BestMoves best = BestMoves::Parse(store.GetString(key, ""));
    // A visiting cube is no cube of the worlds: its result is shown, not kept.
    if (!cubes.Visiting() && best.Record(cubes.CubeIdentifier(), moves, par)) {
        store.SetString(key, best.ToString());
    }

    engine::LocalizationService& texts = engine::LocalizationService::Current();
    const int earned = ResultStars::For(moves, par);
    Write(heading,
          texts.GetLocalizedString(
              kScreensTable, earned == ResultStars::MOST ? "hud.par.solved" : "hud.result.solved"));
    Write(movesLabel, engine::FillPlaceholders(texts.GetLocalizedString(kScreensTable, "hud.par"),
                                               {{"moves", moves}, {"par", par}}));
    // A visited cube shows this win's moves as its best; so does a cube for which best holds no
    // entry.
    Write(bestLabel,
          engine::FillPlaceholders(
              texts.GetLocalizedString(kScreensTable, "hud.result.best"),
              {{"best",
                cubes.Visiting() ? moves : best.Of(cubes.CubeIdentifier()).value_or(moves)}}));
    ShowStars(earned);
}

// Stars light from the front of the list: with three images and 2 earned, indexes 0 and 1 take
// earnedColor and index 2 takes unearnedColor. A missing image is passed over but keeps its index,
// so the others do not shift.
void ResultCard::ShowStars(int earned) {
    starsShown_ = earned;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        engine::Image* star = stars[i].Get();
        if (!star) {
            continue;
        }
        engine::Rgba color = static_cast<int>(i) < earned ? earnedColor : unearnedColor;
        color.a = star->color().a;  // the alpha is the card's fade
        star->SetColor(color);
    }
}

}  // namespace rollover
