/*
 * Decides what a write stores when the store already holds a value, choosing the rule by the key.
 * Only the last cube and the best moves are merged; for other keys the written value passes
 * through unchanged.
 */
#include "Flow/StoredPreferenceMerge.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "Flow/BestMoves.h"
#include "Flow/CubeIdentifier.h"
#include "Flow/PlayerPrefKey.h"

namespace rollover {
namespace {

// Turns the constructor's exception into an empty result, so that an unreadable code cannot break
// off the write.
std::optional<CubeIdentifier> CubeOf(const std::string& code) {
    try {
        return CubeIdentifier(code);
    } catch (const std::exception&) {
        return std::nullopt;  // malformed, or a number too large
    }
}

std::string FurtherProgress(const std::string& stored, std::string written) {
    const auto storedCube = CubeOf(stored);
    const auto writtenCube = CubeOf(written);
    // The stored code wins only when both read and it is strictly greater; on a tie the written
    // one is kept.
    return storedCube && writtenCube && *storedCube > *writtenCube ? stored : written;
}

std::string BetterResults(const std::string& stored, const std::string& written) {
    BestMoves merged = BestMoves::Parse(written);
    merged.Merge(BestMoves::Parse(stored));
    return merged.ToString();
}

}  // namespace

engine::PreferenceValue MergeStoredPreference(std::string_view key,
                                              const engine::PreferenceValue& stored,
                                              engine::PreferenceValue written) {
    const auto* storedText = std::get_if<std::string>(&stored);
    auto* writtenText = std::get_if<std::string>(&written);
    // Checked before the key, since both rules need text on both sides.
    if (!storedText || !writtenText) {
        return written;
    }
    if (key == StorageKey(PlayerPrefKey::LAST_CUBE)) {
        return FurtherProgress(*storedText, std::move(*writtenText));
    }
    if (key == StorageKey(PlayerPrefKey::BEST_MOVES)) {
        return BetterResults(*storedText, *writtenText);
    }
    return written;
}

void UseStoredPreferenceMerge(engine::PreferenceStore& store) {
    store.SetMerge(MergeStoredPreference);
}

}  // namespace rollover
