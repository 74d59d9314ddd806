#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Core/Quoted.h"
#include "Engine/Data/DataError.h"
#include "Engine/Data/JsonDocument.h"
#include "Engine/Math/Rgba.h"

namespace rollover::engine {

// A value of a JSON file: where it starts (a JSON pointer) and its path as a reader writes it
// ("worlds[1].cubes[3].cube"; "" for the root).
struct JsonLocation {
    std::string pointer;
    std::string path;

    JsonLocation Key(const std::string& key) const;
    JsonLocation Index(std::size_t index) const;
};

// What a hand-written reader of one JsonDocument needs to report its problems: each is placed
// at the line and column of its value (or key) and begins with the value's path. The reader
// goes on after a problem, so that one pass lists every problem of the file.
class JsonReader {
public:
    explicit JsonReader(const JsonDocument& document) : document_(document) {}

    const JsonDocument& document() const { return document_; }

    void Error(const JsonLocation& at, const std::string& message);
    // "expected WHAT, got VALUE".
    void Expected(const JsonLocation& at, const std::string& what, const nlohmann::json& got);

    // The member `key` of an object; reports it missing (expecting `expected`) otherwise.
    const nlohmann::json* Required(const nlohmann::json& object, const JsonLocation& at,
                                   const std::string& key, const std::string& expected);
    // Reports every member not named in `known`, at its key, with the closest known name.
    void RejectUnknownKeys(const nlohmann::json& object, const JsonLocation& at,
                           const std::vector<std::string>& known);
    // A non-empty string; empty after reporting otherwise.
    std::string Name(const nlohmann::json& value, const JsonLocation& at,
                     const std::string& expected);
    // A colour "#rrggbb" or "#rrggbbaa"; nullopt after reporting otherwise.
    std::optional<Rgba> Color(const nlohmann::json& value, const JsonLocation& at);

    bool HasProblems() const { return !problems_.empty(); }
    // In the file's order.
    std::vector<Diagnostic> TakeProblems();
    // Throws DataError listing the problems in the file's order, if there are any.
    void ThrowIfProblems();

private:
    const JsonDocument& document_;
    std::vector<Diagnostic> problems_;
};

// "\"a\", \"b\", \"c\"".
std::string QuotedList(const std::vector<std::string>& names);

}  // namespace rollover::engine
