#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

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
// records, for every JSON pointer, the byte offset where the value (and its key) begins.
class JsonDocument {
public:
    // Strict JSON (no comments). Throws DataError at the exact line and column of the first
    // syntax error, or naming every duplicate key.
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
    std::unordered_map<std::string, std::size_t> values_;
    std::unordered_map<std::string, std::size_t> keys_;
};

}  // namespace rollover::engine
