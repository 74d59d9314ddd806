/*
 * Follows a CubeSimulation by subscribing to its events and hands each one that matters to the
 * sink as a JSON text. The constructor makes every connection, and subscriptions_ holds them for
 * the life of the trace; the handlers capture `this`, so the object must stay where it was built.
 * Error, Hint and State are called from outside and go through the same Write, so their lines fall
 * in order among the events. Between events only historySize_ is carried over, to tell a new drag
 * from other moves.
 */
#include "Simulation/SimulationTrace.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "Engine/Audio/RecordingAudioBackend.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Utf8.h"
#include "Engine/Scene/GameObject.h"
#include "Flow/CubeManager.h"
#include "Flow/SfxPlayer.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeField.h"
#include "Puzzle/Fragment.h"
#include "Puzzle/InputEvents.h"
#include "Puzzle/Model/Hint.h"
#include "Puzzle/Player.h"
#include "Puzzle/PlayerAnimation.h"
#include "Puzzle/PlayerEvents.h"
#include "Puzzle/Tile.h"
#include "Puzzle/TileMove.h"
#include "Simulation/CubeSimulation.h"

namespace rollover {
namespace {

using nlohmann::ordered_json;

// Index of the clip in the list, or -1.
int IndexOf(const std::vector<engine::AudioClipRef>& clips, const engine::AudioClip* clip) {
    // Clips are matched by address, not by content, and the first match gives the index.
    const auto found = std::find_if(clips.begin(), clips.end(),
                                    [clip](const auto& each) { return each.get() == clip; });
    return found == clips.end() ? -1 : static_cast<int>(std::distance(clips.begin(), found));
}

// Starting from array() makes an empty list come out as [] and not as null.
ordered_json Positions(const std::vector<engine::Int3>& positions) {
    ordered_json list = ordered_json::array();
    for (const engine::Int3& p : positions) {
        list.push_back(SimulationTrace::ToJson(p));
    }
    return list;
}

}  // namespace

// The history size starts at its present value, so that a tile move made before the trace existed
// is not reported at the first move's end.
SimulationTrace::SimulationTrace(CubeSimulation& simulation, Sink sink)
    : simulation_(simulation),
      sink_(std::move(sink)),
      historySize_(simulation.cube().MoveHistory().size()) {
    ConnectPlayer();
    ConnectHubs();
    ConnectSounds();
    ConnectEntities();
}

ordered_json SimulationTrace::ToJson(const engine::Int3& v) {
    return ordered_json::array({v.x, v.y, v.z});
}

// Without an indent dump() gives a single line, and adding the line break is left to the sink. It
// throws on a string that is not valid UTF-8, so text from outside must be escaped first, as Error
// does. An empty sink drops the line.
void SimulationTrace::Write(const ordered_json& line) {
    if (sink_) {
        sink_(line.dump());
    }
}

void SimulationTrace::Event(std::string_view name) {
    Write(ordered_json{{"event", name}});
}

void SimulationTrace::Error(std::string_view message) {
    // Messages quote the script, which may hold any bytes; the trace is JSON, and UTF-8.
    Write(ordered_json{{"event", "error"}, {"message", engine::EscapeInvalidUtf8(message)}});
}

ordered_json SimulationTrace::StateJson(const CubeOutcome& outcome) {
    ordered_json line{{"event", "state"}};
    // A missing player position is written as null, so the key is present in every state line.
    line["player"] = outcome.player ? ToJson(*outcome.player) : ordered_json(nullptr);
    line["alive"] = outcome.alive;
    line["last_direction"] = ToJson(outcome.lastDirection);
    line["history"] = outcome.history;
    line["untaken"] = outcome.untaken;
    line["taken"] = Positions(outcome.taken);
    line["vanished"] = Positions(outcome.vanished);
    line["floating"] = Positions(outcome.floating);
    return line;
}

void SimulationTrace::Hint(const rollover::Hint& hint) {
    ordered_json line{{"event", "hint"},
                      {"move", hint.move ? ordered_json(hint.move->ToString()) : ordered_json()}};
    // There are three shapes: a move alone, a move with "undo" when undos must come first, and a
    // null move with "bounded". For 2 undos the line holds the move and "undo": 2; for 0 the key
    // is left out.
    if (hint.move && hint.undos > 0) {
        line["undo"] = hint.undos;
    } else if (!hint.move) {
        line["bounded"] = hint.bounded;
    }
    Write(line);
}

void SimulationTrace::State() {
    Write(StateJson(simulation_.Outcome()));
}

void SimulationTrace::ConnectPlayer() {
    // Makes a handler that writes a step under the given event name. Only the pointer to the name
    // is kept, so the name must outlive the subscription, as a string literal does.
    auto step = [this](const char* event) {
        return [this, event](const PlayerAnimation& animation) {
            Write(ordered_json{{"event", event},
                               {"type", StepKindName(StepKindOf(animation.Type()))},
                               {"position", ToJson(animation.Position())},
                               {"direction", ToJson(animation.Direction())}});
        };
    };
    Player& player = simulation_.player();
    // New and redone steps arrive through the same event. The player is therefore asked at the
    // time of each step which of the two it is recording.
    subscriptions_.push_back(player.OnStepRecorded.SubscribeScoped(
        [&player, made = step("step"),
         redone = step("redo_step")](const PlayerAnimation& animation) {
            (player.RecordingRedo() ? redone : made)(animation);
        }));
    subscriptions_.push_back(player.OnStepPlayedBack.SubscribeScoped(step("undo_step")));
}

void SimulationTrace::ConnectHubs() {
    PlayerEvents& events = simulation_.playerEvents();
    subscriptions_.push_back(
        events.OnAnimationStart.SubscribeScoped([this] { Event("animation_start"); }));
    subscriptions_.push_back(
        events.OnAnimationEnd.SubscribeScoped([this] { Event("animation_end"); }));
    // The drag is written before "move_end", so a reader finds it inside the move it belongs to.
    subscriptions_.push_back(simulation_.input().OnMoveEnd.SubscribeScoped([this] {
        TileMoveRecorded();
        Event("move_end");
    }));

    // The cube manager is told of a win by Win, whose first act is the fade-out.
    auto& states = simulation_.cubeManager().StateProvider();
    subscriptions_.push_back(states.OnStateEnter.SubscribeScoped([this](CubeState state) {
        if (state == CubeState::FADE_OUT) {
            Event("win");
        }
    }));
}

void SimulationTrace::TileMoveRecorded() {
    // The cube ends a drag right after recording it, so a history grown by a tile move since
    // the last move's end means this end is that drag's.
    const auto& history = simulation_.cube().MoveHistory();
    // The size is stored at every move's end, not only when it grows. If one end finds the history
    // down from 5 to 4, a drag that brings it back to 5 still counts as growth; compared with the
    // old 5 it would be missed.
    const bool grown = history.size() > historySize_;
    historySize_ = history.size();
    // The cast gives null when the newest entry is some other kind of move, and that case leaves
    // by the same return as a history that has not grown.
    const auto* move = grown ? dynamic_cast<const TileMove*>(history.back().get()) : nullptr;
    if (!move) {
        return;
    }
    const auto position = [](const CubeField* field) {
        return field ? ToJson(field->Position()) : ordered_json(nullptr);
    };
    Write(ordered_json{{"event", "tile_move"},
                       {"from", position(move->StartField())},
                       {"to", position(move->EndField())}});
}

void SimulationTrace::ConnectSounds() {
    engine::RecordingAudioBackend& audio = simulation_.audio();
    subscriptions_.push_back(audio.OnRecord.SubscribeScoped([this](
                                                                const engine::AudioRecord& record) {
        // Records of other kinds are not written to the trace.
        if (record.kind != engine::AudioRecord::Kind::PlayOneShot) {
            return;
        }
        const SfxPlayer& sfx = simulation_.sfx();
        ordered_json line{{"event", "sound"}};
        // The first match decides, so a clip in both the pickup and the hit list is named as a
        // pickup. Index 0 is a valid find, which is why the tests below use >= 0.
        if (record.clip == sfx.cubeCompleteClip.get()) {
            line["name"] = "cube_complete";
        } else if (const int pickup = IndexOf(sfx.fragmentPickupClips, record.clip); pickup >= 0) {
            line["name"] = "fragment_pickup";
            line["clip"] = pickup;
        } else if (const int hit = IndexOf(simulation_.player().hitClips, record.clip); hit >= 0) {
            line["name"] = "hit";
            line["clip"] = hit;
        } else {
            // A clip found in none of the known places keeps its recorded name and gets no "clip"
            // index.
            line["name"] = record.clipName;
        }
        Write(line);
    }));
}

void SimulationTrace::ConnectEntities() {
    const engine::GameObject& root = simulation_.cube().gameObject();
    // The fragments and tiles are looked up once, when the trace is built; those added under the
    // cube later would not be followed.
    for (Fragment* fragment : root.GetComponentsInChildren<Fragment>()) {
        subscriptions_.push_back(
            fragment->OnTakenChanged.SubscribeScoped([this, fragment](bool taken) {
                // The field is asked for when the event fires, not when connecting, so the
                // position is the one at that moment.
                const CubeField* field = fragment->Field();
                Write(ordered_json{{"event", "fragment"},
                                   {"position", field ? ToJson(field->Position()) : nullptr},
                                   {"taken", taken}});
            }));
    }
    for (Tile* tile : root.GetComponentsInChildren<Tile>()) {
        subscriptions_.push_back(tile->OnExistsChanged.SubscribeScoped([this, tile](bool exists) {
            const CubeField* field = tile->Field();
            Write(ordered_json{{"event", "tile"},
                               {"position", field ? ToJson(field->Position()) : nullptr},
                               {"exists", exists}});
        }));
    }
}

}  // namespace rollover
