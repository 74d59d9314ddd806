/*
 * Declares options on a CLI11 app and turns its outcome into an exit status or a go-ahead. Options
 * other than flags and positional words funnel into one reader callback, which CLI11 runs during
 * the parse and which stores the result through a reference taken at declaration. Options must
 * therefore be declared before parsing, and their targets must still be alive then. Refusals
 * thrown by readers and errors raised by CLI11 end in the same message followed by the usage.
 */
#include "CommandLine/CommandLine.h"

#include <algorithm>
#include <ostream>

namespace rollover::cli {
namespace {

// The help: the program's own synopsis in place of CLI11's, then its options and its prose.
class HelpFormatter : public CLI::Formatter {
public:
    explicit HelpFormatter(std::string usage) : usage_(std::move(usage)) {}

    std::string make_usage(const CLI::App*, std::string) const override { return usage_; }

private:
    std::string usage_;
};

}  // namespace

// Splits at the first x or X, so "1280X720" gives 1280 by 720, while "63x480" is refused because
// its width is under kMinSide. Both bounds are themselves accepted.
std::optional<PixelSize> ParsePixelSize(std::string_view text) {
    const std::size_t by = text.find_first_of("xX");
    if (by == std::string_view::npos) {
        return std::nullopt;
    }
    const auto width = engine::ParseWholeNumber<int>(text.substr(0, by));
    const auto height = engine::ParseWholeNumber<int>(text.substr(by + 1));
    const auto fits = [](const std::optional<int>& side) {
        return side && *side >= kMinSide && *side <= kMaxSide;
    };
    if (!fits(width) || !fits(height)) {
        return std::nullopt;
    }
    return PixelSize{*width, *height};
}

// The members are initialised in declaration order, so program_ is ready when app_ takes its name
// from it. The parameters have been moved from by then, which is why the body reads usage_.
CommandLine::CommandLine(std::string program, std::string usage, std::string about)
    : program_(std::move(program)), usage_(std::move(usage)), app_("", program_) {
    app_.formatter(std::make_shared<HelpFormatter>(usage_));
    app_.footer(std::move(about));
    // Unknown words are told apart from bad values, in the program's own words.
    app_.allow_extras();
}

void CommandLine::Flag(const std::string& name, bool& target, const std::string& help) {
    app_.add_flag(name, target, help);
}

void CommandLine::Text(const std::string& name, std::string& target, const std::string& help) {
    Value(
        name, [&target](const std::string& text) { target = text; }, help);
}

void CommandLine::Text(const std::string& name, std::optional<std::string>& target,
                       const std::string& help) {
    Value(
        name, [&target](const std::string& text) { target = text; }, help);
}

void CommandLine::Value(const std::string& name, std::function<void(const std::string&)> read,
                        const std::string& help, const std::string& shape) {
    // With TakeLast a repeated option hands only its final value to the reader: "--seed x --seed
    // 5" reads 5 and never looks at x.
    app_.add_option_function<std::string>(name, std::move(read), help)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
        ->type_name(shape);
}

void CommandLine::Size(const std::string& name, PixelSize& target, const std::string& help) {
    Value(
        name,
        [name, &target](const std::string& text) {
            const std::optional<PixelSize> size = ParsePixelSize(text);
            if (!size) {
                throw Refusal(name + " needs WIDTHxHEIGHT in whole pixels, each from " +
                              std::to_string(kMinSide) + " to " + std::to_string(kMaxSide) +
                              ", not '" + text + "'");
            }
            // Reached only by a valid size, so a refused one leaves the caller's default in place.
            target = *size;
        },
        help, "WxH");
}

void CommandLine::Seed(const std::string& name, std::uint32_t& target, const std::string& help) {
    WholeNumber<std::uint32_t>(name, target, 0, UINT32_MAX, "a whole number from 0 to 4294967295",
                               help);
}

void CommandLine::Words(const std::string& name, std::vector<std::string>& target,
                        const std::string& help) {
    app_.add_option(name, target, help)->type_name("");
}

std::optional<int> CommandLine::Parse(const std::vector<std::string>& args, std::ostream& out,
                                      std::ostream& err) {
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // as CLI11 takes them
    try {
        // CallForHelp derives from ParseError, so its handler has to come first or --help would be
        // reported as a refusal.
        app_.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        out << app_.help();
        return 0;
    } catch (const CLI::ParseError& refused) {
        std::string message = refused.what();
        // CLI11 says "--seed: 1 required TEXT missing" of an option at the end of the line.
        if (const auto colon = message.find(": "); colon != std::string::npos &&
                                                   message.find("required") != std::string::npos &&
                                                   message.find("missing") != std::string::npos) {
            // Keeps the part before the colon: "--seed: 1 required TEXT missing" becomes "--seed
            // needs a value".
            message = message.substr(0, colon) + " needs a value";
        }
        return Refuse(message, err);
    }
    // Leftover words are looked at only once the parse has succeeded, so a bad value is reported
    // ahead of an unknown word. Targets may already have been written when this refuses the line.
    const std::vector<std::string> extras = app_.remaining();
    if (!extras.empty()) {
        const std::string& extra = extras.front();
        // A lone "-" is too short to be an option and is reported as unexpected.
        return Refuse(extra.size() > 1 && extra.front() == '-' ? "unknown option '" + extra + "'"
                                                               : "unexpected '" + extra + "'",
                      err);
    }
    return std::nullopt;
}

// Only prints and returns the status; ending the program is left to the caller.
int CommandLine::Refuse(const std::string& problem, std::ostream& err) const {
    err << program_ << ": " << problem << "\n" << usage_;
    return kUsageExit;
}

}  // namespace rollover::cli
