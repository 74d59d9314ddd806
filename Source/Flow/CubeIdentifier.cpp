#include "Flow/CubeIdentifier.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/NumberText.h"

namespace rollover {
namespace {

// Integer arithmetic that wraps around like the 32-bit two's complement it runs on, so that
// identifiers at the ends of the int range step and print without overflowing.
int WrappingAdd(int left, int right) {
    return static_cast<int>(static_cast<std::uint32_t>(left) + static_cast<std::uint32_t>(right));
}

bool IsAsciiDigit(char character) {
    return character >= '0' && character <= '9';
}

// Every maximal run of 0-9. Only ASCII digits count: other scripts' digits are ignored
// whatever the locale says.
std::vector<std::string_view> DigitRuns(std::string_view text) {
    std::vector<std::string_view> runs;
    std::size_t position = 0;
    while (position < text.size()) {
        if (!IsAsciiDigit(text[position])) {
            ++position;
            continue;
        }
        const std::size_t start = position;
        while (position < text.size() && IsAsciiDigit(text[position])) {
            ++position;
        }
        runs.push_back(text.substr(start, position - start));
    }
    return runs;
}

// A run of digits is a number unless it is too large for one.
int ParseRun(std::string_view run) {
    const std::optional<int> value = engine::ParseWholeNumber<int>(run);
    if (!value) {
        throw std::out_of_range("Cube code number " + std::string(run) +
                                " is too large for an integer");
    }
    return *value;
}

}  // namespace

CubeIdentifier::CubeIdentifier(int globalCubeIndex)
    : cubeIndex_(globalCubeIndex % WOLRD_SIZE), worldIndex_(globalCubeIndex / WOLRD_SIZE) {}

CubeIdentifier::CubeIdentifier(int worldIndex, int cubeIndex)
    : cubeIndex_(cubeIndex), worldIndex_(worldIndex) {}

CubeIdentifier::CubeIdentifier(std::string_view code) {
    const auto runs = DigitRuns(code);
    if (runs.size() != 2) {
        throw InvalidSaveException();
    }
    // A run is never negative, so taking 1 away cannot overflow.
    worldIndex_ = ParseRun(runs[0]) - 1;
    cubeIndex_ = ParseRun(runs[1]) - 1;
}

std::string CubeIdentifier::ToString() const {
    return std::to_string(WrappingAdd(worldIndex_, 1)) + "-" +
           std::to_string(WrappingAdd(cubeIndex_, 1));
}

bool CubeIdentifier::IsLast() const {
    return *this == CubeIdentifier(WOLRD_COUNT - 1, WOLRD_SIZE - 1);
}

void CubeIdentifier::Next(bool& nextWorld, bool& overflow) {
    cubeIndex_ = WrappingAdd(cubeIndex_, 1);
    nextWorld = false;
    overflow = false;
    if (cubeIndex_ <= WOLRD_SIZE - 1) {
        return;
    }
    cubeIndex_ = 0;
    worldIndex_ = WrappingAdd(worldIndex_, 1);
    if (worldIndex_ >= WOLRD_COUNT) {
        worldIndex_ = 0;
        overflow = true;
    }
    nextWorld = true;
}

bool CubeIdentifier::Equals(const std::any& other) const {
    const auto* identifier = std::any_cast<CubeIdentifier>(&other);
    return identifier != nullptr && *identifier == *this;
}

std::int32_t CubeIdentifier::GetHashCode() const {
    // The constants of the formula, taken as unsigned so that the wrap-around is defined.
    constexpr auto kCubeFactor = static_cast<std::uint32_t>(-1521134295);
    constexpr auto kOffset = static_cast<std::uint32_t>(2045063147);
    const std::uint32_t hash = static_cast<std::uint32_t>(cubeIndex_) * kCubeFactor +
                               static_cast<std::uint32_t>(worldIndex_) - kOffset;
    return static_cast<std::int32_t>(hash);
}

}  // namespace rollover
