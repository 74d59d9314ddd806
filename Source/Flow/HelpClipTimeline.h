#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Engine/Math/Float3.h"
#include "Engine/Math/Int3.h"
#include "Engine/Math/Rotation.h"
#include "Puzzle/Model/PuzzleModel.h"
#include "Puzzle/Model/PuzzleSession.h"
#include "Puzzle/Model/PuzzleState.h"

namespace rollover {

// Where the player block is and how it shows.
struct ClipPlayerPose {
    engine::Float3 position;
    engine::Rotation rotation = engine::Rotation::Identity();
    float alpha = 1.0f;
};

// What a help clip shows at one moment: the player, the puzzle at rest and, during a drag
// step, the dragged tile on its way between two fields.
struct ClipFrame {
    ClipPlayerPose player;
    PuzzleState state;
    int draggedTile = -1;  // slot in PuzzleState::movableTiles, or -1
    engine::Float3 draggedTilePosition;
};

// A help clip's moves played by the rules into timed segments, so that any moment of the run
// can be shown from the time alone. The moves go through the puzzle model, the same rules the
// game plays by; each returns a reason when the rules refuse it (and then changes nothing).
class HelpClipTimeline {
public:
    // Seconds of one player step, one field of a drag, and the rest after each move.
    static constexpr double kStepSeconds = 0.22;
    static constexpr double kDragStepSeconds = 0.28;
    static constexpr double kRestSeconds = 0.5;

    // The layout must outlive the timeline. Starts with a rest on the cube as authored.
    explicit HelpClipTimeline(const CubeLayout& layout);
    HelpClipTimeline(const HelpClipTimeline&) = delete;
    HelpClipTimeline& operator=(const HelpClipTimeline&) = delete;

    // A roll the arrows offer, by a world shift; with its slides, edge turns and fall.
    std::optional<std::string> Roll(const engine::Int3& shift);
    // The movable tile on path[0] dragged along the fields of the path, each next to the last.
    std::optional<std::string> Drag(std::span<const int> path);
    // The latest move played back (a roll) or put back at once (a drag).
    std::optional<std::string> Undo();
    void Wait(double seconds);

    const PuzzleModel& model() const { return model_; }
    const PuzzleState& current() const { return session_.Current(); }
    double length() const;
    ClipFrame At(double seconds) const;

private:
    enum class Motion { Rest, Roll, Slide, Fall, TileSlide };

    struct Segment {
        double start = 0.0;
        double length = 0.0;
        Motion motion = Motion::Rest;
        bool reversed = false;  // played from its end back to its start
        ClipPlayerPose from;    // the player's pose at the segment's start (its end if reversed)
        engine::Float3 pivot;   // Roll: the lower leading edge the block turns about
        engine::Float3 axis;    // Roll
        engine::Float3 shift;   // Slide
        PuzzleState state;
        int tile = -1;  // TileSlide: the dragged tile's slot and the fields' positions
        engine::Float3 tileFrom;
        engine::Float3 tileTo;
    };

    // A move of the session with what its undo needs.
    struct PlayedMove {
        std::size_t firstSegment = 0;
        std::size_t endSegment = 0;  // one past the last
        ClipPlayerPose pose;         // before the move
        engine::Int3 up;
        bool dragged = false;
    };

    void Add(Segment segment);
    void Rest(double seconds);
    static ClipPlayerPose PoseAt(const Segment& segment, double u);

    const CubeLayout& layout_;
    PuzzleModel model_;
    PuzzleSession session_;
    std::vector<Segment> segments_;
    std::vector<PlayedMove> moves_;
    ClipPlayerPose pose_;
    engine::Int3 up_;  // the outward normal of the face the player stands on
};

}  // namespace rollover
