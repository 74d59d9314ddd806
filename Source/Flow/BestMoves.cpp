#include "Flow/BestMoves.h"

#include <charconv>
#include <sstream>

namespace rollover {

BestMoves BestMoves::Parse(std::string_view text) {
    BestMoves parsed;
    std::istringstream entries{std::string(text)};
    std::string entry;
    while (entries >> entry) {
        const std::size_t colon = entry.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        int moves = 0;
        const char* first = entry.data() + colon + 1;
        const char* last = entry.data() + entry.size();
        const auto [end, error] = std::from_chars(first, last, moves);
        if (error != std::errc() || end != last || moves < 0) {
            continue;
        }
        try {
            const CubeIdentifier cube(std::string_view(entry).substr(0, colon));
            parsed.Record(cube, moves);
        } catch (const std::exception&) {
            // not a cube code
        }
    }
    return parsed;
}

std::string BestMoves::ToString() const {
    std::string text;
    for (const auto& [code, moves] : best_) {
        if (!text.empty()) {
            text += ' ';
        }
        text += code + ':' + std::to_string(moves);
    }
    return text;
}

std::optional<int> BestMoves::Of(const CubeIdentifier& cube) const {
    const auto found = best_.find(cube.ToString());
    return found == best_.end() ? std::nullopt : std::optional<int>(found->second);
}

bool BestMoves::Record(const CubeIdentifier& cube, int moves) {
    const auto [place, added] = best_.try_emplace(cube.ToString(), moves);
    if (added) {
        return true;
    }
    if (moves < place->second) {
        place->second = moves;
        return true;
    }
    return false;
}

}  // namespace rollover
