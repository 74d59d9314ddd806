/*
 * Turns the text of a clip script into a playable clip in one pass. The text is split into lines
 * of words that keep their line and column, then the reader loads the cube named first and plays
 * each command on the clip's own timeline, so a move is judged in the state the moves before it
 * left. Problems are collected along the way and thrown together at the end, so a script's writer
 * sees them in one run. The words are views into the text, which must stay alive until reading is
 * over.
 */
#include "Flow/HelpClipScript.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Core/NumberText.h"
#include "Engine/Core/Quoted.h"
#include "Engine/Data/DataError.h"
#include "Flow/HelpClip.h"
#include "Puzzle/CubeFileReader.h"

namespace rollover {
namespace {

using engine::Diagnostic;
using engine::Int3;

// Both limits are also spelled out in the messages of ReadCommand, so a change here needs those
// texts changed too.
constexpr double kMaxWaitSeconds = 10.0;
constexpr float kMaxPitch = 89.0f;

// Holds no copy of its word: it is valid only as long as the script text it points into.
struct Token {
    std::string_view text;
    int column = 0;  // from 1
};

// Lines keeps no line without words, so tokens.front() exists for every ClipLine the reader gets.
struct ClipLine {
    int number = 0;
    std::vector<Token> tokens;
};

// The words of a line up to its comment, with their columns.
std::vector<Token> Tokens(std::string_view line) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size() && line[i] != '#') {
        // The carriage return counts as a blank because lines are cut at the newline only;
        // otherwise the last word of a line ending in both would carry it and match no command or
        // direction.
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        const std::size_t start = i;
        // A comment sign ends a word even without a blank before it: "roll right#note" gives
        // "roll" at column 1 and "right" at column 6. Columns count bytes, so a character of
        // several bytes moves later columns by more than one.
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
               line[i] != '#') {
            ++i;
        }
        tokens.push_back({line.substr(start, i - start), static_cast<int>(start) + 1});
    }
    return tokens;
}

std::vector<ClipLine> Lines(std::string_view text) {
    // A UTF-8 byte order mark would otherwise stick to the first word, which would then not equal
    // "cube".
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    std::vector<ClipLine> lines;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        ++number;
        std::vector<Token> tokens = Tokens(text.substr(0, end));
        if (!tokens.empty()) {
            lines.push_back({number, std::move(tokens)});
        }
        // A last line without a newline takes all that is left, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

// The drawing's right and down on each face, in the order of CubeFace (as the cube files draw
// the net).
constexpr std::array<std::array<Int3, 2>, 6> kFaceAxes = {{
    {{{1, 0, 0}, {0, 0, -1}}},   // top
    {{{1, 0, 0}, {0, 0, 1}}},    // bottom
    {{{1, 0, 0}, {0, -1, 0}}},   // front
    {{{-1, 0, 0}, {0, -1, 0}}},  // back
    {{{0, 0, -1}, {0, -1, 0}}},  // left
    {{{0, 0, 1}, {0, -1, 0}}},   // right
}};

// A direction word on the drawing of a face, as a world shift.
std::optional<Int3> DrawingDirection(std::string_view word, CubeFace face) {
    // The cast needs CubeFace to count from 0 in the table's order. Left and up are not stored but
    // negated: right on the back face is (-1, 0, 0), so left there is (1, 0, 0).
    const auto& [right, down] = kFaceAxes[static_cast<std::size_t>(face)];
    if (word == "right") {
        return right;
    }
    if (word == "left") {
        return -right;
    }
    if (word == "down") {
        return down;
    }
    if (word == "up") {
        return -down;
    }
    return std::nullopt;
}

// The match is exact, so "Front" with a capital names no face.
std::optional<CubeFace> FaceNamed(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, CubeFace>, 6> kFaces = {{
        {"top", CubeFace::Top},
        {"bottom", CubeFace::Bottom},
        {"front", CubeFace::Front},
        {"back", CubeFace::Back},
        {"left", CubeFace::Left},
        {"right", CubeFace::Right},
    }};
    for (const auto& [faceName, face] : kFaces) {
        if (faceName == name) {
            return face;
        }
    }
    return std::nullopt;
}

// Reads a script's lines into a clip, collecting every problem with its place.
class ClipReader {
public:
    ClipReader(const std::filesystem::path& file, engine::MaterialTable materials)
        : file_(file), name_(file.string()), materials_(std::move(materials)) {}

    // Never returns null: ReadCube gives no clip only after noting a problem, and any noted
    // problem makes Finish throw.
    std::shared_ptr<HelpClip> Read(const std::string& text) {
        const std::vector<ClipLine> lines = Lines(text);
        // Without a cube line there is nothing to play on, so this one problem is reported alone
        // and the rest of the script is not read.
        if (lines.empty() || lines.front().tokens.front().text != "cube") {
            Problem(lines.empty() ? 1 : lines.front().number, 1,
                    "expected \"cube FILE\" first, naming the clip's cube file");
            return Finish();
        }
        // May be null when the cube does not read; the loop still runs, to report what is wrong in
        // later lines as well.
        std::shared_ptr<HelpClip> clip = ReadCube(lines.front());
        bool refused = false;
        int moves = 0;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const ClipLine& line = lines[i];
            const std::string_view command = line.tokens.front().text;
            const bool move = command == "roll" || command == "drag" || command == "undo";
            // Counts moves as written, even wrong or refused ones, so that a script with one bad
            // roll is not also told that it has no move.
            moves += move ? 1 : 0;
            // After a move the rules refused, the state of the rest is unknown: only the
            // syntax of later lines is checked (by running them on no clip).
            ReadCommand(line, refused ? nullptr : clip.get(), refused);
        }
        if (moves == 0) {
            // Column 0 points at no word, since the columns of words start at 1.
            Problem(lines.back().number, 0, "a clip shows at least one move (roll, drag, undo)");
        }
        if (!problems_.empty()) {
            clip.reset();
        }
        return Finish(std::move(clip));
    }

private:
    // Moves the collected problems into the exception, so a reader is good for a single Read.
    std::shared_ptr<HelpClip> Finish(std::shared_ptr<HelpClip> clip = nullptr) {
        if (!problems_.empty()) {
            throw engine::DataError(std::move(problems_));
        }
        return clip;
    }

    void Problem(int line, int column, std::string message) {
        problems_.push_back({name_, line, column, std::move(message)});
    }

    // The command word is not counted: "roll right" has one argument. A wrong count is placed at
    // the command, as a missing word has no column.
    bool Arguments(const ClipLine& line, std::size_t least, std::size_t most, const char* usage) {
        const std::size_t count = line.tokens.size() - 1;
        if (count < least || count > most) {
            Problem(line.number, line.tokens.front().column,
                    std::string("expected \"") + usage + "\"");
            return false;
        }
        return true;
    }

    std::shared_ptr<HelpClip> ReadCube(const ClipLine& line) {
        if (!Arguments(line, 1, 1, "cube FILE")) {
            return nullptr;
        }
        const Token& token = line.tokens[1];
        const std::filesystem::path cubeName(token.text);
        // Only a bare file name passes: "slippery.cube" does, "sub/slippery.cube" does not, and
        // neither does ".cube", which has no extension by the library's rules. A name with a blank
        // in it fails earlier, since Tokens splits it into two arguments.
        if (cubeName.has_parent_path() || cubeName.filename() != cubeName ||
            cubeName.extension() != ".cube") {
            Problem(line.number, token.column,
                    "expected the name of a .cube file in the clip's folder, got " +
                        engine::Quoted(token.text));
            return nullptr;
        }
        const CubeParseResult parsed = LoadCubeFile(file_.parent_path() / cubeName);
        // The cube file's problems come first with their own places, followed by the script line
        // that asked for the cube.
        problems_.insert(problems_.end(), parsed.errors.begin(), parsed.errors.end());
        if (!parsed.Ok()) {
            Problem(line.number, token.column, "the clip's cube does not read");
            return nullptr;
        }
        return std::make_shared<HelpClip>(file_.stem().string(), *parsed.layout, materials_);
    }

    // Reads one command and, with a clip, plays it on the clip's timeline.
    void ReadCommand(const ClipLine& line, HelpClip* clip, bool& refused) {
        const Token& command = line.tokens.front();
        // Holds the rules' objection to a move. Problems of wording are reported separately and
        // leave `refused` alone, so only an objection by the rules keeps later lines from being
        // played.
        std::optional<std::string> refusal;
        if (command.text == "roll") {
            // The count is tested before the clip, so that a wrong count is still reported when
            // there is no clip to play on.
            if (!Arguments(line, 1, 1, "roll right|left|up|down") || !clip) {
                return;
            }
            const HelpClipTimeline& timeline = clip->timeline();
            // Direction words follow the face the player stands on now: "up" is (0, 1, 0) on the
            // front but (0, 0, 1) on the top.
            const CubeFace face = clip->layout().Field(timeline.current().playerField).face;
            const std::optional<Int3> shift = Direction(line.tokens[1], line.number, face);
            if (!shift) {
                return;
            }
            if (!timeline.current().alive) {
                refusal = "the player has fallen; undo first";
            } else {
                refusal = clip->timeline().Roll(*shift);
            }
        } else if (command.text == "drag") {
            // At least a face, a row, a column and one direction; the upper limit of 64 leaves
            // room for 61 directions.
            if (!Arguments(line, 4, 64, "drag FACE ROW COLUMN DIRECTION...")) {
                return;
            }
            // Runs even without a clip, since the face, row, column and direction words can be
            // checked without one.
            std::optional<std::vector<int>> path = DragPath(line, clip);
            if (!path || !clip) {
                return;
            }
            refusal = clip->timeline().Drag(*path);
        } else if (command.text == "undo") {
            if (!Arguments(line, 0, 0, "undo") || !clip) {
                return;
            }
            refusal = clip->timeline().Undo();
        } else if (command.text == "wait") {
            if (!Arguments(line, 1, 1, "wait SECONDS")) {
                return;
            }
            const std::optional<double> seconds =
                Number(line.tokens[1], line.number, 0.0, kMaxWaitSeconds, "seconds up to 10");
            // The range given to Number begins at 0, but a wait has to be longer than that, so 0
            // gets its own message.
            if (seconds && *seconds <= 0.0) {
                Problem(line.number, line.tokens[1].column, "expected seconds above 0");
            } else if (seconds && clip) {
                clip->timeline().Wait(*seconds);
            }
        } else if (command.text == "view") {
            if (!Arguments(line, 2, 2, "view YAW PITCH")) {
                return;
            }
            const auto yaw = Number(line.tokens[1], line.number, -360.0, 360.0,
                                    "a yaw in degrees from -360 to 360");
            const auto pitch = Number(line.tokens[2], line.number, -kMaxPitch, kMaxPitch,
                                      "a pitch in degrees from -89 to 89");
            // Both numbers have been read by now, so a line with two bad ones gets two problems,
            // and the view changes only when both are good.
            if (yaw && pitch && clip) {
                clip->SetView(static_cast<float>(*yaw), static_cast<float>(*pitch));
            }
        } else if (command.text == "cube") {
            Problem(line.number, command.column, "the clip names its cube once, first");
        } else {
            Problem(line.number, command.column,
                    "expected roll, drag, undo, wait or view, got " + engine::Quoted(command.text));
        }
        if (refusal) {
            Problem(line.number, command.column, "the game refuses this move: " + *refusal);
            // Read sees this through the reference and passes no clip for the lines that follow.
            refused = true;
        }
    }

    std::optional<Int3> Direction(const Token& token, int line, CubeFace face) {
        std::optional<Int3> shift = DrawingDirection(token.text, face);
        if (!shift) {
            Problem(line, token.column,
                    "expected right, left, up or down, got " + engine::Quoted(token.text));
        }
        return shift;
    }

    std::optional<double> Number(const Token& token, int line, double min, double max,
                                 const char* what) {
        std::optional<double> value = engine::ParseFiniteNumber(token.text, min, max);
        if (!value) {
            Problem(line, token.column,
                    std::string("expected ") + what + ", got " + engine::Quoted(token.text));
        }
        return value;
    }

    // The fields a drag line names: its start field and one more per direction, on its face.
    std::optional<std::vector<int>> DragPath(const ClipLine& line, const HelpClip* clip) {
        const Token& faceToken = line.tokens[1];
        const std::optional<CubeFace> face = FaceNamed(faceToken.text);
        if (!face) {
            Problem(line.number, faceToken.column,
                    "expected a face (top, bottom, front, back, left, right), got " +
                        engine::Quoted(faceToken.text));
        }
        // Without a clip the cube's size is not known, and rows and columns are then checked
        // against 5.
        const int size = clip ? clip->layout().Size() : 5;
        const auto row = engine::ParseWholeNumber<int>(line.tokens[2].text);
        const auto column = engine::ParseWholeNumber<int>(line.tokens[3].text);
        // Goes through both values before giving up, so a bad row does not hide a bad column.
        for (const auto& [value, token] :
             {std::pair{row, &line.tokens[2]}, std::pair{column, &line.tokens[3]}}) {
            if (!value || *value < 1 || *value > size) {
                Problem(line.number, token->column,
                        "expected a row or column from 1 to " + std::to_string(size) + ", got " +
                            engine::Quoted(token->text));
            }
        }
        // Needs no message: each of these cases was reported above.
        if (!face || !row || !column || *row < 1 || *row > size || *column < 1 || *column > size) {
            return std::nullopt;
        }
        const auto faceIndex = static_cast<int>(*face);
        // Fields are numbered from 0, face by face and row by row. With size 3, "front 2 3" is
        // face 2, row 1 and column 2 counted from 0: (2 * 3 + 1) * 3 + 2 = 23. This must agree
        // with the layout's own numbering, which Field and IndexAt use below.
        int field = (faceIndex * size + (*row - 1)) * size + (*column - 1);
        std::vector<int> path{field};
        bool ok = true;
        for (std::size_t i = 4; i < line.tokens.size(); ++i) {
            const std::optional<Int3> shift = Direction(line.tokens[i], line.number, *face);
            // After a failed step, or without a clip, the loop goes on only to check the remaining
            // direction words; no further step is taken, because its starting field would be
            // unknown.
            if (!shift || !clip || !ok) {
                ok = ok && shift.has_value();
                continue;
            }
            const FieldLayout& from = clip->layout().Field(field);
            const FieldLayout* next = clip->layout().FieldAt(from.position + *shift);
            // A drag stays on one face, whose axes also give its direction words their meaning. On
            // the front of a size 3 cube, "right" from column 3 therefore ends here.
            if (!next || next->face != *face) {
                Problem(line.number, line.tokens[i].column, "that step leaves the face");
                ok = false;
                continue;
            }
            // Each step starts from the field just reached: from 23, "left up" makes the path 23,
            // 22, 19.
            field = clip->layout().IndexAt(next->position);
            path.push_back(field);
        }
        if (!ok) {
            return std::nullopt;
        }
        return path;
    }

    // Only taken apart here, never opened: its folder locates the cube file and its stem names the
    // clip.
    std::filesystem::path file_;
    std::string name_;
    engine::MaterialTable materials_;
    // In the order found; a clip is returned only while this is empty.
    std::vector<Diagnostic> problems_;
};

}  // namespace

// The reader lasts for this call only, and the clip keeps no view into `text`, so the caller may
// drop the text afterwards.
std::shared_ptr<HelpClip> ReadHelpClipScript(const std::string& text,
                                             const std::filesystem::path& file,
                                             engine::MaterialTable materials) {
    return ClipReader(file, std::move(materials)).Read(text);
}

}  // namespace rollover
