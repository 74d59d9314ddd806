#pragma once

#include <any>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rollover {

// A stored or typed cube code that does not hold exactly two numbers.
class InvalidSaveException : public std::runtime_error {
public:
    InvalidSaveException() : std::runtime_error("Invalid save!") {}
};

// Addresses a cube by its world and its place in that world, both counted from 0. The text
// code counts from 1 ("1-1" is the first cube of the first world); progress is stored under
// it and cube names are looked up by it. Any pair of integers is accepted, negative ones
// included: nothing checks them against the authored worlds.
class CubeIdentifier {
public:
    static constexpr int WOLRD_SIZE = 5;   // cubes in a world
    static constexpr int WOLRD_COUNT = 9;  // worlds in the game

    // Counts the cubes of all worlds in reading order: 0 to 4 are world 0, 5 to 9 world 1.
    explicit CubeIdentifier(int globalCubeIndex);
    CubeIdentifier(int worldIndex, int cubeIndex);
    // Reads the two numbers of `code`, whatever surrounds them: "1-1", "01-01" and
    // "world 1 cube 1" are the same cube. Throws InvalidSaveException unless there are
    // exactly two runs of the digits 0-9, and std::out_of_range when a run does not fit an int.
    explicit CubeIdentifier(std::string_view code);

    int CubeIndex() const { return cubeIndex_; }
    void SetCubeIndex(int cubeIndex) { cubeIndex_ = cubeIndex; }
    int WorldIndex() const { return worldIndex_; }
    void SetWorldIndex(int worldIndex) { worldIndex_ = worldIndex; }

    std::string ToString() const;

    // True for the last cube of the last world, 9-5.
    bool IsLast() const;

    // Steps to the following cube. `nextWorld` tells whether a world boundary was crossed,
    // `overflow` whether the step wrapped from the last world back to the first.
    void Next(bool& nextWorld, bool& overflow);

    // Reading order: every cube of world 0 before every cube of world 1.
    friend bool operator==(const CubeIdentifier&, const CubeIdentifier&) = default;
    friend bool operator>(const CubeIdentifier& left, const CubeIdentifier& right) {
        return left.worldIndex_ > right.worldIndex_ ||
               (left.worldIndex_ == right.worldIndex_ && left.cubeIndex_ > right.cubeIndex_);
    }
    friend bool operator<(const CubeIdentifier& left, const CubeIdentifier& right) {
        return right > left;
    }
    friend bool operator<=(const CubeIdentifier& left, const CubeIdentifier& right) {
        return !(left > right);
    }
    friend bool operator>=(const CubeIdentifier& left, const CubeIdentifier& right) {
        return !(left < right);
    }

    // Equality with an object of any kind: false when `other` is empty or holds something
    // other than an identifier.
    bool Equals(const std::any& other) const;

    // Stable across runs and platforms: the same 32-bit value for the same two indices.
    std::int32_t GetHashCode() const;

private:
    int cubeIndex_;
    int worldIndex_;
};

}  // namespace rollover
