#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Data/DataError.h"

namespace rollover::engine {

struct SourcePosition {
    int line = 0;
    int column = 0;
};

// A parsed JSON file that remembers where each value and each object key starts, so that
// errors found after parsing (a wrong type, an unknown field) can name a line and a column.
// nlohmann-json keeps no positions, so Parse drives its SAX parser over a counting iterator and
// records, for every value, the byte offset where it (and its key) begins. Positions are kept
// per value with a link to its parent, and JSON pointers are resolved when asked for, so that
// memory grows with the size of the text and not with its depth.
class JsonDocument {
public:
    // No authored file nests nearly this deep; a cap keeps a hostile one from costing much.
    static constexpr std::size_t MAX_DEPTH = 64;

    // Strict JSON (no comments). Throws DataError at the exact line and column of the first
    // syntax error or of the first array or object nested deeper than MAX_DEPTH, or naming
    // every duplicate key.
    static JsonDocument Parse(std::string text, std::string file);

    const std::string& file() const { return file_; }
    const nlohmann::json& root() const { return root_; }

    // Start of the value at this JSON pointer ("" is the whole document).
    SourcePosition ValueAt(std::string_view pointer) const;
    // Start of the key that names the member at this pointer; the value's start for array
    // elements and the root.
    SourcePosition KeyAt(std::string_view pointer) const;
    // Line and column (counted in characters, from 1) of a byte offset.
    SourcePosition PositionOf(std::size_t offset) const;

    Diagnostic ErrorAt(std::string_view pointer, std::string message) const;
    Diagnostic ErrorAtKey(std::string_view pointer, std::string message) const;

    // One reference token of a JSON pointer, escaped ("~" as "~0", "/" as "~1").
    static std::string EscapeToken(std::string_view token);

private:
    friend class JsonPositionHandler;

    std::string file_;
    std::string text_;
    nlohmann::json root_;
    struct Node {
        std::size_t valueStart = 0;
        std::size_t keyStart = kNoKey;  // array elements and the root have none
    };
    static constexpr std::size_t kNoKey = static_cast<std::size_t>(-1);

    // The value at the pointer, if there is one; index into nodes_.
    std::optional<std::size_t> Find(std::string_view pointer) const;
    // Key of a member or element of a container among children_: its index and the token.
    static std::string ChildKey(std::size_t parent, std::string_view token);

    std::vector<Node> nodes_;  // nodes_[0] is the root
    std::unordered_map<std::string, std::size_t> children_;
};

}  // namespace rollover::engine
