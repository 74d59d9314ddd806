#include "Engine/Prefs/PreferenceText.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "Engine/Core/NumberText.h"

namespace rollover::engine {
namespace {

constexpr std::string_view kIntPrefix = "i:";
constexpr std::string_view kFloatPrefix = "f:";
constexpr std::string_view kStringPrefix = "s:";

std::optional<PreferenceValue> DecodeInt(std::string_view digits) {
    if (const auto value = ParseWholeNumber<int>(digits)) {
        return *value;
    }
    return std::nullopt;
}

// What the encoder writes: a finite decimal number a float holds. Nine digits of the largest
// float read a little above it, and still round to it.
std::optional<PreferenceValue> DecodeFloat(std::string_view number) {
    constexpr double kLargest = std::numeric_limits<float>::max();
    constexpr double kRoundsToLargest = 3.4028236e38;
    if (const auto value = ParseFiniteNumber(number, -kRoundsToLargest, kRoundsToLargest)) {
        return static_cast<float>(std::clamp(*value, -kLargest, kLargest));
    }
    return std::nullopt;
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
        return DecodeFloat(text.substr(kFloatPrefix.size()));
    }
    if (text.starts_with(kStringPrefix)) {
        return std::string(text.substr(kStringPrefix.size()));
    }
    return std::nullopt;
}

}  // namespace rollover::engine
