/*
 * Turns the text of a cube file into a CubeLayout, or into a list of located errors when something
 * is wrong. The text is first split into numbered lines of words; the parser then reads the size
 * line, next the face blocks, and last checks what only the whole cube can show. An error does not
 * stop the reading: the step records it and carries on, so one run can report several. The size
 * has to be read before the faces, since row counts, field positions and the storing of fields
 * depend on it.
 */
#include "Puzzle/Layout/CubeFileParser.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <utility>

#include "Engine/Core/NumberText.h"
#include "Engine/Core/Utf8.h"
#include "Puzzle/Layout/CubeNet.h"
#include "Puzzle/Layout/CubeTokens.h"

namespace rollover {

namespace {

// Points into the parsed text, which must stay alive while words are in use. SplitLines makes no
// empty word, so ReadToken can take the first character unchecked.
struct Word {
    std::string_view text;
    int column = 0;  // 1-based, in characters
};

struct Line {
    int number = 0;
    std::vector<Word> words;  // the line without its comment, split at blanks
};

// Counting the carriage return as a blank makes files with CRLF line ends read like those with LF
// alone.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Columns count characters, not bytes, so that a message points at the right place in an editor
// also after non-ASCII text.
std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    int number = 1;
    size_t start = 0;
    // The bound is inclusive so that a last line without a newline is read too. After a final
    // newline this gives one more, empty line, which is dropped below.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view raw = text.substr(start, end - start);
        if (const size_t hash = raw.find('#'); hash != std::string_view::npos) {
            raw = raw.substr(0, hash);
        }
        Line line{number, {}};
        int column = 1;
        size_t i = 0;
        while (i < raw.size()) {
            if (IsBlank(raw[i])) {
                ++column;
                ++i;
                continue;
            }
            const size_t wordStart = i;
            const int wordColumn = column;
            while (i < raw.size() && !IsBlank(raw[i])) {
                ++i;
            }
            const std::string_view word = raw.substr(wordStart, i - wordStart);
            column += static_cast<int>(engine::Utf8Length(word));
            line.words.push_back({word, wordColumn});
        }
        if (!line.words.empty()) {
            // Lines with nothing but blanks or a comment are left out, so the parser may use
            // words[0] of any line it gets. They still advance the number, which keeps messages on
            // the right line.
            lines.push_back(std::move(line));
        }
        ++number;
        start = end + 1;
    }
    return lines;
}

// The character starting at `text` shown in a message: itself when printable ASCII or a
// well-formed UTF-8 character beyond ASCII, hex escapes of its first byte otherwise.
std::string Quote(std::string_view text) {
    std::string quoted(1, '\'');
    if (!text.empty()) {
        const engine::Utf8Character character = engine::DecodeUtf8Character(text);
        const auto lead = static_cast<unsigned char>(text[0]);
        // The range leaves out the space and DEL, which would be invisible between the quotes.
        if (lead >= 0x21 && lead < 0x7F) {
            quoted += text[0];
        } else if (character.fault == engine::Utf8Fault::None && character.codePoint >= 0x80) {
            quoted.append(text.substr(0, character.length));
        } else {
            static constexpr char kHex[] = "0123456789abcdef";
            quoted += "\\x";
            // High half first, then the low half: the byte 0x07 is shown as \x07.
            quoted += kHex[lead >> 4];
            quoted += kHex[lead & 0xF];
        }
    }
    quoted += '\'';
    return quoted;
}

// What one token says, before it has a place on the cube. The tile letter sets both tile and
// arrow, and the modifiers set the rest.
struct ParsedToken {
    bool valid = true;  // false after an error in its modifiers
    TileKind tile = TileKind::None;
    ArrowHeading arrow = ArrowHeading::None;
    bool movable = false;
    FragmentKind fragment = FragmentKind::None;
    bool player = false;
};

// Holds the state of one parse. The size, the player's place and the finish flag are gathered
// while reading and judged at the end.
class Parser {
public:
    static constexpr std::size_t kMaxErrors = 100;

    Parser(std::string_view text, std::string fileName) : text_(text), file_(std::move(fileName)) {}

    // Meant to run once per parser, since the fields and the errors are moved out into the result.
    CubeParseResult Run() {
        const std::vector<Line> lines = SplitLines(text_);
        size_t next = 0;
        ReadSize(lines, next);
        ReadFaces(lines, next);
        CheckWholeCube();

        CubeParseResult result;
        if (errors_.empty()) {
            // Face by face in the order of CubeFace, whatever order the file used.
            std::stable_sort(fields_.begin(), fields_.end(),
                             [](const FieldLayout& a, const FieldLayout& b) {
                                 return static_cast<int>(a.face) < static_cast<int>(b.face);
                             });
            // Without errors each of the six faces was given once with exactly size rows of size
            // fields, so the layout gets its full 6 * size * size fields. The sort is stable and
            // therefore keeps each face row by row, as it was read.
            result.layout.emplace(file_, size_, std::move(fields_));
        }
        result.errors = std::move(errors_);
        return result;
    }

private:
    void Error(int line, int column, std::string message) {
        // A real cube has a few dozen tokens; past this many errors the input is no cube
        // file at all, and listing every byte of it helps nobody.
        if (errors_.size() < kMaxErrors) {
            errors_.push_back({file_, line, column, std::move(message)});
        } else if (errors_.size() == kMaxErrors) {
            // This closing entry makes the list one longer than the limit, so neither branch
            // matches again and later errors are dropped.
            errors_.push_back(
                {file_, line, column,
                 "too many errors: only the first " + std::to_string(kMaxErrors) + " are listed"});
        }
    }

    // Sets size_ only for an allowed value; otherwise it stays 0, and the faces are still read but
    // without checks against the size. `next` moves past the first line only when that line starts
    // with 'size'.
    void ReadSize(const std::vector<Line>& lines, size_t& next) {
        if (lines.empty()) {
            Error(1, 1, "expected 'size N' (N one of 1, 3, 5)");
            return;
        }
        const Line& line = lines.front();
        if (line.words[0].text != "size") {
            Error(line.number, line.words[0].column, "expected 'size N' (N one of 1, 3, 5) first");
            return;  // the line is read again as part of the faces
        }
        next = 1;
        sizeLine_ = line.number;
        sizeColumn_ = line.words[0].column;
        if (line.words.size() < 2) {
            // Points just behind the word: with 'size' at column 1 the message names column 5,
            // where the number is missing.
            Error(line.number, line.words[0].column + 4,
                  "expected the size after 'size': 1, 3 or 5");
            return;
        }
        const Word& number = line.words[1];
        const std::optional<int> value = engine::ParseWholeNumber<int>(number.text);
        if (!value || (*value != 1 && *value != 3 && *value != 5)) {
            Error(line.number, number.column,
                  "size " + std::string(number.text) + " is not allowed: expected 1, 3 or 5");
        } else {
            size_ = *value;
        }
        if (line.words.size() > 2) {
            Error(line.number, line.words[2].column, "expected the end of the line after the size");
        }
    }

    // Goes through the remaining lines as a small state machine: a face name opens a block and
    // closes the one before it, and other lines count as rows of the open block. Faces may come in
    // any order.
    void ReadFaces(const std::vector<Line>& lines, size_t next) {
        std::array<int, 6> faceLine{};  // where each face was first given; 0 while missing
        int facesSeen = 0;
        bool insideFace = false;
        bool keepRows = false;
        CubeFace face = CubeFace::Top;
        int faceHeaderLine = 0, faceHeaderColumn = 0;
        int rows = 0;
        bool tooManyReported = false;

        // Reports a face that ended with too few rows, at its header, because the missing row has
        // no place of its own. It has to run before the header variables are overwritten, and once
        // more after the loop for the last face.
        const auto closeFace = [&] {
            if (insideFace && size_ > 0 && rows < size_) {
                Error(faceHeaderLine, faceHeaderColumn,
                      "face '" + std::string(FaceName(face)) + "' has " + std::to_string(rows) +
                          (rows == 1 ? " row" : " rows") + ", expected " + std::to_string(size_));
            }
        };

        for (size_t i = next; i < lines.size(); ++i) {
            const Line& line = lines[i];
            const Word& first = line.words[0];
            if (const auto named = FaceFromName(first.text)) {
                closeFace();
                insideFace = true;
                face = *named;
                faceHeaderLine = line.number;
                faceHeaderColumn = first.column;
                rows = 0;
                tooManyReported = false;
                int& seenAt = faceLine[static_cast<size_t>(face)];
                // The rows of a repeated face are still read for errors in their tokens, but add
                // no fields, player or finish, so the first block stands.
                keepRows = seenAt == 0;
                if (seenAt == 0) {
                    seenAt = line.number;
                    ++facesSeen;
                } else {
                    Error(line.number, first.column,
                          "face '" + std::string(first.text) + "' given twice (first at line " +
                              std::to_string(seenAt) + ")");
                }
                if (line.words.size() > 1) {
                    Error(line.number, line.words[1].column,
                          "expected the end of the line after the face name");
                }
                continue;
            }
            if (first.text == "size") {
                Error(line.number, first.column,
                      sizeLine_
                          ? "size given twice (first at line " + std::to_string(sizeLine_) + ")"
                          : std::string("'size N' must come before the faces"));
                continue;
            }
            if (!insideFace) {
                Error(line.number, first.column,
                      "expected a face name: top, bottom, front, back, left or right");
                continue;
            }
            // With an unknown size there is no limit, and each line counts as a further row.
            // Otherwise rows stops at the size, so stored fields have a row from 0 to size - 1.
            if (size_ > 0 && rows >= size_) {
                // Once all six faces have begun, a surplus line is taken for text after the cube,
                // not for an extra row, and each such line is reported. Before that, one message
                // per face block is enough.
                if (facesSeen == 6) {
                    Error(line.number, first.column,
                          "text after the last face: expected only comments");
                } else if (!tooManyReported) {
                    Error(line.number, first.column,
                          "face '" + std::string(FaceName(face)) + "' has more than " +
                              std::to_string(size_) + " rows");
                    tooManyReported = true;
                }
                continue;
            }
            ReadRow(line, face, rows, keepRows);
            ++rows;
        }
        closeFace();

        // The index is the value of CubeFace, so missing faces are reported in the enum's order,
        // not in the file's.
        for (size_t f = 0; f < faceLine.size(); ++f) {
            if (faceLine[f] == 0) {
                FileError("face '" + std::string(FaceName(static_cast<CubeFace>(f))) + "' missing");
            }
        }
    }

    // Errors about the cube as a whole point at the size line, the start of the cube.
    void FileError(std::string message) {
        Error(sizeLine_ ? sizeLine_ : 1, sizeLine_ ? sizeColumn_ : 1, std::move(message));
    }

    // Reads one row and reports a wrong number of fields without skipping the tokens, so their own
    // errors show up as well.
    void ReadRow(const Line& line, CubeFace face, int row, bool keep) {
        if (size_ > 0 && static_cast<int>(line.words.size()) != size_) {
            const int count = static_cast<int>(line.words.size());
            // A row that is too long is marked at its first surplus token, one that is too short
            // just behind its last. At size 3, '. .' starting at column 1 has its last token at
            // column 3, so the error stands at column 4.
            const int column =
                count > size_ ? line.words[static_cast<size_t>(size_)].column
                              : line.words.back().column +
                                    static_cast<int>(engine::Utf8Length(line.words.back().text));
            Error(line.number, column,
                  "row has " + std::to_string(count) + (count == 1 ? " field" : " fields") +
                      ", expected " + std::to_string(size_));
        }
        for (size_t c = 0; c < line.words.size(); ++c) {
            const Word& word = line.words[c];
            const std::optional<ParsedToken> token = ReadToken(line.number, word);
            if (!token || !keep) {
                continue;
            }
            // A token with a wrong modifier still counts its player and finish, so that one
            // error does not bring a second, misleading one.
            if (token->player) {
                if (playerLine_ == 0) {
                    playerLine_ = line.number;
                    playerColumn_ = word.column;
                } else {
                    Error(line.number, word.column,
                          "a second player: the cube has one 'P', the first at " +
                              std::to_string(playerLine_) + ":" + std::to_string(playerColumn_));
                }
            }
            hasFinish_ = hasFinish_ || token->tile == TileKind::Finish;
            // Surplus tokens of a long row are checked but not stored, because their column lies
            // outside the face.
            if (token->valid && size_ > 0 && static_cast<int>(c) < size_) {
                AddField(face, row, static_cast<int>(c), *token, line.number, word.column);
            }
        }
    }

    // The first character names the tile and each later one is a modifier. An unknown tile yields
    // nothing, since the modifiers cannot be judged without it; a bad modifier only clears
    // `valid`, and the rest of the word is still read.
    std::optional<ParsedToken> ReadToken(int lineNumber, const Word& word) {
        ParsedToken token;
        const TileToken* const tile = FindTileToken(word.text[0]);
        if (!tile) {
            Error(lineNumber, word.column,
                  "unknown tile " + Quote(word.text) + ": expected one of " + TileLetterList());
            return std::nullopt;
        }
        token.tile = tile->tile;
        token.arrow = tile->arrow;
        bool& valid = token.valid;
        bool fragment = false;
        bool irreversible = false;
        // Gives the flag a modifier switches on, by reference, so that the loop below can test and
        // set all kinds alike. The two fragment flags are locals, as the token itself keeps a
        // single FragmentKind.
        const auto flagOf = [&](TokenModifier modifier) -> bool& {
            switch (modifier) {
                case TokenModifier::Movable:
                    return token.movable;
                case TokenModifier::Fragment:
                    return fragment;
                case TokenModifier::Irreversible:
                    return irreversible;
                case TokenModifier::Player:
                    break;
            }
            return token.player;
        };
        int column = word.column + 1;
        // The index moves by the bytes of a whole character while the column moves by one, so a
        // modifier after a non-ASCII character is still located correctly.
        for (size_t i = 1; i < word.text.size();
             i += engine::DecodeUtf8Character(word.text.substr(i)).length, ++column) {
            const ModifierToken* const modifier = FindModifierToken(word.text[i]);
            if (!modifier) {
                Error(lineNumber, column,
                      "unknown modifier " + Quote(word.text.substr(i)) + ": expected " +
                          ModifierLetterList());
                valid = false;
                continue;
            }
            bool& flag = flagOf(modifier->modifier);
            const std::string quoted = Quote(word.text.substr(i));
            if (flag) {
                Error(lineNumber, column, "modifier " + quoted + " repeated: each at most once");
                valid = false;
                continue;
            }
            // Set before the check for holes, so that '.P' is rejected but still counts as the
            // player and no 'no player' error follows.
            flag = true;
            // A hole may still carry a fragment; only being movable or holding the player needs a
            // tile.
            if (token.tile == TileKind::None && (modifier->modifier == TokenModifier::Movable ||
                                                 modifier->modifier == TokenModifier::Player)) {
                Error(lineNumber, column,
                      "modifier " + quoted + " not allowed on a hole '.': expected a tile");
                valid = false;
            }
            if (fragment && irreversible) {
                Error(lineNumber, column, "'*' and '!' together: a field holds one fragment");
                valid = false;
            }
        }
        token.fragment = irreversible ? FragmentKind::Irreversible
                         : fragment   ? FragmentKind::Normal
                                      : FragmentKind::None;
        return token;
    }

    // Needs a known size and a row and column below it, which its caller ensures. The position,
    // normal and rotation come from the face alone or with row and column; the token supplies what
    // stands there.
    void AddField(CubeFace face, int row, int column, const ParsedToken& token, int line,
                  int columnInFile) {
        const FaceFrame frame = FrameOf(face);
        FieldLayout field;
        field.face = face;
        field.row = row;
        field.column = column;
        field.position = FieldPosition(face, size_, row, column);
        field.normal = frame.normal;
        field.rotation = frame.rotation;
        field.tile = token.tile;
        field.arrowDirection = ArrowDirection(token.arrow, frame);
        if (token.tile == TileKind::Arrow) {
            field.arrowYaw = ArrowYaw(field.rotation, field.arrowDirection);
        }
        field.movable = token.movable;
        field.fragment = token.fragment;
        field.player = token.player;
        field.line = line;
        field.columnInFile = columnInFile;
        fields_.push_back(field);
    }

    // Has to run after all faces are read, since the player and the finish may stand on any of
    // them.
    void CheckWholeCube() {
        if (playerLine_ == 0) {
            FileError("no player: exactly one field needs the modifier 'P'");
        }
        if (!hasFinish_) {
            FileError("no finish tile: at least one field needs 'F'");
        }
    }

    // Not owned: the caller's text must outlive the parser.
    std::string_view text_;
    std::string file_;
    std::vector<engine::Diagnostic> errors_;
    int size_ = 0;  // 0 while unknown
    int sizeLine_ = 0, sizeColumn_ = 0;
    int playerLine_ = 0, playerColumn_ = 0;
    bool hasFinish_ = false;
    std::vector<FieldLayout> fields_;
};

}  // namespace

// The name is copied into the parser, and the layout owns its data, so the result does not depend
// on `text` afterwards.
CubeParseResult ParseCubeFile(std::string_view text, const std::string& fileName) {
    // Editors that save UTF-8 with a byte order mark put it before the first line; it is not
    // part of the text, and columns count from after it.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    return Parser(text, fileName).Run();
}

}  // namespace rollover
