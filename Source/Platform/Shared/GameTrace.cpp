/*
 * Writes a run as JSON lines, one object per event, with the time and the event's name in front.
 * Attach subscribes to five game objects whose callbacks end in Line, and Pref, Move, Button and
 * End go the same way. Line first lets NoteNewCube report a changed active cube, so that the
 * cube's line stands before the event that comes with it.
 */
#include "Platform/Shared/GameTrace.h"

#include <any>
#include <cmath>
#include <utility>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Math/Rgba.h"
#include "Flow/BackgroundColorChanger.h"
#include "Flow/CubeManager.h"
#include "Flow/GameManager.h"
#include "Flow/MusicPlayer.h"
#include "Flow/PlayerDataProvider.h"
#include "Flow/StateNames.h"
#include "Puzzle/Cube.h"

namespace rollover::frontend {
namespace {

using Json = nlohmann::ordered_json;

// A preference as it was written: the run cache keeps the value with its type.
Json PrefValue(const PlayerDataProvider& preferences, PlayerPrefKey key) {
    const auto found = preferences.keyValuePairs.find(key);
    if (found == preferences.keyValuePairs.end()) {
        return nullptr;
    }
    const std::any& value = found->second;
    // A cast through a pointer gives null on a mismatch instead of throwing, so the types can be
    // tried in turn. It matches exact types only: an int is not found as a float. A type outside
    // these four ends as null, like a missing key.
    if (const auto* text = std::any_cast<std::string>(&value)) {
        return *text;
    }
    if (const auto* flag = std::any_cast<bool>(&value)) {
        return *flag;
    }
    if (const auto* number = std::any_cast<float>(&value)) {
        return *number;
    }
    if (const auto* count = std::any_cast<int>(&value)) {
        return *count;
    }
    return nullptr;
}

// Milliseconds are what a reader compares; more digits are float noise.
double Rounded(double seconds) {
    // For example, 1.23456 becomes 1234.56, rounds to 1235 and is written as 1.235.
    return std::round(seconds * 1000.0) / 1000.0;
}

}  // namespace

GameTrace::GameTrace(Clock clock, std::ostream& out) : clock_(std::move(clock)), out_(out) {}

void GameTrace::Attach(GameManager& game, CubeManager& cubes, PlayerDataProvider& preferences,
                       MusicPlayer& music, BackgroundColorChanger& sky) {
    // Attaching again first drops the earlier subscriptions, so that no event is written twice.
    subscriptions_.clear();
    // Set before subscribing, because a state machine reports its current state at once and the
    // callback then already reads cubes_.
    cubes_ = cubes;
    preferences_ = preferences;
    subscriptions_.push_back(game.StateProvider().OnState.SubscribeScoped([this](GameState state) {
        Line("game_state", {{"to", NameOf(state)}});
        if (state == GameState::DIALOGUE_INTRO || state == GameState::DIALOGUE_OUTRO) {
            const CubeManager* manager = cubes_.Get();
            Line("dialogue", {{"part", state == GameState::DIALOGUE_INTRO ? "intro" : "outro"},
                              {"id", manager ? manager->CubeIdentifier().ToString() : ""}});
        }
    }));
    subscriptions_.push_back(cubes.StateProvider().OnState.SubscribeScoped([this](CubeState state) {
        Line("cube_state", {{"to", NameOf(state)}});
    }));
    subscriptions_.push_back(preferences.OnSet.SubscribeScoped([this](PlayerPrefKey key) {
        // The event carries only the key, so the value is read back from the store.
        const PlayerDataProvider* store = preferences_.Get();
        Line("pref",
             {{"key", StorageKey(key)}, {"value", store ? PrefValue(*store, key) : Json(nullptr)}});
    }));
    subscriptions_.push_back(
        music.OnClipRequested.SubscribeScoped([this](const engine::AudioClipRef& clip) {
            Line("music", {{"clip", clip ? Json(clip->name()) : Json(nullptr)}});
        }));
    subscriptions_.push_back(sky.OnColorsRequested.SubscribeScoped(
        [this](const engine::Rgba& top, const engine::Rgba& bottom, bool blend) {
            Line(
                "sky",
                {{"top", engine::ToHex(top)}, {"bottom", engine::ToHex(bottom)}, {"blend", blend}});
        }));
}

void GameTrace::Pref(std::string_view key, Json value) {
    Line("pref", {{"key", key}, {"value", std::move(value)}});
}

void GameTrace::Move(std::string_view cube, std::string_view kind, int n) {
    Line("move", {{"id", cube}, {"kind", kind}, {"n", n}});
}

void GameTrace::Button(std::string_view name) {
    Line("button", {{"name", name}});
}

void GameTrace::End(const std::optional<std::string>& lastCube) {
    Line("end", {{"last_cube", lastCube ? Json(*lastCube) : Json(nullptr)}});
}

void GameTrace::NoteNewCube() {
    const CubeManager* manager = cubes_.Get();
    Cube* active = manager ? manager->ActiveCube() : nullptr;
    // The line written below comes back here through Line, and the flag ends that inner call. A
    // time without an active cube leaves lastCube_ alone, so the same cube coming back gets no
    // second line.
    if (writingCube_ || !active || active == lastCube_.Get()) {
        return;
    }
    lastCube_ = active;
    writingCube_ = true;
    Line("cube", {{"id", manager->CubeIdentifier().ToString()}});
    writingCube_ = false;
}

void GameTrace::Line(std::string_view event, Json fields) {
    NoteNewCube();
    // Keeps the unrounded time; only the printed value is rounded.
    lastLineTime_ = clock_();
    Json line = {{"t", Rounded(lastLineTime_)}, {"event", event}};
    // Fields are assigned by key, so one named "t" or "event" would replace the line's own.
    for (auto& [key, value] : fields.items()) {
        line[key] = std::move(value);
    }
    out_ << line.dump() << '\n';
}

}  // namespace rollover::frontend
