#pragma once

#include "Engine/Core/Event.h"
#include "Puzzle/InputEvents.h"

namespace rollover {

// Whether a move raised through the input hub has ended (OnMoveEnd). It listens from when it is
// made, so make it before the move is raised (a tile move's undo ends within the raising call),
// until it goes out of scope.
class MoveEndWatch {
public:
    explicit MoveEndWatch(InputEvents& input)
        : moveEnd_(input.OnMoveEnd.SubscribeScoped([this] { ended_ = true; })) {}
    MoveEndWatch(const MoveEndWatch&) = delete;
    MoveEndWatch& operator=(const MoveEndWatch&) = delete;

    bool ended() const { return ended_; }

private:
    bool ended_ = false;
    engine::Subscription moveEnd_;
};

}  // namespace rollover
