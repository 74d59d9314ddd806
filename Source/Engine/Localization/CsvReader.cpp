/*
 * Turns CSV text into records in a single forward pass, or throws DataError at the first malformed
 * spot. One cursor, position_, is shared by the parsing methods: Parse starts a record while text
 * remains, ParseRecord picks the quoted or unquoted reader by the first character, and each reader
 * stops on the delimiter for ParseRecord to consume. line_ and lineStart_ follow the cursor so
 * that failures can name a line and column.
 */
#include "Engine/Localization/CsvReader.h"

#include <algorithm>

#include "Engine/Core/Utf8.h"
#include "Engine/Data/DataError.h"

namespace rollover::engine {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

class CsvParser {
public:
    CsvParser(std::string_view text, std::string_view fileName)
        : text_(text), fileName_(fileName) {}

    std::vector<CsvRecord> Parse() {
        if (text_.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
            position_ = kByteOrderMark.size();
            lineStart_ = position_;
        }
        std::vector<CsvRecord> records;
        // Empty text gives no records, but a blank line gives a record with one empty field.
        while (!AtEnd()) {
            records.push_back(ParseRecord());
        }
        return records;
    }

private:
    bool AtEnd() const { return position_ >= text_.size(); }
    char Peek() const { return text_[position_]; }

    CsvRecord ParseRecord() {
        CsvRecord record;
        // Taken before any field is read, because a quoted field with line breaks advances line_.
        record.line = line_;
        while (true) {
            record.fields.push_back(Peek() == '"' ? ParseQuoted() : ParseUnquoted());
            if (AtEnd()) {
                return record;
            }
            if (Peek() == ',') {
                ++position_;
                // A comma that ends the text still opens a last empty field: "a," gives "a" and
                // "". Looping again instead would make Peek read past the end.
                if (AtEnd()) {
                    record.fields.emplace_back();
                    return record;
                }
                continue;
            }
            ConsumeLineBreak();
            return record;
        }
    }

    // Stops at a comma, a line break or the end.
    std::string ParseUnquoted() {
        const std::size_t start = position_;
        while (!AtEnd()) {
            const char c = Peek();
            if (c == ',' || c == '\n' || c == '\r') {
                break;
            }
            if (c == '"') {
                Fail(
                    "expected a field that starts with a quote to be quoted whole, or no quote "
                    "inside an unquoted field");
            }
            ++position_;
        }
        return std::string(text_.substr(start, position_ - start));
    }

    std::string ParseQuoted() {
        // Kept so that a missing closing quote is reported where the field opens, not at the end
        // of the text.
        const int openLine = line_;
        const int openColumn = Column();
        ++position_;
        std::string field;
        while (true) {
            if (AtEnd()) {
                Fail(openLine, openColumn,
                     "expected a closing quote for the field that starts here");
            }
            const char c = Peek();
            if (c == '"') {
                ++position_;
                // Two quotes in a row stand for one and the field goes on, so "a""b" in quotes
                // reads as a"b; a single quote closes it.
                if (!AtEnd() && Peek() == '"') {
                    field += '"';
                    ++position_;
                    continue;
                }
                break;
            }
            // Drops only the CR of a CRLF; the next pass appends the LF and counts the line. A
            // lone CR stays in the field.
            if (c == '\r' && position_ + 1 < text_.size() && text_[position_ + 1] == '\n') {
                ++position_;
                continue;
            }
            field += c;
            ++position_;
            if (c == '\n') {
                NewLine();
            }
        }
        if (!AtEnd() && Peek() != ',' && Peek() != '\n' && Peek() != '\r') {
            Fail("expected a comma or the end of the line after a closing quote");
        }
        return field;
    }

    void ConsumeLineBreak() {
        if (Peek() == '\r') {
            if (position_ + 1 >= text_.size() || text_[position_ + 1] != '\n') {
                Fail("expected a line feed after a carriage return");
            }
            ++position_;
        }
        ++position_;
        NewLine();
    }

    void NewLine() {
        ++line_;
        // Needs position_ to be past the line feed already, so callers advance before calling.
        lineStart_ = position_;
    }

    // Characters, not bytes, so that the column matches what an editor shows for UTF-8.
    int Column() const {
        const std::size_t start = std::min(lineStart_, text_.size());
        const std::size_t end = std::clamp(position_, start, text_.size());
        return static_cast<int>(Utf8Length(std::string_view(text_).substr(start, end - start))) + 1;
    }

    [[noreturn]] void Fail(std::string message) const { Fail(line_, Column(), std::move(message)); }

    [[noreturn]] void Fail(int line, int column, std::string message) const {
        throw DataError({Diagnostic{std::string(fileName_), line, column, std::move(message)}});
    }

    std::string_view text_;
    std::string_view fileName_;
    std::size_t position_ = 0;
    std::size_t lineStart_ = 0;
    int line_ = 1;
};

}  // namespace

std::vector<CsvRecord> ReadCsv(std::string_view text, std::string_view fileName) {
    return CsvParser(text, fileName).Parse();
}

}  // namespace rollover::engine
