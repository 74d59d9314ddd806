/*
 * Turns the text of a dialogue document into a Dialogue that owns its strings, or throws with a
 * line and column. The bytes are checked first, then pugixml builds a tree, then the top level,
 * references and attributes of that tree are checked. Only after this do the Read methods descend
 * through parts, groups, nodes and options, so they can expand references without testing for an
 * error again. Positions are byte offsets into the caller's text until FailAt turns them into a
 * line and column. Names are compared by namespace and local part, so the prefix a document
 * chooses makes no difference.
 */
#include "Dialogue/Model/DialogueDocument.h"
#include "Engine/Core/Quoted.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "Engine/Core/Utf8.h"
#include "Engine/Data/DataError.h"

namespace rollover {

using engine::Quoted;
namespace {

// pugixml expands entities without telling which were undefined, so references are expanded
// here instead, where an unknown one can be refused. Top-level text is kept so that it can be
// refused too, and a DOCTYPE is kept only to be refused.
constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_wconv_attribute |
                                   pugi::parse_eol | pugi::parse_ws_pcdata | pugi::parse_doctype |
                                   pugi::parse_fragment;

// The prefix xml is bound to this namespace by the XML standard without a declaration, so Expand
// answers with it before it searches for one.
constexpr std::string_view kXmlPrefixNamespace = "http://www.w3.org/XML/1998/namespace";
// PositionAt leaves this mark out of its count, so that the first visible character is still in
// column 1.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// XML's own four white space characters. std::isspace would also accept vertical tab and form
// feed, and it depends on the locale.
bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Applied to raw characters and to numeric references alike, so &#0; is refused just as a NUL in
// the text is. Surrogates, U+FFFE and U+FFFF fall in the gaps between the ranges.
bool IsXmlChar(std::uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The first place where the text is not a sequence of XML characters in UTF-8, and what is
// there. pugixml lets control characters and broken sequences through and ends the document
// at a NUL, so the text is checked before it is parsed.
struct NonCharacter {
    // In bytes from the start of the text, a byte order mark included.
    std::size_t offset = 0;
    std::string what;
};

std::string_view FaultText(engine::Utf8Fault fault) {
    switch (fault) {
        case engine::Utf8Fault::CutOff:
            return "a UTF-8 character cut off by the end of the text";
        case engine::Utf8Fault::CutShort:
            return "a UTF-8 character cut short";
        case engine::Utf8Fault::Overlong:
            return "an overlong UTF-8 sequence";
        case engine::Utf8Fault::Surrogate:
            return "a surrogate (U+D800 to U+DFFF), which UTF-8 does not carry";
        case engine::Utf8Fault::BeyondUnicode:
            return "a UTF-8 sequence past U+10FFFF";
        // These two share the text after the switch. None does not get here from FindNonCharacter,
        // which asks only about real faults.
        case engine::Utf8Fault::NotALeadByte:
        case engine::Utf8Fault::None:
            break;
    }
    return "a byte that starts no UTF-8 character";
}

std::optional<NonCharacter> FindNonCharacter(std::string_view text) {
    // The header has no step because a character takes a varying number of bytes; the body
    // advances by the decoded length. Empty text yields no fault here and is refused later, in
    // FindRoot, for having no element.
    for (std::size_t i = 0; i < text.size();) {
        const engine::Utf8Character character = engine::DecodeUtf8Character(text.substr(i));
        if (character.fault != engine::Utf8Fault::None) {
            return NonCharacter{i, std::string(FaultText(character.fault))};
        }
        if (!IsXmlChar(character.codePoint)) {
            // Room for "U+", up to eight hexadecimal digits and the terminator, 11 bytes at most.
            // A NUL is reported as U+0000.
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character.codePoint));
            return NonCharacter{
                i, std::string("the character ") + code + ", which XML does not allow"};
        }
        i += character.length;
    }
    return std::nullopt;
}

// Takes what stands between "&#" and ";". Both "65" and "x41" (4 * 16 + 1) give 65, the letter A.
// Only a lower-case x marks hexadecimal, as in XML, so "X41" fails at its first character.
std::optional<std::uint32_t> ParseCharacterReference(std::string_view digits) {
    const bool hex = !digits.empty() && digits.front() == 'x';
    if (hex) {
        digits.remove_prefix(1);
    }
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (const char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (hex && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (hex && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
        // Tested after each digit, so that the value cannot overflow: it is at most 0x10FFFF
        // before a step, and 0x10FFFF * 16 + 15 = 0x10FFFFF still fits in 32 bits. A long run of
        // digits therefore cannot wrap round to a valid character.
        if (value > 0x10FFFF) {
            return std::nullopt;
        }
    }
    return IsXmlChar(value) ? std::optional<std::uint32_t>(value) : std::nullopt;
}

// Text with its references expanded, or where and why that failed.
struct Expansion {
    std::string text;
    // Index in the unexpanded text of the '&' that failed. Callers recognise a failure by a
    // non-empty `error`; `text` then holds only what came before that '&'.
    std::size_t errorIndex = std::string_view::npos;
    std::string error;
};

// Works in a single pass and does not look at its own output again, so "&amp;lt;" becomes "&lt;"
// and not "<".
Expansion ExpandReferences(std::string_view raw) {
    Expansion result;
    result.text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            result.text += raw[i];
            continue;
        }
        // The nearest ';' may belong to later prose. In "a & b; c" the name comes out as " b", and
        // the space in it gets it refused below. With no ';' at all, or with "&;", the name is
        // empty and is refused by the same test.
        const std::size_t end = raw.find(';', i);
        const std::string_view name =
            end == std::string_view::npos ? std::string_view() : raw.substr(i + 1, end - i - 1);
        const auto fail = [&](std::string message) {
            result.errorIndex = i;
            result.error = std::move(message);
            return result;
        };
        if (name.empty() || name.find_first_of(" \t\n\r&<") != std::string_view::npos) {
            return fail(
                "expected an entity or character reference after '&' (an ampersand "
                "itself is written &amp;)");
        }
        if (name == "amp") {
            result.text += '&';
        } else if (name == "lt") {
            result.text += '<';
        } else if (name == "gt") {
            result.text += '>';
        } else if (name == "quot") {
            result.text += '"';
        } else if (name == "apos") {
            result.text += '\'';
        } else if (name.front() == '#') {
            // For "&#;" the digits are empty, which ParseCharacterReference refuses.
            const std::optional<std::uint32_t> c = ParseCharacterReference(name.substr(1));
            if (!c) {
                return fail("expected a character reference to a character XML allows, got &" +
                            std::string(name) + ";");
            }
            engine::AppendUtf8(result.text, *c);
        } else {
            return fail(
                "expected &amp;, &lt;, &gt;, &quot;, &apos; or a character reference, "
                "got the undefined entity &" +
                std::string(name) + ";");
        }
        // Moves to the ';', which the loop's own increment then steps over.
        i = end;
    }
    return result;
}

// Reads one document. Tree nodes and names live in pugixml's copy of the text, while offsets refer
// to the caller's text, which must outlive the reader together with the source name.
class DocumentReader {
public:
    DocumentReader(std::string_view xml, std::string_view sourceName)
        : xml_(xml), sourceName_(sourceName) {}

    Dialogue Read() {
        if (const std::optional<NonCharacter> bad = FindNonCharacter(xml_)) {
            FailAt(static_cast<std::ptrdiff_t>(bad->offset),
                   "expected well-formed XML in UTF-8, got " + bad->what);
        }
        // Naming the encoding keeps pugixml from guessing one and converting the text, so its
        // offsets remain valid as offsets into xml_.
        const pugi::xml_parse_result parsed =
            document_.load_buffer(xml_.data(), xml_.size(), kParseOptions, pugi::encoding_utf8);
        if (!parsed) {
            FailAt(parsed.offset, std::string("expected well-formed XML: ") + parsed.description());
        }
        const pugi::xml_node root = FindRoot();
        // Covers the whole tree, ignored elements included: a bad reference inside an unknown
        // element still refuses the document. It must run before any Read method, since those use
        // only the expanded text and drop the error.
        CheckReferencesAndAttributes();

        const ExpandedName name = Expand(root);
        // An absent namespace compares unequal to any string, so a plain <dialogue> without xmlns
        // is refused here.
        if (name.local != "dialogue" || name.space != kDialogueNamespace) {
            FailAt(root, "expected the root element \"dialogue\" in the namespace " +
                             Quoted(kDialogueNamespace) + ", got " + Describe(name));
        }
        Dialogue dialogue;
        SingleElement intro("intro", "dialogue");
        SingleElement outro("outro", "dialogue");
        for (const pugi::xml_node child : root.children()) {
            if (IsOurs(child, "intro")) {
                // Called before the part is read, so a second intro is reported at its own place
                // and does not replace the first.
                Once(intro, child);
                dialogue.SetIntro(ReadPart(child));
            } else if (IsOurs(child, "outro")) {
                Once(outro, child);
                dialogue.SetOutro(ReadPart(child));
            }
        }
        return dialogue;
    }

private:
    // Both members are views, mostly into the strings of document_, and must not be kept beyond
    // the reader.
    struct ExpandedName {
        std::optional<std::string_view> space;  // absent: in no namespace
        std::string_view local;
    };

    // An element allowed once in its parent, and where it was first seen.
    struct SingleElement {
        SingleElement(std::string_view name, std::string_view parent)
            : name(name), parent(parent) {}
        std::string_view name;
        std::string_view parent;
        // A null node until Once stores the first occurrence.
        pugi::xml_node seen;
    };

    DialoguePart ReadPart(const pugi::xml_node element) {
        DialoguePart part;
        std::vector<DialogueNodeGroup> groups;
        // The name as written, so that a message about a second "Finished" tells whether the intro
        // or the outro holds it.
        SingleElement finished("Finished", element.name());
        for (const pugi::xml_node child : element.children()) {
            if (IsOurs(child, "node-group")) {
                // Document order is kept because DialoguePart::FindFirst takes the front group.
                // Two groups may share an id; FindById then returns the earlier one.
                groups.push_back(ReadGroup(child));
            } else if (IsOurs(child, "Finished")) {
                Once(finished, child);
                part.SetFinished(ReadBoolean(child));
            }
        }
        part.SetNodeGroups(std::move(groups));
        return part;
    }

    DialogueNodeGroup ReadGroup(const pugi::xml_node element) {
        DialogueNodeGroup group;
        // Only the unprefixed "id": attributes in a namespace are someone else's.
        if (const pugi::xml_attribute id = element.attribute("id")) {
            // id="" sets an empty id, whereas a missing attribute leaves the id absent.
            group.SetId(ExpandReferences(id.value()).text);
        }
        std::vector<DialogueNode> nodes;
        for (const pugi::xml_node child : element.children()) {
            if (IsOurs(child, "node")) {
                nodes.push_back(ReadNode(child));
            }
        }
        group.SetNodes(std::move(nodes));
        return group;
    }

    // Sorts the children by kind and keeps the order within each kind only: text, option, text
    // gives two texts and one option, with no trace that the option stood between them.
    DialogueNode ReadNode(const pugi::xml_node element) {
        std::vector<std::string> conditions;
        std::vector<std::string> texts;
        std::vector<DialogueOption> options;
        for (const pugi::xml_node child : element.children()) {
            if (IsOurs(child, "condition")) {
                conditions.push_back(ReadString(child));
            } else if (IsOurs(child, "text")) {
                texts.push_back(ReadString(child));
            } else if (IsOurs(child, "option")) {
                options.push_back(ReadOption(child));
            }
        }
        DialogueNode node;
        node.SetCondition(std::move(conditions));
        node.SetTexts(std::move(texts));
        node.SetOptions(std::move(options));
        return node;
    }

    // Each setter runs only when its element is present, which keeps absent and empty apart:
    // <action/> gives an empty action id, no action element gives none. "set" may be repeated and
    // collects in order.
    DialogueOption ReadOption(const pugi::xml_node element) {
        DialogueOption option;
        std::vector<std::string> flags;
        SingleElement next("next", "option");
        SingleElement text("text", "option");
        SingleElement action("action", "option");
        for (const pugi::xml_node child : element.children()) {
            if (IsOurs(child, "next")) {
                Once(next, child);
                option.SetNextNodeGroupId(ReadString(child));
            } else if (IsOurs(child, "text")) {
                Once(text, child);
                option.SetText(ReadString(child));
            } else if (IsOurs(child, "action")) {
                Once(action, child);
                option.SetActionId(ReadString(child));
            } else if (IsOurs(child, "set")) {
                flags.push_back(ReadString(child));
            }
        }
        option.SetFlags(std::move(flags));
        return option;
    }

    // The element's text as written: character data and CDATA sections, joined.
    std::string ReadString(const pugi::xml_node element) const {
        // White space is kept as written, and a comment leaves no gap: "a<!-- x -->b" reads as
        // "ab".
        std::string text;
        for (const pugi::xml_node child : element.children()) {
            if (child.type() == pugi::node_pcdata) {
                text += ExpandReferences(child.value()).text;
            } else if (child.type() == pugi::node_cdata) {
                // A CDATA section is literal, so "&amp;" inside one stays five characters and is
                // not expanded.
                text += child.value();
            } else if (child.type() == pugi::node_element) {
                // Stricter than the other readers, which skip elements they do not know: here any
                // child element fails, whatever its namespace, because skipping it would silently
                // lose part of the text.
                FailAt(child, "expected only text inside " + Quoted(element.name()) +
                                  ", got the element " + Quoted(child.name()));
            }
        }
        return text;
    }

    // XML Schema's boolean, surrounding white space allowed.
    bool ReadBoolean(const pugi::xml_node element) const {
        const std::string text = ReadString(element);
        const auto first = std::find_if_not(text.begin(), text.end(), IsXmlSpace);
        const auto last = std::find_if_not(text.rbegin(), text.rend(), IsXmlSpace).base();
        // For text of white space only, `first` is the end and `last` the beginning, so the range
        // is reversed and must not be given to the string constructor. " true " is trimmed to
        // "true"; case counts, so "True" fails.
        const std::string value = first < last ? std::string(first, last) : std::string();
        if (value == "true" || value == "1") {
            return true;
        }
        if (value == "false" || value == "0") {
            return false;
        }
        // Quotes the untrimmed text. FailAt does not return, so no value is needed after it.
        FailAt(element, "expected true, false, 1 or 0 in " + Quoted(element.name()) + ", got " +
                            Quoted(text));
    }

    // Records the first occurrence and fails at the second, pointing back to the line of the
    // first.
    void Once(SingleElement& single, const pugi::xml_node element) const {
        if (single.seen) {
            FailAt(element, "expected at most one " + Quoted(single.name) + " in " +
                                Quoted(single.parent) + ", got another (the first is on line " +
                                std::to_string(PositionAt(StartOf(single.seen)).line) + ")");
        }
        single.seen = element;
    }

    bool IsOurs(const pugi::xml_node node, std::string_view local) const {
        if (node.type() != pugi::node_element) {
            return false;
        }
        // Expand throws for an undeclared prefix, so even a child that would have been ignored can
        // fail the document here.
        const ExpandedName name = Expand(node);
        return name.local == local && name.space == kDialogueNamespace;
    }

    // Resolves the element's prefix, or the default namespace, through the xmlns attributes
    // of the element and its ancestors.
    ExpandedName Expand(const pugi::xml_node element) const {
        // For "d:text" the prefix is "d", the local name "text" and the attribute looked for
        // "xmlns:d". For "text" the prefix is empty and the attribute is plain "xmlns".
        const std::string_view qualified = element.name();
        const std::size_t colon = qualified.find(':');
        const std::string_view prefix =
            colon == std::string_view::npos ? std::string_view() : qualified.substr(0, colon);
        ExpandedName name{std::nullopt, colon == std::string_view::npos
                                            ? qualified
                                            : qualified.substr(colon + 1)};
        if (prefix == "xml") {
            name.space = kXmlPrefixNamespace;
            return name;
        }
        const std::string declaration =
            prefix.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefix);
        // Walks outwards from the element, so the nearest declaration wins over those of its
        // ancestors. The walk ends at the document node, which is not an element.
        for (pugi::xml_node scope = element; scope.type() == pugi::node_element;
             scope = scope.parent()) {
            if (const pugi::xml_attribute declared = scope.attribute(declaration.c_str())) {
                // xmlns="" takes the default namespace away again.
                const std::string_view uri = declared.value();
                if (!uri.empty()) {
                    name.space = uri;
                }
                // Returns for an empty value too; going on would find the outer default namespace
                // that xmlns="" has just cancelled.
                return name;
            }
        }
        // Only a prefix needs a declaration. An unprefixed name without one is simply in no
        // namespace.
        if (!prefix.empty()) {
            FailAt(element, "expected a declaration of the namespace prefix " + Quoted(prefix) +
                                " (xmlns:" + std::string(prefix) + "=\"...\")");
        }
        return name;
    }

    static std::string Describe(const ExpandedName& name) {
        return Quoted(name.local) +
               (name.space ? " in the namespace " + Quoted(*name.space) : " in no namespace");
    }

    // The one element at the top, with nothing but white space, comments and processing
    // instructions around it.
    pugi::xml_node FindRoot() const {
        // parse_fragment makes pugixml accept loose text, several elements or none at the top
        // level, so the rule of a single root is enforced here.
        pugi::xml_node root;
        for (const pugi::xml_node node : document_.children()) {
            switch (node.type()) {
                case pugi::node_element:
                    if (root) {
                        FailAt(node, "expected a single root element, got a second one " +
                                         Quoted(node.name()));
                    }
                    root = node;
                    break;
                case pugi::node_doctype:
                    FailAt(node,
                           "expected no DOCTYPE: dialogue documents bring no entities "
                           "or external files of their own");
                case pugi::node_pcdata:
                case pugi::node_cdata: {
                    const std::string_view text = node.value();
                    // CDATA is refused even when it is blank, since XML allows no CDATA section
                    // outside the root.
                    if (node.type() == pugi::node_cdata ||
                        !std::all_of(text.begin(), text.end(), IsXmlSpace)) {
                        FailAt(node.offset_debug(),
                               "expected only white space outside the root element");
                    }
                    break;
                }
                default:
                    break;
            }
        }
        if (!root) {
            FailAt(static_cast<std::ptrdiff_t>(xml_.size()),
                   "expected the root element \"dialogue\", got no element");
        }
        return root;
    }

    // What pugixml leaves to the application: references (expanded later, only checked here)
    // and attributes given twice.
    void CheckReferencesAndAttributes() {
        struct Checker : pugi::xml_tree_walker {
            const DocumentReader* reader = nullptr;
            std::ptrdiff_t errorOffset = -1;
            std::string error;

            // Keeps the first fault and returns false, which ends the traversal. Nodes come in
            // document order, so the earliest faulty node is the one reported. CDATA is not
            // examined because '&' means nothing special there.
            bool for_each(pugi::xml_node& node) override {
                if (node.type() == pugi::node_pcdata) {
                    const Expansion expanded = ExpandReferences(node.value());
                    if (!expanded.error.empty()) {
                        // The index counts characters after pugixml has shortened line ends, so it
                        // has to be mapped back to the source text.
                        errorOffset =
                            reader->OffsetWithin(node.offset_debug(), expanded.errorIndex);
                        error = expanded.error;
                        return false;
                    }
                } else if (node.type() == pugi::node_element) {
                    std::vector<std::string_view> names;
                    for (const pugi::xml_attribute attribute : node.attributes()) {
                        const Expansion expanded = ExpandReferences(attribute.value());
                        if (!expanded.error.empty()) {
                            // The position is that of the element, so the message names the
                            // attribute.
                            errorOffset = reader->StartOf(node);
                            error =
                                expanded.error + " in the attribute " + Quoted(attribute.name());
                            return false;
                        }
                        names.emplace_back(attribute.name());
                    }
                    // Sorting puts equal names side by side, where adjacent_find sees them: id,
                    // lang, id becomes id, id, lang.
                    std::sort(names.begin(), names.end());
                    const auto twice = std::adjacent_find(names.begin(), names.end());
                    if (twice != names.end()) {
                        errorOffset = reader->StartOf(node);
                        error = "expected each attribute once, got " + Quoted(*twice) + " twice";
                        return false;
                    }
                }
                return true;
            }
        };
        Checker checker;
        checker.reader = this;
        document_.traverse(checker);
        if (!checker.error.empty()) {
            FailAt(checker.errorOffset, checker.error);
        }
    }

    // Where character `index` of a node's text stood: line breaks survive pugixml's end-of-line
    // handling, so counting them from the node's start finds the line.
    std::ptrdiff_t OffsetWithin(std::ptrdiff_t nodeOffset, std::size_t index) const {
        if (nodeOffset < 0) {
            return -1;
        }
        std::size_t offset = static_cast<std::size_t>(nodeOffset);
        std::size_t seen = 0;
        while (offset < xml_.size() && seen < index) {
            // A CR LF pair is one character in pugixml's text and two bytes here. For the source
            // "a\r\nb&x;" the '&' has index 3 after parsing; the steps cover 1, 2 and 1 bytes and
            // arrive at offset 4, where it stands in the source.
            if (xml_[offset] == '\r' && offset + 1 < xml_.size() && xml_[offset + 1] == '\n') {
                ++offset;
            }
            ++offset;
            ++seen;
        }
        return static_cast<std::ptrdiff_t>(offset);
    }

    // The '<' that opens an element or a DOCTYPE (pugixml points past it).
    std::ptrdiff_t StartOf(const pugi::xml_node node) const {
        const std::ptrdiff_t offset = node.offset_debug();
        // Offset 0 would wrap round in the subtraction below, and a negative one is unknown, so
        // both are returned unchanged.
        if (offset <= 0 || static_cast<std::size_t>(offset) > xml_.size()) {
            return offset;
        }
        // An element's offset is that of its name. For "<dialogue>" at the start of the text it is
        // 1, and the search from 0 finds the '<' at 0.
        const std::size_t open = xml_.rfind('<', static_cast<std::size_t>(offset) - 1);
        return open == std::string_view::npos ? offset : static_cast<std::ptrdiff_t>(open);
    }

    // Zero in both fields stands for an unknown place, as real positions start at 1.
    struct Position {
        int line = 0;
        int column = 0;
    };

    // Lines and columns from 1; columns count characters, not bytes.
    Position PositionAt(std::ptrdiff_t offset) const {
        if (offset < 0) {
            return {};
        }
        const std::size_t end = std::min(static_cast<std::size_t>(offset), xml_.size());
        std::size_t start = xml_.substr(0, kByteOrderMark.size()) == kByteOrderMark
                                ? std::min(kByteOrderMark.size(), end)
                                : 0;
        const std::string_view before = xml_.substr(start, end - start);
        const std::size_t lineStart = before.rfind('\n') + 1;  // 0 on the first line
        const auto lines = std::count(before.begin(), before.end(), '\n');
        return {static_cast<int>(lines) + 1,
                static_cast<int>(engine::Utf8Length(before.substr(lineStart))) + 1};
    }

    // For elements and DOCTYPEs, which open with a '<' that StartOf can find; text is reported by
    // offset through the other overload.
    [[noreturn]] void FailAt(const pugi::xml_node node, std::string message) const {
        FailAt(StartOf(node), std::move(message));
    }

    // The reader's failures meet here, each as a DataError with a single diagnostic. The source
    // name is copied, so the exception does not depend on the caller's view.
    [[noreturn]] void FailAt(std::ptrdiff_t offset, std::string message) const {
        const Position position = PositionAt(offset);
        throw engine::DataError({engine::Diagnostic{std::string(sourceName_), position.line,
                                                    position.column, std::move(message)}});
    }

    // The unchanged source, needed for positions after pugixml has altered its own copy.
    std::string_view xml_;
    std::string_view sourceName_;
    // Owns the strings that nodes, names and the SingleElement records refer to, so it is loaded
    // once and left in place.
    pugi::xml_document document_;
};

}  // namespace

Dialogue ReadDialogueDocument(std::string_view xml, std::string_view sourceName) {
    return DocumentReader(xml, sourceName).Read();
}

}  // namespace rollover
