#pragma once

namespace rollover {

// The stars a solved cube earns: three in par, two within a margin over it, one otherwise.
// With the par unknown (0) every solve earns one: there is nothing to measure it against.
struct ResultStars {
    static constexpr int MOST = 3;

    // The moves over par that still earn two stars: a quarter of the par, rounded up, and at
    // least two, so that a small cube allows a slip or two.
    static int Margin(int par);
    static int For(int moves, int par);
};

}  // namespace rollover
