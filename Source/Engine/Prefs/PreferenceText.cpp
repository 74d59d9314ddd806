#include "Engine/Prefs/PreferenceText.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace rollover::engine {
namespace {

constexpr std::string_view kIntPrefix = "i:";
constexpr std::string_view kFloatPrefix = "f:";
constexpr std::string_view kStringPrefix = "s:";

std::optional<PreferenceValue> DecodeInt(std::string_view digits) {
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<PreferenceValue> DecodeFloat(const std::string& number) {
    char* end = nullptr;
    const float value = std::strtof(number.c_str(), &end);
    if (number.empty() || end != number.c_str() + number.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string EncodePreference(const PreferenceValue& value) {
    if (const auto* integer = std::get_if<int>(&value)) {
        return std::string(kIntPrefix) + std::to_string(*integer);
    }
    if (const auto* real = std::get_if<float>(&value)) {
        // Nine significant digits bring every float back exactly.
        char number[32];
        std::snprintf(number, sizeof number, "%.9g", static_cast<double>(*real));
        return std::string(kFloatPrefix) + number;
    }
    return std::string(kStringPrefix) + std::get<std::string>(value);
}

std::optional<PreferenceValue> DecodePreference(std::string_view text) {
    if (text.starts_with(kIntPrefix)) {
        return DecodeInt(text.substr(kIntPrefix.size()));
    }
    if (text.starts_with(kFloatPrefix)) {
        return DecodeFloat(std::string(text.substr(kFloatPrefix.size())));
    }
    if (text.starts_with(kStringPrefix)) {
        return std::string(text.substr(kStringPrefix.size()));
    }
    return std::nullopt;
}

}  // namespace rollover::engine
