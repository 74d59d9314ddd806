#pragma once

namespace rollover::engine {

// What one rendered frame cost, counted as it is drawn (passes add their own).
struct FrameStats {
    int drawCalls = 0;
    int instances = 0;  // mesh instances drawn, a batch of n counting n
    int transparentInstances = 0;
};

}  // namespace rollover::engine
