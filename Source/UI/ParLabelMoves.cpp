#include "UI/ParLabelMoves.h"

#include <algorithm>

#include "Engine/Scene/GameObject.h"
#include "Puzzle/Cube.h"
#include "Puzzle/Fragment.h"
#include "UI/ResultCard.h"

namespace rollover {
namespace {

int IrreversibleTaken(const Cube& cube) {
    const auto fragments = cube.gameObject().GetComponentsInChildren<Fragment>();
    return static_cast<int>(
        std::count_if(fragments.begin(), fragments.end(),
                      [](const Fragment* f) { return f->irreversible && f->Taken(); }));
}

}  // namespace

void ParLabelMoves::Restart() {
    depth_ = 0;
    keptAtDepth_.assign(1, 0);
    keptUndos_ = 0;
}

void ParLabelMoves::Settle(const Cube& cube) {
    if (cube_ != &cube) {
        cube_ = &cube;
        Restart();
    }
    const auto depth = static_cast<std::size_t>(ResultCard::MovesUsed(cube));
    const int kept = IrreversibleTaken(cube);
    if (depth < depth_) {
        // Undone one by one (a restart too): each undo to a depth that had fewer kept ones.
        for (std::size_t d = depth; d < depth_; ++d) {
            keptUndos_ += keptAtDepth_[d] < kept ? 1 : 0;
        }
        keptAtDepth_.resize(depth + 1);
        keptAtDepth_[depth] = kept;
    } else if (depth == depth_) {
        // A roll taken back while under way leaves the depth as it was.
        if (keptAtDepth_[depth] < kept) {
            ++keptUndos_;
            keptAtDepth_[depth] = kept;
        }
    } else {
        keptAtDepth_.resize(depth + 1, kept);
    }
    depth_ = depth;
}

}  // namespace rollover
