#pragma once

#include "Engine/Core/Event.h"
#include "Presentation/InputEvents.h"

namespace rollover {

// Whether a move raised through the input hub has ended (OnMoveEnd). It listens from when it is
// made, so make it before the move is raised (a tile move's undo ends within the raising call),
// until it goes out of scope.
class MoveEndWatch {
public:
    explicit MoveEndWatch(InputEvents& input) : input_(input) {
        key_ = input_.OnMoveEnd.Subscribe([this] { ended_ = true; });
    }
    ~MoveEndWatch() { input_.OnMoveEnd.Unsubscribe(key_); }
    MoveEndWatch(const MoveEndWatch&) = delete;
    MoveEndWatch& operator=(const MoveEndWatch&) = delete;

    bool ended() const { return ended_; }

private:
    InputEvents& input_;
    engine::HandlerKey key_;
    bool ended_ = false;
};

}  // namespace rollover
