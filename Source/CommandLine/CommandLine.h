#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "Engine/Core/NumberText.h"

namespace rollover::cli {

// The programs' command lines, on CLI11, with the rules every program shares: numbers are
// read by NumberText (decimal, whole where whole, never wrapped), a size is one rule, a
// refused line exits 2 saying why followed by the usage, --help exits 0.

inline constexpr int kUsageExit = 2;

// What an option sets: the value itself, or the value inside an optional.
template <class T>
struct ValueOf {
    using type = T;
};
template <class T>
struct ValueOf<std::optional<T>> {
    using type = T;
};

// A picture or window size, each side in whole pixels from kMinSide to kMaxSide: below it no
// screen lays out, above it no offscreen framebuffer is made.
struct PixelSize {
    int width = 0;
    int height = 0;
};
inline constexpr int kMinSide = 64;
inline constexpr int kMaxSide = 8192;
std::optional<PixelSize> ParsePixelSize(std::string_view text);

// A program's command line: `usage` is the synopsis shown with every refusal and at the top of
// the help; `about` follows the options in the help.
class CommandLine {
public:
    CommandLine(std::string program, std::string usage, std::string about = "");

    CLI::App& app() { return app_; }

    void Flag(const std::string& name, bool& target, const std::string& help);
    void Text(const std::string& name, std::string& target, const std::string& help);
    void Text(const std::string& name, std::optional<std::string>& target, const std::string& help);
    // A value read by `read`, which throws Refusal to refuse it.
    void Value(const std::string& name, std::function<void(const std::string&)> read,
               const std::string& help, const std::string& shape = "TEXT");
    void Size(const std::string& name, PixelSize& target, const std::string& help);
    // A whole number from `min` to `max`; a refusal says "NAME needs WANTED, not 'TEXT'".
    template <std::integral Int, class Target>
    void WholeNumber(const std::string& name, Target& target, Int min, Int max,
                     const std::string& wanted, const std::string& help) {
        Value(
            name,
            [=, &target](const std::string& text) {
                const std::optional<Int> number = engine::ParseWholeNumber<Int>(text);
                if (!number || *number < min || *number > max) {
                    throw Refusal(name + " needs " + wanted + ", not '" + text + "'");
                }
                target = static_cast<typename ValueOf<Target>::type>(*number);
            },
            help, "N");
    }
    // A finite decimal number from `min` to `max`, refused as WholeNumber is.
    template <class Target>
    void Number(const std::string& name, Target& target, double min, double max,
                const std::string& wanted, const std::string& help) {
        Value(
            name,
            [=, &target](const std::string& text) {
                const std::optional<double> number = engine::ParseFiniteNumber(text, min, max);
                if (!number) {
                    throw Refusal(name + " needs " + wanted + ", not '" + text + "'");
                }
                target = static_cast<typename ValueOf<Target>::type>(*number);
            },
            help, "NUMBER");
    }
    // The seed of a random source: any 32-bit unsigned number.
    void Seed(const std::string& name, std::uint32_t& target, const std::string& help);
    // Positional words, in order.
    void Words(const std::string& name, std::vector<std::string>& target, const std::string& help);

    // Reads the arguments after the program's name; the exit status when the program ends here
    // (0 after the help, kUsageExit after a refusal), none when it goes on.
    std::optional<int> Parse(const std::vector<std::string>& args, std::ostream& out,
                             std::ostream& err);

    // What a program prints when it refuses a line itself after Parse: exit kUsageExit.
    int Refuse(const std::string& problem, std::ostream& err) const;

    // Thrown by a value's reader: the whole message, the option's name included.
    struct Refusal : CLI::ValidationError {
        explicit Refusal(const std::string& message) : CLI::ValidationError(message) {}
    };

private:
    std::string program_;
    std::string usage_;
    CLI::App app_;
};

}  // namespace rollover::cli
