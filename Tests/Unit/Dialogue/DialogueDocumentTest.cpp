/*
 * Feeds small XML documents to ReadDialogueDocument and checks either the model it builds or the
 * error it throws. For the model, nested Describe overloads write the whole dialogue as one
 * string, which is compared with the string the case expects, so a lost, extra or reordered
 * element shows up. Booleans are checked directly on the intro's Finished value. For errors, each
 * case fixes the line, the column and a piece of the message of the single diagnostic in the
 * DataError. All three groups are value-parameterised, so a new case is one more table row.
 */
#include "Dialogue/Model/DialogueDocument.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Engine/Data/DataError.h"

namespace rollover {
namespace {

using ::testing::HasSubstr;

// The model as one line, so that each case states all of what it reads:
// I/O: parts ("-" when absent), P<finished>[groups], G<id>[nodes], N c[..] t[..] o[options],
// {next text action set[..]}; "~" is an absent string.
std::string Describe(const std::optional<std::string>& text) {
    // Absent and empty must look different: an absent string gives ~ and an empty one gives a bare
    // pair of quotes. Quotes within the text are copied without an escape.
    return text ? "\"" + *text + "\"" : "~";
}

std::string Describe(const std::vector<std::string>& texts) {
    std::string out = "[";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Wrapping the item in an optional reuses the overload above, which adds the quotes. The
        // comma goes before every item but the first, so a and b give ["a","b"] and an empty list
        // gives [].
        out += (i ? "," : "") + Describe(std::optional<std::string>(texts[i]));
    }
    return out + "]";
}

std::string Describe(const DialogueOption& option) {
    // The order here is fixed and does not follow the document. In AnyOrderAndDocumentOrderKept
    // the option holds set, next and text in that order, yet the line reads {"n" "l" ~ set["f"]},
    // with ~ for the missing action.
    return "{" + Describe(option.NextNodeGroupId()) + " " + Describe(option.Text()) + " " +
           Describe(option.ActionId()) + " set" + Describe(option.Flags()) + "}";
}

std::string Describe(const DialogueNode& node) {
    std::string options;
    for (const DialogueOption& option : node.Options()) {
        // Options need no separator, since each brings its own braces; two of them read {..}{..}.
        options += Describe(option);
    }
    return "N c" + Describe(node.Condition()) + " t" + Describe(node.Texts()) + " o[" + options +
           "]";
}

// Takes a pointer because a dialogue may lack either part. Null gives "-", while a part that is
// present but has no groups gives P0[], as OutroWithoutIntro expects.
std::string Describe(const DialoguePart* part) {
    if (!part) {
        return "-";
    }
    // The first literal has to be a std::string, as two character pointers cannot be added. A part
    // without a Finished element prints 0 here, the same as one that says false.
    std::string out = std::string("P") + (part->Finished() ? "1" : "0") + "[";
    for (const DialogueNodeGroup& group : part->NodeGroups()) {
        out += "G" + Describe(group.Id()) + "[";
        for (std::size_t i = 0; i < group.Nodes().size(); ++i) {
            // Nodes are parted by a bar because an empty group must still read as [], while groups
            // can follow each other directly, each starting with its own G.
            out += (i ? "|" : "") + Describe(group.Nodes()[i]);
        }
        out += "]";
    }
    return out + "]";
}

std::string Describe(const Dialogue& dialogue) {
    return "I:" + Describe(dialogue.Intro()) + " O:" + Describe(dialogue.Outro());
}

struct MappingCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique within its suite.
    const char* name;
    std::string xml;
    // What Describe must return for the whole dialogue. Both I: and O: are written even when a
    // part is absent, so NoParts expects "I:- O:-".
    std::string model;
};

class DialogueMappingTest : public ::testing::TestWithParam<MappingCase> {};

TEST_P(DialogueMappingTest, ReadsTheModelTheDocumentDescribes) {
    // The second argument is the name that diagnostics carry, as the error test below checks; the
    // document itself comes from the case.
    EXPECT_EQ(Describe(ReadDialogueDocument(GetParam().xml, "case.xml")), GetParam().model);
}

// This tag is 37 columns wide, and the error cases count on it: what follows it on the same line
// starts at column 38, what follows an added <intro> at 45, and what follows kOpen and the 11
// columns of kClose at 49. Changing this text shifts the columns those cases expect.
const std::string kOpen = "<dialogue xmlns=\"DialogueSchema.xsd\">";
const std::string kClose = "</dialogue>";

// Elements are matched by namespace and local name, whatever the prefix. In OtherNamespacesIgnored
// the plain intro lies in "elsewhere", the d:outro redeclares its own prefix and the last outro is
// in no namespace, so only d:intro counts; of its two children only the prefixed group does, which
// leaves "I:P0[G~[]] O:-". Unknown elements are skipped with all they contain, so the group inside
// <extra> is not found, and an id with a prefix is not the group's id. Text keeps its spaces, but
// a CR LF pair arrives as a single line feed.
INSTANTIATE_TEST_SUITE_P(
    Documents, DialogueMappingTest,
    ::testing::Values(
        MappingCase{"DefaultNamespace",
                    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + kOpen +
                        "<intro><node-group id=\"start\"><node>"
                        "<text>a</text><text>b</text>"
                        "<option><text>yes</text><next>more</next><action>disable-dialogues"
                        "</action><set>met</set><set>asked</set></option>"
                        "<option><text>no</text></option>"
                        "</node></node-group>"
                        "<node-group id=\"more\"><node><text>c</text></node></node-group>"
                        "</intro>"
                        "<outro><node-group><node><text>bye</text></node></node-group></outro>" +
                        kClose,
                    "I:P0[G\"start\"[N c[] t[\"a\",\"b\"] o[{\"more\" \"yes\" "
                    "\"disable-dialogues\" set[\"met\",\"asked\"]}{~ \"no\" ~ set[]}]]"
                    "G\"more\"[N c[] t[\"c\"] o[]]] O:P0[G~[N c[] t[\"bye\"] o[]]]"},
        MappingCase{"Prefix",
                    "<d:dialogue xmlns:d=\"DialogueSchema.xsd\"><d:outro><d:node-group id=\"x\">"
                    "<d:node><d:condition>seen</d:condition><d:text>t</d:text></d:node>"
                    "</d:node-group></d:outro></d:dialogue>",
                    "I:- O:P0[G\"x\"[N c[\"seen\"] t[\"t\"] o[]]]"},
        MappingCase{"PrefixAndDefaultTogether",
                    "<dialogue xmlns=\"DialogueSchema.xsd\" xmlns:d=\"DialogueSchema.xsd\">"
                    "<d:intro><node-group><d:node><text>t</text></d:node></node-group></d:intro>"
                    "</dialogue>",
                    "I:P0[G~[N c[] t[\"t\"] o[]]] O:-"},
        MappingCase{"OtherNamespacesIgnored",
                    "<d:dialogue xmlns:d=\"DialogueSchema.xsd\" xmlns=\"elsewhere\">"
                    "<intro/><d:intro><node-group/><d:node-group/></d:intro>"
                    "<d:outro xmlns:d=\"redeclared\"/>"
                    "<outro xmlns=\"\"/></d:dialogue>",
                    "I:P0[G~[]] O:-"},
        MappingCase{"UndeclaredDefaultInside",
                    kOpen + "<intro><node-group xmlns=\"\"/><node-group/></intro>" + kClose,
                    "I:P0[G~[]] O:-"},
        MappingCase{"OutroWithoutIntro", kOpen + "<outro/>" + kClose, "I:- O:P0[]"},
        MappingCase{"NoParts", kOpen + kClose, "I:- O:-"},
        MappingCase{"EmptyListsAndEmptyNode",
                    kOpen + "<intro><node-group id=\"\"><node/></node-group></intro>" + kClose,
                    "I:P0[G\"\"[N c[] t[] o[]]] O:-"},
        MappingCase{"AbsentVersusEmptyStrings",
                    kOpen +
                        "<intro><node-group><node><option><next/><action></action>"
                        "</option></node></node-group></intro>" +
                        kClose,
                    "I:P0[G~[N c[] t[] o[{\"\" ~ \"\" set[]}]]] O:-"},
        MappingCase{"ContentAsWritten",
                    kOpen +
                        "<intro><node-group id=\" a \"><node><text>  two  words </text>"
                        "<text>   </text><text>line\r\nbreak</text></node></node-group>"
                        "</intro>" +
                        kClose,
                    "I:P0[G\" a \"[N c[] t[\"  two  words \",\"   \",\"line\nbreak\"] o[]]] O:-"},
        MappingCase{"ReferencesCdataAndComments",
                    kOpen +
                        "<intro><node-group id=\"&lt;&#65;&gt;\"><node><text>a &amp; "
                        "&quot;b&apos; &#x263A;<!-- note --><![CDATA[<raw>&amp;]]></text>"
                        "</node></node-group></intro>" +
                        kClose,
                    "I:P0[G\"<A>\"[N c[] t[\"a & \"b' \xE2\x98\xBA<raw>&amp;\"] o[]]] O:-"},
        MappingCase{"AnyOrderAndDocumentOrderKept",
                    kOpen +
                        "<outro><node-group id=\"2\"/><Finished>1</Finished>"
                        "<node-group id=\"1\"><node><option><set>f</set><next>n</next>"
                        "<text>l</text></option><text>t2</text><condition>c</condition>"
                        "<text>t1</text></node></node-group></outro>"
                        "<intro/>" +
                        kClose,
                    "I:P0[] O:P1[G\"2\"[]G\"1\"[N c[\"c\"] t[\"t2\",\"t1\"] o[{\"n\" \"l\" ~ "
                    "set[\"f\"]}]]]"},
        MappingCase{"UnknownElementsAndAttributesIgnored",
                    "\xEF\xBB\xBF" + kOpen +
                        "<?editor keep?><intro lang=\"en\"><extra><node-group id=\"hidden\"/>"
                        "</extra><node-group d:id=\"namespaced\" xmlns:d=\"DialogueSchema.xsd\">"
                        "<node><option><label>x</label></option></node></node-group></intro>" +
                        kClose + "\n<!-- trailing comment -->\n",
                    "I:P0[G~[N c[] t[] o[{~ ~ ~ set[]}]]] O:-"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BooleanCase {
    const char* name;
    const char* content;
    bool value;
};

class DialogueFinishedTest : public ::testing::TestWithParam<BooleanCase> {};

// The accepted spellings are true, false, 1 and 0, with white space around them allowed. The
// refused ones, such as "True" or "1 0", are in the error cases.
TEST_P(DialogueFinishedTest, ReadsXmlSchemaBooleans) {
    const Dialogue dialogue = ReadDialogueDocument(
        kOpen + "<intro><Finished>" + GetParam().content + "</Finished></intro>" + kClose, "b.xml");
    // Intro() is null when the part is absent, so the test must stop here before the next line
    // dereferences it.
    ASSERT_NE(dialogue.Intro(), nullptr);
    EXPECT_EQ(dialogue.Intro()->Finished(), GetParam().value);
}

// Padding is dropped around a boolean, though the mapping cases show it kept in a text. The Cdata
// row shows that a CDATA section counts as ordinary content.
INSTANTIATE_TEST_SUITE_P(Booleans, DialogueFinishedTest,
                         ::testing::Values(BooleanCase{"True", "true", true},
                                           BooleanCase{"False", "false", false},
                                           BooleanCase{"One", "1", true},
                                           BooleanCase{"Zero", "0", false},
                                           BooleanCase{"Padded", " \n\ttrue\r\n ", true},
                                           BooleanCase{"PaddedZero", "  0 ", false},
                                           BooleanCase{"Cdata", "<![CDATA[1]]>", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ErrorCase {
    const char* name;
    // A std::string rather than a character pointer, because NulBeforeASecondRoot holds a NUL in
    // the middle, where a C string would end and hide the rest of the document.
    std::string xml;
    int line;
    // Counted from 1 within the line. In UndefinedEntity the second line starts with <text>ab,
    // which is 8 columns, so the reference after it is at 9.
    int column;
    // Only a fragment of the message, so the wording around it can change without breaking the
    // case.
    const char* expected;
};

class DialogueErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(DialogueErrorTest, FailsNamingLineColumnAndWhatWasExpected) {
    const ErrorCase& error = GetParam();
    // A try block is used instead of EXPECT_THROW because the diagnostics inside the exception
    // have to be examined.
    try {
        ReadDialogueDocument(error.xml, "Dialogues/1-1.xml");
        // Reached only when the read returns normally, which is itself the failure: each document
        // in this suite must be refused.
        FAIL() << "read without an error";
    } catch (const engine::DataError& failure) {
        // Exactly one diagnostic is expected per document. The assertion also guards front()
        // below, which has no defined result on an empty list.
        ASSERT_EQ(failure.diagnostics().size(), 1u);
        const engine::Diagnostic& diagnostic = failure.diagnostics().front();
        EXPECT_EQ(diagnostic.file, "Dialogues/1-1.xml");
        // The message is printed on a mismatch, since a wrong position often means that a
        // different error was reported.
        EXPECT_EQ(diagnostic.line, error.line) << diagnostic.message;
        EXPECT_EQ(diagnostic.column, error.column) << diagnostic.message;
        EXPECT_THAT(diagnostic.message, HasSubstr(error.expected));
    }
}

// The position is that of the smallest thing at fault. A bad character or reference is reported
// where it stands: in BareAmpersand 37 + 7 + 12 + 6 + 6 columns of tags and the two characters "a
// " come first, so the ampersand is at 71. A repeated element is reported at the start of the
// second one: in SecondNext 70 columns of tags and the 14 of the first <next> put it at 85. A bad
// boolean or a repeated attribute is reported at its element's start, and a DOCTYPE at the
// declaration itself, even when an entity reference follows later.
INSTANTIATE_TEST_SUITE_P(
    Errors, DialogueErrorTest,
    ::testing::Values(
        ErrorCase{"MismatchedTags", kOpen + "\n<intro>\n</outro>" + kClose, 3, 3,
                  "well-formed XML"},
        ErrorCase{"Empty", "", 1, 1, "got no element"},
        ErrorCase{"OnlyADeclaration", "<?xml version=\"1.0\"?>\n", 2, 1, "got no element"},
        ErrorCase{"WrongRootName", "<dialog xmlns=\"DialogueSchema.xsd\"/>", 1, 1,
                  "got \"dialog\" in the namespace \"DialogueSchema.xsd\""},
        ErrorCase{"RootInNoNamespace", "\n  <dialogue/>", 2, 3, "got \"dialogue\" in no namespace"},
        ErrorCase{"RootInOtherNamespace", "<dialogue xmlns=\"Dialogue.xsd\"/>", 1, 1,
                  "\"dialogue\" in the namespace \"Dialogue.xsd\""},
        ErrorCase{"UndeclaredPrefix", "<d:dialogue/>", 1, 1, "namespace prefix \"d\""},
        ErrorCase{"DoctypeWithExternalEntity",
                  "<?xml version=\"1.0\"?>\n<!DOCTYPE dialogue [\n<!ENTITY secret SYSTEM "
                  "\"file:///etc/passwd\">\n]>\n" +
                      kOpen + "<intro><node-group id=\"&secret;\"/></intro>" + kClose,
                  2, 1, "no DOCTYPE"},
        ErrorCase{"DoctypeWithSystemId",
                  "<!DOCTYPE dialogue SYSTEM \"http://example.invalid/d.dtd\">" + kOpen + kClose, 1,
                  1, "no DOCTYPE"},
        ErrorCase{"UndefinedEntity",
                  kOpen +
                      "<intro><node-group><node>\n<text>ab&secret;</text></node></node-group>"
                      "</intro>" +
                      kClose,
                  2, 9, "undefined entity &secret;"},
        ErrorCase{"BareAmpersand",
                  kOpen +
                      "<intro><node-group><node><text>a & b</text>"
                      "</node></node-group></intro>" +
                      kClose,
                  1, 71, "&amp;"},
        ErrorCase{"ReferenceToAForbiddenCharacter",
                  kOpen +
                      "<intro><Finished>&#0;</Finished>"
                      "</intro>" +
                      kClose,
                  1, 55, "character reference"},
        ErrorCase{"UndefinedEntityInAttribute",
                  kOpen + "<intro>\n  <node-group id=\"&x;\"/></intro>" + kClose, 2, 3,
                  "in the attribute \"id\""},
        ErrorCase{"AttributeTwice",
                  kOpen + "<intro><node-group id=\"a\" id=\"b\"/></intro>" + kClose, 1, 45,
                  "\"id\" twice"},
        ErrorCase{"SecondRoot", kOpen + kClose + "\n<dialogue/>", 2, 1, "single root element"},
        ErrorCase{"TextOutsideTheRoot", kOpen + kClose + " trailing", 1, 49, "white space"},
        ErrorCase{"SecondIntro", kOpen + "<intro/>\n<intro/>" + kClose, 2, 1,
                  "at most one \"intro\" in \"dialogue\", got another (the first is on line 1)"},
        ErrorCase{"SecondFinished",
                  kOpen + "<outro><Finished>0</Finished><Finished>1</Finished></outro>" + kClose, 1,
                  67, "at most one \"Finished\" in \"outro\""},
        ErrorCase{"SecondNext",
                  kOpen +
                      "<intro><node-group><node><option><next>a</next><next>b</next>"
                      "</option></node></node-group></intro>" +
                      kClose,
                  1, 85, "at most one \"next\" in \"option\""},
        ErrorCase{"FinishedYes", kOpen + "<intro><Finished>yes</Finished></intro>" + kClose, 1, 45,
                  "expected true, false, 1 or 0 in \"Finished\", got \"yes\""},
        ErrorCase{"FinishedCapitalised",
                  kOpen + "<intro><Finished>True</Finished></intro>" + kClose, 1, 45,
                  "got \"True\""},
        ErrorCase{"FinishedEmpty", kOpen + "<intro><Finished/></intro>" + kClose, 1, 45,
                  "got \"\""},
        ErrorCase{"FinishedTwoValues", kOpen + "<intro><Finished>1 0</Finished></intro>" + kClose,
                  1, 45, "got \"1 0\""},
        ErrorCase{"ControlCharacter", kOpen + "<intro><node-group id=\"a\x01\"/></intro>" + kClose,
                  1, 62, "the character U+0001, which XML does not allow"},
        ErrorCase{"NulBeforeASecondRoot", kOpen + kClose + std::string(1, '\0') + "<x/>", 1, 49,
                  "U+0000"},
        ErrorCase{"Latin1", kOpen + "\n<intro>\xE9t\xE9</intro>" + kClose, 2, 8,
                  "a UTF-8 character cut short"},
        ErrorCase{"Surrogate", kOpen + "<intro>\xED\xA0\x80</intro>" + kClose, 1, 45, "U+D800"},
        ErrorCase{"Overlong", kOpen + "\xC0\xBC" + kClose, 1, 38, "overlong"},
        ErrorCase{"CutOff", kOpen + kClose + "\xE2\x98", 1, 49, "cut off"},
        ErrorCase{"ElementInsideText",
                  kOpen +
                      "<intro><node-group><node><text>a<b>bold</b></text></node>"
                      "</node-group></intro>" +
                      kClose,
                  1, 70, "only text inside \"text\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rollover
