#include "Engine/Data/JsonDocument.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "Engine/Core/Utf8.h"

namespace rollover::engine {
namespace {

using json = nlohmann::json;

// Walks a buffer like a const char*, and writes how far it has got into a shared counter, so
// that the SAX handler knows how much text the lexer has consumed at each event.
class CountingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator(const char* base, const char* at, std::size_t* consumed)
        : base_(base), at_(at), consumed_(consumed) {}

    const char& operator*() const { return *at_; }
    CountingIterator& operator++() {
        ++at_;
        *consumed_ = static_cast<std::size_t>(at_ - base_);
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    // (C++20 derives != from it.)
    friend bool operator==(const CountingIterator& a, const CountingIterator& b) {
        return a.at_ == b.at_;
    }

private:
    const char* base_;
    const char* at_;
    std::size_t* consumed_;
};

bool IsNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// nlohmann's messages start with "[json.exception.parse_error.101] parse error at line 1,
// column 2: "; the position is given separately, so keep only what follows.
// The "; last read: '...'" suffix shows the lexer's buffer, which may hold earlier tokens and
// escaped control characters; the line and column say more, so it is dropped too.
std::string ParseErrorText(const std::string& what) {
    const auto column = what.find("column ");
    const auto colon = what.find(": ", column == std::string::npos ? 0 : column);
    std::string text;
    if (colon != std::string::npos) {
        text = what.substr(colon + 2);
    } else {
        const auto bracket = what.find("] ");
        text = bracket == std::string::npos ? what : what.substr(bracket + 2);
    }
    if (const auto lastRead = text.find("; last read: "); lastRead != std::string::npos) {
        text.erase(lastRead);
    }
    return text;
}

}  // namespace

// Builds the document tree from SAX events and records where each value starts.
//
// The lexer reads the text through CountingIterator. When an event arrives, the lexer has
// consumed the whole token (a number also one character of look-ahead, which it puts back).
// So a value starts at the first character after the previous token that is not white space, a
// comma or a colon; an object or an array starts one character before the count.
class JsonPositionHandler {
public:
    JsonPositionHandler(JsonDocument& document, const std::size_t& consumed)
        : doc_(document), consumed_(consumed) {
        const std::string& text = doc_.text_;
        if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
            scanFrom_ = 3;
        }
    }

    bool null() { return Scalar(json(nullptr), false); }
    bool boolean(bool value) { return Scalar(json(value), false); }
    bool number_integer(json::number_integer_t value) { return Scalar(json(value), true); }
    bool number_unsigned(json::number_unsigned_t value) { return Scalar(json(value), true); }
    bool number_float(json::number_float_t value, const std::string&) {
        return Scalar(json(value), true);
    }
    bool string(std::string& value) { return Scalar(json(std::move(value)), false); }
    bool binary(json::binary_t& value) { return Scalar(json(std::move(value)), false); }

    bool start_object(std::size_t) { return Open(json::object()); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(std::string& name) {
        const std::size_t start = SkipFill(scanFrom_);
        scanFrom_ = consumed_;
        const Frame& frame = stack_.back();
        pendingKey_ = name;
        pendingKeyStart_ = start;
        if (frame.value->contains(name)) {
            const SourcePosition at = doc_.PositionOf(start);
            duplicates_.push_back(
                Diagnostic{doc_.file(), at.line, at.column,
                           "duplicate key \"" + name + "\" (each key may appear once per object)"});
        }
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const json::exception& error) {
        // `position` counts the characters read, the offending one included. Point at the start
        // of the token it belongs to ("tru}" at its "t", an unterminated string at its quote),
        // which is the first character after the last good token that is not a separator.
        const std::size_t offending = position > 0 ? position - 1 : 0;
        errorOffset_ = std::min(SkipFill(scanFrom_), offending);
        errorText_ = ParseErrorText(error.what());
        failed_ = true;
        return false;
    }

    bool failed() const { return failed_; }
    std::size_t errorOffset() const { return errorOffset_; }
    const std::string& errorText() const { return errorText_; }
    std::vector<Diagnostic>& duplicates() { return duplicates_; }

private:
    struct Frame {
        json* value;
        std::size_t node;
    };

    std::size_t SkipFill(std::size_t from) const {
        const std::string& text = doc_.text_;
        while (from < text.size()) {
            const char c = text[from];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != ',' && c != ':') {
                break;
            }
            ++from;
        }
        return from;
    }

    // Puts a value into its parent (or makes it the root) and records its start.
    json* Place(json value, std::size_t start) {
        json* placed = nullptr;
        JsonDocument::Node node{start, JsonDocument::kNoKey};
        const std::size_t index = doc_.nodes_.size();
        if (stack_.empty()) {
            doc_.root_ = std::move(value);
            placed = &doc_.root_;
        } else {
            Frame& parent = stack_.back();
            std::string token;
            if (parent.value->is_array()) {
                token = std::to_string(parent.value->size());
                parent.value->push_back(std::move(value));
                placed = &parent.value->back();
            } else {
                token = pendingKey_;
                placed = &((*parent.value)[pendingKey_] = std::move(value));
                node.keyStart = pendingKeyStart_;
            }
            doc_.children_.insert_or_assign(JsonDocument::ChildKey(parent.node, token), index);
        }
        doc_.nodes_.push_back(node);
        lastNode_ = index;
        return placed;
    }

    bool Scalar(json value, bool number) {
        Place(std::move(value), SkipFill(scanFrom_));
        std::size_t end = consumed_;
        if (number && end > 0 && end <= doc_.text_.size() && !IsNumberChar(doc_.text_[end - 1])) {
            --end;  // the look-ahead character the lexer read past the number
        }
        scanFrom_ = end;
        return true;
    }

    bool Open(json container) {
        const std::size_t start = consumed_ > 0 ? consumed_ - 1 : 0;
        if (stack_.size() >= JsonDocument::MAX_DEPTH) {
            errorOffset_ = start;
            errorText_ = "arrays and objects nest deeper than " +
                         std::to_string(JsonDocument::MAX_DEPTH) + " levels";
            failed_ = true;
            return false;
        }
        json* placed = Place(std::move(container), start);
        stack_.push_back(Frame{placed, lastNode_});
        scanFrom_ = consumed_;
        return true;
    }

    bool Close() {
        stack_.pop_back();
        scanFrom_ = consumed_;
        return true;
    }

    JsonDocument& doc_;
    const std::size_t& consumed_;
    std::size_t scanFrom_ = 0;
    std::vector<Frame> stack_;
    std::string pendingKey_;
    std::size_t pendingKeyStart_ = 0;
    std::size_t lastNode_ = 0;
    bool failed_ = false;
    std::size_t errorOffset_ = 0;
    std::string errorText_;
    std::vector<Diagnostic> duplicates_;
};

JsonDocument JsonDocument::Parse(std::string text, std::string file) {
    JsonDocument document;
    document.file_ = std::move(file);
    document.text_ = std::move(text);
    std::size_t consumed = 0;
    JsonPositionHandler handler(document, consumed);
    const char* begin = document.text_.data();
    const char* end = begin + document.text_.size();
    json::sax_parse(CountingIterator(begin, begin, &consumed),
                    CountingIterator(begin, end, &consumed), &handler, json::input_format_t::json,
                    true, false);
    if (handler.failed()) {
        Diagnostic diagnostic = document.ErrorAt("", "invalid JSON: " + handler.errorText());
        const SourcePosition at = document.PositionOf(handler.errorOffset());
        diagnostic.line = at.line;
        diagnostic.column = at.column;
        throw DataError({diagnostic});
    }
    if (!handler.duplicates().empty()) {
        throw DataError(std::move(handler.duplicates()));
    }
    return document;
}

SourcePosition JsonDocument::PositionOf(std::size_t offset) const {
    if (offset > text_.size()) {
        offset = text_.size();
    }
    SourcePosition position{1, 1};
    // A byte order mark is no character of the first line.
    const std::size_t start = text_.size() >= 3 && text_.compare(0, 3, "\xEF\xBB\xBF") == 0
                                  ? std::min<std::size_t>(3, offset)
                                  : 0;
    const std::string_view before = std::string_view(text_).substr(start, offset - start);
    const std::size_t lineStart = before.rfind('\n') + 1;  // 0 on the first line
    position.line += static_cast<int>(std::count(before.begin(), before.end(), '\n'));
    position.column += static_cast<int>(Utf8Length(before.substr(lineStart)));
    return position;
}

std::string JsonDocument::ChildKey(std::size_t parent, std::string_view token) {
    std::string key = std::to_string(parent);
    key += '/';
    key += token;
    return key;
}

std::optional<std::size_t> JsonDocument::Find(std::string_view pointer) const {
    if (nodes_.empty() || (!pointer.empty() && pointer.front() != '/')) {
        return std::nullopt;
    }
    std::size_t node = 0;
    while (!pointer.empty()) {
        pointer.remove_prefix(1);  // the '/'
        const std::size_t end = std::min(pointer.find('/'), pointer.size());
        std::string token;
        for (std::size_t i = 0; i < end; ++i) {
            if (pointer[i] == '~' && i + 1 < end &&
                (pointer[i + 1] == '0' || pointer[i + 1] == '1')) {
                token += pointer[++i] == '0' ? '~' : '/';
            } else {
                token += pointer[i];
            }
        }
        const auto child = children_.find(ChildKey(node, token));
        if (child == children_.end()) {
            return std::nullopt;
        }
        node = child->second;
        pointer.remove_prefix(end);
    }
    return node;
}

SourcePosition JsonDocument::ValueAt(std::string_view pointer) const {
    const auto node = Find(pointer);
    return PositionOf(node ? nodes_[*node].valueStart : 0);
}

SourcePosition JsonDocument::KeyAt(std::string_view pointer) const {
    const auto node = Find(pointer);
    if (!node || nodes_[*node].keyStart == kNoKey) {
        return ValueAt(pointer);
    }
    return PositionOf(nodes_[*node].keyStart);
}

Diagnostic JsonDocument::ErrorAt(std::string_view pointer, std::string message) const {
    const SourcePosition at = ValueAt(pointer);
    return Diagnostic{file_, at.line, at.column, std::move(message)};
}

Diagnostic JsonDocument::ErrorAtKey(std::string_view pointer, std::string message) const {
    const SourcePosition at = KeyAt(pointer);
    return Diagnostic{file_, at.line, at.column, std::move(message)};
}

std::string JsonDocument::EscapeToken(std::string_view token) {
    std::string escaped;
    escaped.reserve(token.size());
    for (const char c : token) {
        if (c == '~') {
            escaped += "~0";
        } else if (c == '/') {
            escaped += "~1";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

}  // namespace rollover::engine
