#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

#include "Engine/Input/Input.h"

namespace rollover::headless {

// Scripted input: one event a line, "SECONDS COMMAND ARGS", fed to the input model before the
// first frame that starts at or after SECONDS. Commands: key E|W|Escape|Space|Left|Right|Up|Down,
// down X Y, move X Y, up X Y (pixels, y up), touches N, motion DX DY. Blank lines and lines
// starting with # are ignored.
class InputScript {
public:
    // False with a located message on the first bad line.
    bool Parse(std::istream& in, const std::string& file, std::string& error);

    // Feeds every event due by `time` that has not been fed yet.
    void Feed(double time, engine::Input& input);

    std::size_t size() const { return events_.size(); }

private:
    enum class Kind { Key, Down, Move, Up, Touches, Motion };
    struct ScriptEvent {
        double time;
        Kind kind;
        engine::Key key;
        float x;
        float y;
        int touches;
    };

    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
};

}  // namespace rollover::headless
