/*
 * Turns a text script into a list of events in order of time and plays them into the input model
 * as the game's clock advances. Parse checks each line in full and sorts the list once the whole
 * script is read. Feed then walks it with next_, which only moves forward, so parse once, before
 * the first Feed, and pass times that do not go back.
 */
#include "Platform/Headless/InputScript.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <string>

#include "Engine/Core/NumberText.h"

namespace rollover::headless {
namespace {

// No screen has more fingers on it or pixels beyond these.
constexpr int kMaxTouches = 20;
constexpr double kMaxCoordinate = 100000.0;
// A script plays for at most a year of game time.
constexpr double kLatestTime = 3.2e7;

const std::map<std::string, engine::Key>& KeyNames() {
    static const std::map<std::string, engine::Key> names{
        {"E", engine::Key::E},         {"W", engine::Key::W},       {"Escape", engine::Key::Escape},
        {"Space", engine::Key::Space}, {"Left", engine::Key::Left}, {"Right", engine::Key::Right},
        {"Up", engine::Key::Up},       {"Down", engine::Key::Down}};
    return names;
}

}  // namespace

// Stops at the first bad line. Events from the lines before it stay in the list, not yet sorted,
// so do not feed a script after a failure.
bool InputScript::Parse(std::istream& in, const std::string& file, std::string& error) {
    std::string line;
    int number = 0;
    // Returns false itself, so that a caller can report and leave in one statement; number is the
    // line being read.
    auto fail = [&](const std::string& message) {
        error = file + ":" + std::to_string(number) + ": " + message;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::string first;
        // Only a # that starts the first word makes a comment; one after a command is refused
        // below as an extra word.
        if (!(words >> first) || first[0] == '#') {
            continue;
        }
        // Zeroes the fields that the command does not set.
        ScriptEvent event{};
        const auto time = engine::ParseFiniteNumber(first, 0.0, kLatestTime);
        if (!time) {
            return fail("expected a time in seconds, got \"" + first + "\"");
        }
        event.time = *time;
        std::string command;
        if (!(words >> command)) {
            return fail("expected a command after the time");
        }
        if (command == "key") {
            std::string name;
            // A missing name leaves this empty, which is not in the table and so is refused as an
            // unknown key.
            words >> name;
            const auto found = KeyNames().find(name);
            if (found == KeyNames().end()) {
                return fail("unknown key \"" + name + "\"");
            }
            event.kind = Kind::Key;
            event.key = found->second;
        } else if (command == "down" || command == "move" || command == "up" ||
                   command == "motion") {
            std::string x;
            std::string y;
            words >> x >> y;
            const auto px = engine::ParseFiniteNumber(x, -kMaxCoordinate, kMaxCoordinate);
            const auto py = engine::ParseFiniteNumber(y, -kMaxCoordinate, kMaxCoordinate);
            // The same range serves motion, whose numbers are distances, so negative values have
            // to pass.
            if (!px || !py) {
                return fail(command + " needs two numbers of pixels, within " +
                            std::to_string(static_cast<int>(kMaxCoordinate)) + " of 0");
            }
            event.x = static_cast<float>(*px);
            event.y = static_cast<float>(*py);
            event.kind = command == "down"   ? Kind::Down
                         : command == "move" ? Kind::Move
                         : command == "up"   ? Kind::Up
                                             : Kind::Motion;
        } else if (command == "touches") {
            std::string count;
            words >> count;
            const auto touches = engine::ParseWholeNumber<int>(count);
            if (!touches || *touches < 0 || *touches > kMaxTouches) {
                return fail("touches needs a count from 0 to " + std::to_string(kMaxTouches));
            }
            event.kind = Kind::Touches;
            event.touches = *touches;
        } else {
            return fail("unknown command \"" + command + "\"");
        }
        std::string rest;
        if (words >> rest) {
            return fail("unexpected \"" + rest + "\" at the end of the line");
        }
        events_.push_back(event);
    }
    // Lines may stand in any order of time. The sort is stable, so events with equal times keep
    // the order of the file: a down and an up both at 1.5 stay a press and then a release.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return true;
}

void InputScript::Feed(double time, engine::Input& input) {
    // Several events can fall due at once: with events at 0, 0.5 and 2, a first call at 0.6 sends
    // two and leaves next_ at 2, and the third waits for a call at 2 or later.
    for (; next_ < events_.size() && events_[next_].time <= time; ++next_) {
        const ScriptEvent& e = events_[next_];
        switch (e.kind) {
            case Kind::Key:
                input.KeyDown(e.key);
                break;
            case Kind::Down:
                input.PointerDown({e.x, e.y});
                break;
            case Kind::Move:
                input.PointerMove({e.x, e.y});
                break;
            case Kind::Up:
                input.PointerUp({e.x, e.y});
                break;
            case Kind::Touches:
                input.SetTouchCount(e.touches);
                break;
            case Kind::Motion:
                input.AddPointerMotion({e.x, e.y});
                break;
        }
    }
}

}  // namespace rollover::headless
