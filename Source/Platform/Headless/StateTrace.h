#pragma once

#include <ostream>
#include <string_view>

#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Runtime/FrameLoop.h"

namespace rollover::headless {

// Prints every entry of the game and cube states as a JSON line with the simulated time.
class StateTrace {
public:
    StateTrace(const engine::FrameLoop& loop, std::ostream& out) : loop_(loop), out_(out) {}

    // Subscribes to the state machines of the scene's game and cube managers, where present;
    // each reports its current state at once.
    void Attach();

    void Line(std::string_view event, std::string_view key, std::string_view value);

private:
    const engine::FrameLoop& loop_;
    std::ostream& out_;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace rollover::headless
