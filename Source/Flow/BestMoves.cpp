/*
 * Results come in by one path: Parse goes through Record, and Record and Merge both hand theirs to
 * Offer, which adds a new cube or lets KeepBetter choose between the kept result and the offered
 * one. Entries are filed under the code that CubeIdentifier::ToString gives, so different
 * spellings of a cube in a parsed text meet in one entry.
 */
#include "Flow/BestMoves.h"

#include <algorithm>
#include <optional>

#include "Engine/Core/NumberText.h"

namespace rollover {
namespace {

// A count written in decimal digits only, or none.
std::optional<int> Count(std::string_view text) {
    const auto value = engine::ParseWholeNumber<int>(text);
    if (!value || *value < 0) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

BestMoves BestMoves::Parse(std::string_view text) {
    BestMoves parsed;
    // Entries are separated by white space; a string stream would bring the locale along.
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    std::size_t start = 0;
    while ((start = text.find_first_not_of(kSpace, start)) != std::string_view::npos) {
        // The last entry may have no white space after it; find_first_of then gives npos, which
        // min turns into the end of the text.
        const std::size_t stop = std::min(text.find_first_of(kSpace, start), text.size());
        const std::string_view entry = text.substr(start, stop - start);
        start = stop;
        const std::size_t colon = entry.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        const std::string_view numbers = std::string_view(entry).substr(colon + 1);
        const std::size_t slash = numbers.find('/');
        const std::optional<int> moves = Count(numbers.substr(0, slash));
        // No slash means an unknown par, 0. A slash followed by something that is no count drops
        // the whole entry, its moves included.
        const std::optional<int> par = slash == std::string_view::npos
                                           ? std::optional<int>(0)
                                           : Count(numbers.substr(slash + 1));
        if (!moves || !par) {
            continue;
        }
        try {
            const CubeIdentifier cube(std::string_view(entry).substr(0, colon));
            // A cube listed twice keeps its better result: "1-1:12/12 1-1:9" ends as 9 moves with
            // par 12.
            parsed.Record(cube, *moves, *par);
        } catch (const std::exception&) {
            // not a cube code
        }
    }
    return parsed;
}

std::string BestMoves::ToString() const {
    std::string text;
    for (const auto& [code, result] : best_) {
        if (!text.empty()) {
            text += ' ';
        }
        text += code + ':' + std::to_string(result.moves);
        if (result.par > 0) {
            text += '/' + std::to_string(result.par);
        }
    }
    return text;
}

std::optional<int> BestMoves::Of(const CubeIdentifier& cube) const {
    const auto found = best_.find(cube.ToString());
    return found == best_.end() ? std::nullopt : std::optional<int>(found->second.moves);
}

bool BestMoves::InPar(const CubeIdentifier& cube) const {
    const auto found = best_.find(cube.ToString());
    // An unknown par gives false whatever the moves; 12/12 is in par, 9/7 is not.
    return found != best_.end() && found->second.par > 0 &&
           found->second.moves <= found->second.par;
}

bool BestMoves::Record(const CubeIdentifier& cube, int moves, int par) {
    return Offer(cube.ToString(), Result{moves, par});
}

void BestMoves::Merge(const BestMoves& other) {
    for (const auto& [code, result] : other.best_) {
        Offer(code, result);
    }
}

bool BestMoves::Offer(std::string code, const Result& offered) {
    // try_emplace leaves an existing entry as it is, so place then refers to the kept result for
    // KeepBetter to update.
    const auto [place, added] = best_.try_emplace(std::move(code), offered);
    return added || KeepBetter(place->second, offered);
}

bool BestMoves::KeepBetter(Result& kept, const Result& offered) {
    if (offered.moves < kept.moves) {
        // A better count without a par keeps the par already known.
        kept = {offered.moves, offered.par > 0 ? offered.par : kept.par};
        return true;
    }
    // The same count, but the par is known only to the offer.
    if (offered.moves == kept.moves && kept.par == 0 && offered.par > 0) {
        kept.par = offered.par;
        return true;
    }
    return false;
}

}  // namespace rollover
