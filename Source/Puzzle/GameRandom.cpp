/*
 * Creates the shared generator on the first call and returns that same one afterwards.
 */
#include "Puzzle/GameRandom.h"

namespace rollover {

engine::Random& GameRandom() {
    static engine::Random random;
    return random;
}

}  // namespace rollover
