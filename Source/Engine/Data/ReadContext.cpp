/*
 * Words the message for a value of the wrong kind and passes it to the Error that the implementing
 * loader supplies. The description of the value is a free function, so that JsonReader words its
 * messages the same way.
 */
#include "Engine/Data/ReadContext.h"

namespace rollover::engine {

void ReadContext::Expected(std::string_view what, const nlohmann::json& got) {
    Error("expected " + std::string(what) + ", got " + DescribeJson(got));
}

std::string DescribeJson(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case nlohmann::json::value_t::string: {
            std::string text = value.dump();
            // The dump includes its quotes. Sixty plain letters dump to 62 bytes, of which the
            // opening quote and 37 letters stay; with the dots and a closing quote that makes 42,
            // the longest text passed uncut.
            if (text.size() > 42) {
                text = text.substr(0, 38) + "...\"";
            }
            return "the string " + text;
        }
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            return "the number " + value.dump();
        case nlohmann::json::value_t::array:
            return value.empty() ? "an empty array"
                                 : "an array of " + std::to_string(value.size()) +
                                       (value.size() == 1 ? " value" : " values");
        case nlohmann::json::value_t::object:
            return "an object";
        default:
            return "a value";
    }
}

}  // namespace rollover::engine
