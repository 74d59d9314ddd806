/*
 * Turns a move count and a par into stars with integer arithmetic alone.
 */
#include "Flow/ResultStars.h"

#include <algorithm>

namespace rollover {

int ResultStars::Margin(int par) {
    // Par 9 gives 12 / 4 = 3; par 4 gives 7 / 4 = 1, raised to 2.
    return std::max(2, (std::max(par, 0) + 3) / 4);
}

int ResultStars::For(int moves, int par) {
    if (par <= 0) {
        return 1;
    }
    if (moves <= par) {
        return MOST;
    }
    return moves - par <= Margin(par) ? 2 : 1;
}

}  // namespace rollover
