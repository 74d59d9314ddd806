#pragma once

#include <memory>
#include <vector>

#include "Puzzle/Move.h"

namespace rollover {

// A restart of the cube as one entry of its history: the moves it rewound, first made first, in
// the form a redo replays them. Undoing it plays them all forward again.
class RestartMove : public Move {
public:
    explicit RestartMove(std::vector<std::shared_ptr<Move>> rewound)
        : rewound_(std::move(rewound)) {}

    const std::vector<std::shared_ptr<Move>>& Rewound() const { return rewound_; }

private:
    std::vector<std::shared_ptr<Move>> rewound_;
};

}  // namespace rollover
