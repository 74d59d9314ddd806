// Stored best results: whatever text is stored, reading it never fails, what is written back
// reads the same again, and merging two stored texts loses no cube's better result.
#include <cstdlib>
#include <string>
#include <string_view>

#include "Flow/BestMoves.h"
#include "Flow/CubeIdentifier.h"
#include "Flow/PlayerPrefKey.h"
#include "Flow/StoredPreferenceMerge.h"
#include "Fuzz/FuzzInput.h"

namespace {

using rollover::BestMoves;

// Aborts unless every cube of `part` has a result in `merged` at least as good.
void CheckNoResultLost(const BestMoves& merged, const BestMoves& part) {
    const std::string written = part.ToString();
    std::string_view entries = written;
    while (!entries.empty()) {
        const std::size_t space = entries.find(' ');
        const std::string_view entry = entries.substr(0, space);
        entries = space == std::string_view::npos ? "" : entries.substr(space + 1);
        const rollover::CubeIdentifier cube(entry.substr(0, entry.find(':')));
        if (!merged.Of(cube) || *merged.Of(cube) > *part.Of(cube)) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The input is two stored texts, split at the first NUL.
    const std::string_view text = rollover::fuzz::AsText(data, size);
    const std::size_t split = text.find('\0');
    const std::string_view first = text.substr(0, split);
    const std::string_view second = split == std::string_view::npos ? "" : text.substr(split + 1);

    const BestMoves a = BestMoves::Parse(first);
    const BestMoves b = BestMoves::Parse(second);
    if (BestMoves::Parse(a.ToString()) != a) {
        std::abort();
    }

    const auto merged =
        rollover::MergeStoredPreference(rollover::StorageKey(rollover::PlayerPrefKey::BEST_MOVES),
                                        std::string(first), std::string(second));
    const BestMoves both = BestMoves::Parse(std::get<std::string>(merged));
    CheckNoResultLost(both, a);
    CheckNoResultLost(both, b);
    BestMoves other = b;
    other.Merge(a);
    if (other != both) {
        std::abort();  // the order of the two copies must not matter
    }
    return 0;
}
