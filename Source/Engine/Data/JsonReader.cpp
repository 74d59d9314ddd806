/*
 * Turns problems found while reading a parsed JSON file into diagnostics that carry a line, a
 * column and a readable path. Locations are extended step by step as a reader descends, and the
 * checks report through the shared problem list and then return a null, empty or nullopt result,
 * so reading can continue. The list is sorted only when it is taken or thrown, so a caller has to
 * finish with one of those two calls.
 */
#include "Engine/Data/JsonReader.h"
#include "Engine/Core/Quoted.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "Engine/Data/ReadContext.h"
#include "Engine/Scene/ComponentRegistry.h"

namespace rollover::engine {
namespace {

std::string Prefix(const JsonLocation& at) {
    return at.path.empty() ? "" : at.path + ": ";
}

}  // namespace

// From the root, "worlds" gives pointer "/worlds" and path "worlds"; Index(1) on that gives
// "/worlds/1" and "worlds[1]". Only the pointer is escaped, since it is looked up again while the
// path is just shown.
JsonLocation JsonLocation::Key(const std::string& key) const {
    return {pointer + "/" + JsonDocument::EscapeToken(key), path.empty() ? key : path + "." + key};
}

JsonLocation JsonLocation::Index(std::size_t index) const {
    return {pointer + "/" + std::to_string(index), path + "[" + std::to_string(index) + "]"};
}

void JsonReader::Error(const JsonLocation& at, const std::string& message) {
    problems_.push_back(document_.ErrorAt(at.pointer, Prefix(at) + message));
}

void JsonReader::Expected(const JsonLocation& at, const std::string& what,
                          const nlohmann::json& got) {
    Error(at, "expected " + what + ", got " + DescribeJson(got));
}

const nlohmann::json* JsonReader::Required(const nlohmann::json& object, const JsonLocation& at,
                                           const std::string& key, const std::string& expected) {
    const auto found = object.find(key);
    if (found == object.end()) {
        Error(at, "missing " + Quoted(key) + ": expected " + expected);
        return nullptr;
    }
    // Points into the caller's JSON, so it is valid only while that object lives unchanged.
    return &*found;
}

void JsonReader::RejectUnknownKeys(const nlohmann::json& object, const JsonLocation& at,
                                   const std::vector<std::string>& known) {
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) != known.end()) {
            continue;
        }
        const std::string best = ClosestName(key, known);
        // The pointer names the unknown key, but the path prefix names the object that holds it.
        problems_.push_back(document_.ErrorAtKey(
            at.Key(key).pointer, Prefix(at) + "unknown key " + Quoted(key) +
                                     (best.empty() ? "" : " (did you mean " + Quoted(best) + "?)") +
                                     "; expected one of " + QuotedList(known)));
    }
}

std::string JsonReader::Name(const nlohmann::json& value, const JsonLocation& at,
                             const std::string& expected) {
    // The type test must come first, because get_ref throws on a value that is not a string.
    if (value.is_string() && !value.get_ref<const std::string&>().empty()) {
        return value.get<std::string>();
    }
    Expected(at, expected + " (a non-empty string)", value);
    return {};
}

std::optional<Rgba> JsonReader::Color(const nlohmann::json& value, const JsonLocation& at) {
    std::optional<Rgba> color;
    if (value.is_string()) {
        color = ParseHexColor(value.get_ref<const std::string&>());
    }
    if (!color) {
        Expected(at, "a colour \"#rrggbb\" or \"#rrggbbaa\"", value);
    }
    return color;
}

std::vector<Diagnostic> JsonReader::TakeProblems() {
    // Objects are read in key order; the file's reader wants them in the file's order.
    std::stable_sort(problems_.begin(), problems_.end(),
                     [](const Diagnostic& a, const Diagnostic& b) {
                         // Problems at one position, such as two keys missing from the same
                         // object, keep the order in which they were reported.
                         return std::tie(a.line, a.column) < std::tie(b.line, b.column);
                     });
    return std::move(problems_);
}

void JsonReader::ThrowIfProblems() {
    if (!problems_.empty()) {
        throw DataError(TakeProblems());
    }
}

std::string QuotedList(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + Quoted(name);
    }
    return text;
}

}  // namespace rollover::engine
