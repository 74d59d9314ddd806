/*
 * Plays moves by the puzzle's rules and records them as timed segments that can later be sampled
 * at any moment. Each accepted move goes through the session, adds its segments and ends with a
 * rest; a refused one returns the reason and adds nothing. The current pose and up direction run
 * alongside the session and must match its state after each move, since the next segment starts
 * from them. Sampling finds the segment for a time and computes the pose from it without changing
 * the session.
 */
#include "Flow/HelpClipTimeline.h"

#include <algorithm>
#include <cstdint>

#include "Puzzle/Layout/CubeLayout.h"

namespace rollover {

using engine::Float3;
using engine::Int3;
using engine::Rotation;

namespace {

// A won cube fades out in the game: nothing can follow the win.
constexpr const char* kWonRefusal = "the cube is won, and nothing follows a win";

}  // namespace

HelpClipTimeline::HelpClipTimeline(const CubeLayout& layout)
    : layout_(layout), model_(layout), session_(model_) {
    const FieldLayout& start = layout_.Field(layout_.PlayerField());
    pose_.position = start.position.ToFloat3();
    pose_.rotation = start.Rotation();
    up_ = start.normal;
    Rest(2 * kRestSeconds);
}

std::optional<std::string> HelpClipTimeline::Roll(const Int3& shift) {
    if (session_.Won()) {
        return kWonRefusal;
    }
    if (!model_.IsOffered(current(), shift)) {
        return "the arrows offer no roll that way here";
    }
    const PuzzleState before = current();
    const RollOutcome outcome = session_.Roll(shift);
    // The session has already taken the move by now, so it is undone to leave state and recording
    // as they were.
    if (outcome.result == RollResult::Endless) {
        session_.Undo();
        return "that roll slides on for ever";
    }
    PlayedMove move{segments_.size(), 0, pose_, up_, false};
    // The state as shown during the replay: it starts from before the roll and gains vanished
    // tiles and taken fragments step by step, while the session already holds the end result.
    PuzzleState shown = before;
    Int3 previous = up_;
    for (const ModelStep& step : outcome.steps) {
        Segment segment;
        segment.length = kStepSeconds;
        segment.from = pose_;
        if (step.kind == StepKind::Die) {
            segment.motion = Motion::Fall;
            segment.state = shown;
            Add(segment);
            pose_ = PoseAt(segment, 1.0);
            continue;
        }
        // A vanish tile goes as the player leaves it, a fragment as the player arrives.
        if (const int field = layout_.IndexAt(step.position); field >= 0) {
            const int tile = model_.ActiveTile(shown, field);
            if (tile >= 0 && layout_.Field(tile).tile == TileKind::Vanish) {
                shown.vanished.Insert(tile);
            }
        }
        // The second half of an edge turn points down the next face, whose up is the way the
        // first half went.
        if (step.direction == -up_) {
            // With up (0, 1, 0), a step along (1, 0, 0) then one along (0, -1, 0) is such a turn:
            // up becomes (1, 0, 0).
            up_ = previous;
        }
        const Float3 direction = step.direction.ToFloat3();
        const Float3 up = up_.ToFloat3();
        segment.state = shown;
        if (step.kind == StepKind::Roll) {
            segment.motion = Motion::Roll;
            // The pivot is the block's leading lower edge. From (0, 0, 0) with up y and direction
            // x it is (0.5, -0.5, 0), and the quarter turn brings the centre to (1, 0, 0).
            segment.pivot = pose_.position - 0.5f * up + 0.5f * direction;
            segment.axis = Float3::Cross(up, direction);
        } else {
            segment.motion = Motion::Slide;
            segment.shift = direction;
        }
        Add(segment);
        pose_ = PoseAt(segment, 1.0);
        if (const int to = layout_.IndexAt(step.position + step.direction);
            to >= 0 && outcome.state.taken.Contains(to)) {
            // Done after the segment is added, so the fragment stays visible until the step ends.
            shown.taken.Insert(to);
        }
        previous = step.direction;
    }
    // Taken before the rest is added, so an undo replays the roll without its pause.
    move.endSegment = segments_.size();
    moves_.push_back(move);
    Rest(kRestSeconds);
    return std::nullopt;
}

std::optional<std::string> HelpClipTimeline::Drag(std::span<const int> path) {
    if (session_.Won()) {
        return kWonRefusal;
    }
    if (path.size() < 2) {
        return "a drag needs at least one field to move the tile to";
    }
    const int slot = model_.DraggableTile(current(), path[0]);
    if (slot < 0) {
        return "there is no movable tile to pick up there, or the player stands on it";
    }
    PuzzleState shown = current();
    PlayedMove move{segments_.size(), 0, pose_, up_, true};
    // Steps are collected first and added only once the whole path is accepted, so a refusal
    // halfway leaves the recording and the session unchanged.
    std::vector<Segment> steps;
    for (std::size_t i = 1; i < path.size(); ++i) {
        if (!model_.IsEnterable(shown, path[i - 1], path[i])) {
            return "the tile cannot enter the field of drag step " + std::to_string(i);
        }
        Segment segment;
        segment.motion = Motion::TileSlide;
        segment.length = kDragStepSeconds;
        segment.from = pose_;
        segment.state = shown;
        segment.tile = slot;
        segment.tileFrom = layout_.Field(path[i - 1]).position.ToFloat3();
        segment.tileTo = layout_.Field(path[i]).position.ToFloat3();
        steps.push_back(segment);
        // Moved after the segment has copied the state, so the next step is checked with the tile
        // already on its new field.
        shown.movableTiles[static_cast<std::size_t>(slot)] = static_cast<std::int16_t>(path[i]);
    }
    session_.Drag(path);
    for (Segment& segment : steps) {
        Add(std::move(segment));
    }
    move.endSegment = segments_.size();
    moves_.push_back(move);
    Rest(kRestSeconds);
    return std::nullopt;
}

std::optional<std::string> HelpClipTimeline::Undo() {
    if (session_.Won()) {
        return kWonRefusal;
    }
    if (moves_.empty()) {
        return "there is no move to undo";
    }
    const PlayedMove move = moves_.back();
    moves_.pop_back();
    // Read before the session undoes the move; these fragments stay taken, so the replayed
    // segments must not show them again.
    const FieldSet kept = current().taken & model_.IrreversibleFragments();
    session_.Undo();
    // A roll plays back, step by step; a dragged tile is put back at once.
    if (!move.dragged) {
        // Goes from last to first: segments 4 to 6 play as 6, 5, 4. Each is copied before Add, as
        // growing the list could invalidate a reference into it.
        for (std::size_t i = move.endSegment; i-- > move.firstSegment;) {
            Segment segment = segments_[i];
            segment.reversed = true;
            segment.state.taken = segment.state.taken | kept;
            Add(std::move(segment));
        }
    }
    pose_ = move.pose;
    up_ = move.up;
    Rest(kRestSeconds);
    return std::nullopt;
}

void HelpClipTimeline::Wait(double seconds) {
    Rest(seconds);
}

void HelpClipTimeline::Rest(double seconds) {
    Segment segment;
    segment.length = seconds;
    segment.from = pose_;
    segment.state = current();
    Add(std::move(segment));
}

// Starts each segment where the list ends, which, with lengths that are not negative, keeps the
// starts in the order that At searches by.
void HelpClipTimeline::Add(Segment segment) {
    segment.start = length();
    segments_.push_back(std::move(segment));
}

double HelpClipTimeline::length() const {
    return segments_.empty() ? 0.0 : segments_.back().start + segments_.back().length;
}

ClipPlayerPose HelpClipTimeline::PoseAt(const Segment& segment, double u) {
    ClipPlayerPose pose = segment.from;
    const auto t = static_cast<float>(u);
    switch (segment.motion) {
        case Motion::Roll: {
            const Rotation turn = Rotation::AngleAxis(90.0f * t, segment.axis);
            pose.position = segment.pivot + turn * (segment.from.position - segment.pivot);
            pose.rotation = turn * segment.from.rotation;
            break;
        }
        case Motion::Slide:
            pose.position = segment.from.position + segment.shift * t;
            break;
        case Motion::Fall:
            pose.alpha = segment.from.alpha * (1.0f - t);
            break;
        case Motion::Rest:
        case Motion::TileSlide:
            break;
    }
    return pose;
}

ClipFrame HelpClipTimeline::At(double seconds) const {
    const auto after =
        std::upper_bound(segments_.begin(), segments_.end(), seconds,
                         [](double time, const Segment& segment) { return time < segment.start; });
    if (after == segments_.begin()) {
        return {pose_, current(), -1, {}};
    }
    const Segment& segment = *(after - 1);
    // A time past the end is clamped and holds the last segment's final pose; a segment of no
    // length counts as finished.
    double u = segment.length > 0.0
                   ? std::clamp((seconds - segment.start) / segment.length, 0.0, 1.0)
                   : 1.0;
    if (segment.reversed) {
        // A reversed segment keeps its original from pose and is sampled from its end, so u 0.25
        // becomes 0.75.
        u = 1.0 - u;
    }
    ClipFrame frame{PoseAt(segment, u), segment.state, -1, {}};
    if (segment.motion == Motion::TileSlide) {
        frame.draggedTile = segment.tile;
        const auto t = static_cast<float>(u);
        frame.draggedTilePosition = segment.tileFrom + (segment.tileTo - segment.tileFrom) * t;
    }
    return frame;
}

}  // namespace rollover
