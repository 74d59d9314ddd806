#pragma once

namespace rollover {

// One entry of a cube's history: something the user did that can be undone.
class Move {
public:
    virtual ~Move() = default;

protected:
    Move() = default;
    Move(const Move&) = default;
    Move& operator=(const Move&) = default;
};

}  // namespace rollover
