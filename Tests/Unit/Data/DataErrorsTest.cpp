/*
 * Checks that a scene or template file with a mistake makes DataLoader throw a DataError that
 * names the file, line, column and expectation, and that the scene stays as it was. A table of bad
 * texts drives one parameterised test: MarkerPosition turns the marker in a text into the expected
 * position, the marker is removed and the rest is loaded. Separate tests cover several errors at
 * once, errors inside templates, unreadable files and failures after objects exist. The fixtures
 * clear the shared call log first, because the tests read it to show that no component woke.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "Engine/Data/DataLoader.h"
#include "Engine/Data/JsonDocument.h"
#include "Engine/Scene/Scene.h"
#include "Unit/Data/DataTestTypes.h"

namespace rollover::engine::datatest {
namespace {

// One bad file: its text with a backtick (`) where the error must be reported (the backtick is
// removed before loading; line and column count characters from 1), and a fragment of the
// expected message.
struct BadFile {
    // Becomes the test's name with underscores for everything but letters and digits, so two names
    // must still differ after that.
    const char* name;
    std::string text;
    // Searched for in the message of the first diagnostic; later diagnostics of the same load are
    // not compared.
    std::string fragment;
};

// Two objects to refer to: "A" (with a TestReceiver, id "a") and "A/Leaf"; C is the component
// list of a third object, "S".
std::string WithSample(const std::string& components) {
    return "{\"objects\": [\n"
           "  {\"name\": \"A\", \"id\": \"a\", \"components\": [{\"type\": \"TestReceiver\"}],\n"
           "   \"children\": [{\"name\": \"Leaf\"}]},\n"
           "  {\"name\": \"S\", \"components\": [\n    " +
           components + "\n  ]}\n]}\n";
}
std::string SampleField(const std::string& field) {
    // The brace, the type and the separators take 23 characters, so the field's key starts in
    // column 28. For "count": `1.5 the value is then expected at 5:37.
    return WithSample("{\"type\": \"TestSample\", " + field + "}");
}
std::string Call(const std::string& call) {
    // The call becomes the sole entry of the list. "S" has no TestReceiver, so a call to one
    // without a target, which is meant for the object itself, ends in the "own object" error.
    return SampleField("\"onPing\": [" + call + "]");
}

// A new row is a new test without further code. Whatever surrounds the intended mistake must be
// valid, because an earlier accidental error would become the first diagnostic and take its place.
const std::vector<BadFile>& Cases() {
    // The marker stands at the value when the value is wrong, at the key when the key is unknown
    // or repeated, and at the opening brace when a required key is missing. So `"cont": 3 points
    // at the key and "count": `1.5 at the number. A missing argument is reported at the method's
    // name instead.
    static const std::vector<BadFile> cases = {
        // Invalid JSON: the position of the offending token.
        {"trailing comma", "{\"objects\": [{\"name\": \"A\",`}]}", "invalid JSON"},
        {"bad literal on a later line", "{\n  \"objects\": [\n    {\"name\": `tru}\n  ]\n}",
         "invalid JSON: syntax error while parsing value - invalid literal"},
        {"missing comma", "{\"objects\": [{\"name\": \"A\" `\"active\": true}]}", "expected '}'"},
        {"unterminated string", "{\"objects\": [{\"name\": `\"A}]}", "invalid JSON"},
        {"end of input", "{\"objects\": [`", "unexpected end of input"},
        {"empty file", "`", "unexpected end of input"},
        {"duplicate key", "{\"objects\": [],\n `\"objects\": []}", "duplicate key \"objects\""},
        // The shape of the file.
        {"top level not an object", "`[]", "expected an object {\"objects\": [...]}"},
        {"no objects", "`{}", "needs \"objects\""},
        {"unknown top-level key", "{\"objects\": [], `\"object\": 1}",
         "unknown key \"object\" at the top level"},
        {"objects not an array", "{\"objects\": `{}}", "objects: expected an array of objects"},
        {"object not an object", "{\"objects\": [`3]}", "expected an object {\"name\""},
        {"object without a name", "{\"objects\": [`{\"active\": true}]}", "needs a \"name\""},
        {"name not a string", "{\"objects\": [{\"name\": `5}]}",
         "name: expected a string, got the number 5"},
        {"unknown object key", "{\"objects\": [{\"name\": \"A\", `\"postion\": [0, 0, 0]}]}",
         "unknown key \"postion\" in an object (did you mean \"position\"?)"},
        {"position of two numbers", "{\"objects\": [{\"name\": \"A\", \"position\": `[0, 0]}]}",
         "position: expected an array of 3 numbers [x, y, z], got an array of 2 values"},
        {"rotation as a string", "{\"objects\": [{\"name\": \"A\", \"rotation\": `\"90\"}]}",
         "rotation: expected Euler angles in degrees [x, y, z], got the string \"90\""},
        {"active as a number", "{\"objects\": [{\"name\": \"A\", \"active\": `1}]}",
         "active: expected true or false, got the number 1"},
        {"columns count characters", "{\"objects\": [{\"name\": \"Ünï ✓\", \"active\": `\"x\"}]}",
         "active: expected true or false"},
        {"children not an array", "{\"objects\": [{\"name\": \"A\", \"children\": `{}}]}",
         "children: expected an array"},
        {"duplicate id",
         "{\"objects\": [{\"name\": \"A\", \"id\": \"x\"},\n {\"name\": \"B\", \"id\": `\"x\"}]}",
         "duplicate id \"x\""},
        // Components and fields.
        {"component without a type", WithSample("`{\"count\": 1}"), "needs a \"type\""},
        {"unknown component type", WithSample("{\"type\": `\"TestSampel\"}"),
         "unknown component type \"TestSampel\" (did you mean \"TestSample\"?)"},
        {"unknown field", WithSample("{\"type\": \"TestSample\", `\"cont\": 3}"),
         "TestSample has no field \"cont\" (did you mean \"count\"?)"},
        {"enabled as a string", SampleField("\"enabled\": `\"no\""),
         "enabled: expected true or false"},
        {"string for an int", SampleField("\"count\": `\"seven\""),
         "TestSample.count: expected an integer, got the string \"seven\""},
        {"fraction for an int", SampleField("\"count\": `1.5"),
         "TestSample.count: expected an integer, got the number 1.5"},
        {"int out of range", SampleField("\"count\": `3000000000"),
         "expected an integer within the range of a 32-bit int"},
        {"bool for a float", SampleField("\"speed\": `true"),
         "TestSample.speed: expected a number, got true"},
        {"float out of range", SampleField("\"speed\": `1e39"), "within the range of a float"},
        {"string for a bool", SampleField("\"flag\": `\"yes\""),
         "TestSample.flag: expected true or false"},
        {"null for a string", SampleField("\"label\": `null"),
         "TestSample.label: expected a string, got null"},
        {"unknown enum name", SampleField("\"mood\": `\"HAPPY\""),
         "TestSample.mood: expected one of \"CALM\", \"ANGRY\", \"SLEEPY\" (or its number), got "
         "the string \"HAPPY\""},
        {"enum number without a name", SampleField("\"mood\": `7"), "got the number 7"},
        {"fraction in an Int3", SampleField("\"cell\": `[1, 2.5, 3]"),
         "TestSample.cell: expected an array of 3 integers [x, y, z]"},
        {"short hex colour", SampleField("\"tint\": `\"#ff80\""),
         "TestSample.tint: expected a colour: \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]"},
        {"three channels", SampleField("\"shade\": `[1, 1, 1]"), "expected a colour"},
        {"bad element of a list", SampleField("\"numbers\": [1, `\"two\", 3]"),
         "TestSample.numbers: expected an integer, got the string \"two\""},
        {"list as a number", SampleField("\"numbers\": `3"), "expected an array of an integer"},
        {"bad enum in a list", SampleField("\"moods\": [\"CALM\", `\"GLAD\"]"),
         "TestSample.moods: expected one of"},
        {"refused by the setter", SampleField("\"volume\": `-1"),
         "TestSample.volume: the value was refused: volume below 0"},
        // References.
        {"no object at the path", SampleField("\"buddy\": `\"A/Lef\""),
         "TestSample.buddy: no object at the path \"A/Lef\" in this file (did you mean "
         "\"A/Leaf\"?)"},
        {"no object with the id", SampleField("\"buddy\": `\"#b\""),
         "no object with the id \"b\" in this file"},
        {"ambiguous path",
         "{\"objects\": [{\"name\": \"T\"}, {\"name\": \"T\"},\n"
         " {\"name\": \"S\", \"components\": [{\"type\": \"TestSample\", \"buddy\": `\"T\"}]}]}",
         "more than one object has the path \"T\""},
        {"target lacks the component", SampleField("\"receiver\": `\"A/Leaf\""),
         "TestSample.receiver: the object \"A/Leaf\" has no TestReceiver component"},
        {"reference as a number", SampleField("\"buddy\": `5"),
         "TestSample.buddy: expected a reference: an object's path, \"#id\" or {\"template\": "
         "\"path\"}, got the number 5"},
        {"reference object without template", SampleField("\"buddy\": `{\"file\": \"x\"}"),
         "expected a reference"},
        {"bad reference in a list", SampleField("\"group\": [\"A\", `\"Z\"]"),
         "TestSample.group: no object at the path \"Z\""},
        // Content paths.
        {"absolute content path", SampleField("\"notes\": `\"/etc/hostname\""),
         "TestSample.notes: content path \"/etc/hostname\" is absolute"},
        {"content path leaving the root", SampleField("\"notes\": `\"../../CMakeLists.txt\""),
         "content path \"../../CMakeLists.txt\" leaves the content root"},
        {"content path leaving and re-entering", SampleField("\"notes\": `\"Content/../../Data\""),
         "is the content root itself, not a file"},
        {"missing content file", SampleField("\"notes\": `\"Content/Missing.txt\""),
         "content file \"Content/Missing.txt\" not found in the content root"},
        {"content path as a number", SampleField("\"notes\": `1"),
         "expected a path relative to the content root, or null"},
        {"template leaving the root", SampleField("\"spark\": {\"template\": `\"../x.json\"}"),
         "content path \"../x.json\" leaves the content root"},
        {"template with two roots",
         SampleField("\"spark\": {\"template\": `\"Templates/TwoRoots.json\"}"),
         "the template \"Templates/TwoRoots.json\" could not be loaded"},
        // Authored events.
        {"event as an object", SampleField("\"onPing\": `{}"),
         "TestSample.onPing: expected a list"},
        {"call without a method", Call("`{\"component\": \"TestReceiver\"}"),
         "a call needs a \"component\" and a \"method\""},
        {"call to an unknown component type",
         Call("{\"component\": `\"TestReceivr\", \"method\": \"Ping\"}"),
         "unknown component type \"TestReceivr\" (did you mean \"TestReceiver\"?)"},
        {"call to an unknown method",
         Call("{\"target\": \"A\", \"component\": \"TestReceiver\", \"method\": `\"Pong\"}"),
         "TestReceiver has no method \"Pong\" for events (registered: Ping, Fail, Count, Say, "
         "Toggle, Volume)"},
        {"argument of the wrong kind",
         Call("{\"target\": \"A\", \"component\": \"TestReceiver\", \"method\": \"Count\", "
              "\"argument\": `\"three\"}"),
         "TestReceiver.Count takes an int, but the call gives a string"},
        {"argument missing",
         Call("{\"target\": \"A\", \"component\": \"TestReceiver\", \"method\": `\"Count\"}"),
         "TestReceiver.Count takes an int: give the call an \"argument\""},
        {"argument to a method without one",
         Call("{\"target\": \"A\", \"component\": \"TestReceiver\", \"method\": \"Ping\", "
              "\"argument\": `1}"),
         "TestReceiver.Ping takes no argument, but the call gives an int"},
        {"argument of no supported kind",
         Call("{\"target\": \"A\", \"component\": \"TestReceiver\", \"method\": \"Count\", "
              "\"argument\": `[1]}"),
         "expected an argument: a bool, a number or a string"},
        {"call to a missing object",
         Call("{\"target\": `\"Nobody\", \"component\": \"TestReceiver\", \"method\": \"Ping\"}"),
         "TestSample.onPing: no object at the path \"Nobody\""},
        {"call target lacks the component",
         Call("{\"target\": `\"A/Leaf\", \"component\": \"TestReceiver\", \"method\": \"Ping\"}"),
         "the object \"A/Leaf\" has no TestReceiver component"},
        {"own object lacks the component",
         Call("`{\"component\": \"TestReceiver\", \"method\": \"Ping\"}"),
         "its own object has no TestReceiver component"},
        {"unknown key in a call",
         Call("{\"target\": \"A\", \"component\": \"TestReceiver\", \"method\": \"Ping\", "
              "\"arg\": `1}"),
         "unknown key \"arg\" in a call"},
    };
    return cases;
}

// Line and column of the backtick, counting characters.
SourcePosition MarkerPosition(const std::string& text) {
    SourcePosition at{1, 1};
    // Only what precedes the marker counts, so removing it later does not move the token behind
    // it. In "end of input" 13 characters come first, which gives 1:14; in "empty file" none do,
    // which gives 1:1.
    for (std::size_t i = 0; i < text.size() && text[i] != '`'; ++i) {
        if (text[i] == '\n') {
            ++at.line;
            // The newline itself takes no column: in "duplicate key" the one space after it moves
            // the column from 1 to 2, so the key is expected at 2:2.
            at.column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a character adds
            // one column through its first byte. The ✓ in "columns count characters" is three
            // bytes but one column; counting bytes would put the error too far right.
            ++at.column;
        }
    }
    return at;
}

class DataErrorsTest : public ::testing::TestWithParam<BadFile> {
protected:
    void SetUp() override {
        RegisterTestTypes();
        // The log is static and outlives a test, so entries from an earlier one must go before
        // this one can claim that nothing woke.
        CallLog().clear();
    }
};

TEST_P(DataErrorsTest, ReportsFileLineColumnAndWhatWasExpected) {
    const BadFile& bad = GetParam();
    // A failure here ends the test and so guards the erase below: without a marker, find would
    // return npos and erase would throw.
    ASSERT_EQ(std::count(bad.text.begin(), bad.text.end(), '`'), 1) << "one marker per case";
    const SourcePosition expected = MarkerPosition(bad.text);
    std::string text = bad.text;
    text.erase(text.find('`'), 1);
    // No such file has to exist, since the text is passed directly. The name carries FixturesDir()
    // to a loader made without options, and the diagnostics must repeat it unchanged.
    const std::string file = FixturesDir() + "/bad.json";

    Scene scene;
    // Makes the count after the failure tell an untouched scene (1) from an emptied one (0) or one
    // with leftovers (2 or more).
    scene.CreateObject("Existing");
    DataLoader loader;
    try {
        loader.LoadSceneText(scene, text, file);
        // FAIL returns from the test, so the scene checks below are skipped. An exception of
        // another type passes the catch by and fails the test too.
        FAIL() << "no error for:\n" << text;
    } catch (const DataError& error) {
        ASSERT_FALSE(error.diagnostics().empty());
        const Diagnostic& first = error.diagnostics().front();
        EXPECT_EQ(first.file, file);
        EXPECT_EQ(first.line, expected.line) << error.what();
        EXPECT_EQ(first.column, expected.column) << error.what();
        EXPECT_NE(first.message.find(bad.fragment), std::string::npos)
            << "message: " << first.message << "\nexpected to contain: " << bad.fragment;
        const std::string location = file + ":" + std::to_string(expected.line) + ":" +
                                     std::to_string(expected.column) + ": ";
        // A backward search from index 0 can match at index 0 alone, so this checks that what()
        // starts with the location.
        EXPECT_EQ(std::string(error.what()).rfind(location, 0), 0u) << error.what();
    }
    // Nothing of the failed load is in the scene or has woken.
    scene.RunFrame(0.1f);
    // The frame has run first because removals may be put off to its end, and because a component
    // left behind gets its chance to act.
    EXPECT_EQ(scene.ObjectCount(), 1u);
    EXPECT_EQ(DataLoader::TemplateHolder(scene), nullptr);
    // TestSample logs its Awake, so a sample that woke would leave an entry.
    EXPECT_TRUE(CallLog().empty());
}

INSTANTIATE_TEST_SUITE_P(BadFiles, DataErrorsTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<BadFile>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.name)) {
                                 // Test names may not hold spaces or hyphens, so "empty file"
                                 // becomes empty_file. isalnum is undefined for negative values,
                                 // which a plain char can hold, hence the cast.
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

class DataErrorsMoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        CallLog().clear();
    }
    Scene scene;
    DataLoader loader;
};

// Uses a wrong value, an unresolved reference and an unknown type. The reference error must stand
// between the other two, so the order follows the position in the file and not the kind of
// mistake.
TEST_F(DataErrorsMoreTest, ReportsEveryErrorInFileOrder) {
    const std::string text =
        "{\"objects\": [\n"
        "  {\"name\": \"A\", \"components\": [{\"type\": \"TestSample\", \"count\": \"x\",\n"
        "    \"buddy\": \"Nowhere\"}]},\n"
        "  {\"name\": \"B\", \"components\": [{\"type\": \"Nothing\"}]}\n"
        "]}\n";
    try {
        loader.LoadSceneText(scene, text, "many.json");
        FAIL();
    } catch (const DataError& error) {
        ASSERT_EQ(error.diagnostics().size(), 3u) << error.what();
        // what() joins the diagnostics with newlines and puts none after the last. Neither
        // "Nowhere" nor "Nothing" gets a suggestion, unlike the near misses in the table.
        EXPECT_EQ(std::string(error.what()),
                  "many.json:2:64: TestSample.count: expected an integer, got the string \"x\"\n"
                  "many.json:3:14: TestSample.buddy: no object at the path \"Nowhere\" in this "
                  "file\n"
                  "many.json:4:41: unknown component type \"Nothing\"");
    }
}

// The scene text is sound and the mistake sits in the template it refers to. The error must lead
// there, with no extra entry for the place in the scene that asked for the template.
TEST_F(DataErrorsMoreTest, ErrorsInATemplateNameTheTemplateFile) {
    const std::string text =
        "{\"objects\": [{\"name\": \"S\", \"components\": [{\"type\": \"TestSample\",\n"
        "  \"spark\": {\"template\": \"Templates/Broken.json\"}}]}]}";
    try {
        loader.LoadSceneText(scene, text, FixturesDir() + "/scene.json");
        FAIL();
    } catch (const DataError& error) {
        ASSERT_EQ(error.diagnostics().size(), 1u) << error.what();
        EXPECT_EQ(error.diagnostics()[0].file, FixturesDir() + "/Templates/Broken.json");
        // Line and column describe the fixture Broken.json, so editing that file can mean
        // adjusting them.
        EXPECT_EQ(error.diagnostics()[0].line, 3);
        EXPECT_EQ(error.diagnostics()[0].column, 74);
        EXPECT_NE(error.diagnostics()[0].message.find(
                      "TestReceiver.tag: expected a string, got the number 5"),
                  std::string::npos);
    }
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(DataErrorsMoreTest, FailedLoadLeavesTheSceneAsItWas) {
    // Kept so that the first root can later be compared by address, which shows the same object
    // and not merely an equal one.
    GameObject& before = scene.CreateObject("Before");
    loader.LoadScene(scene, FixturesDir() + "/RoundTrip.json");
    const std::size_t count = scene.ObjectCount();
    // The round-trip load woke samples that logged themselves; left in, they would fail the
    // empty-log check at the end.
    CallLog().clear();

    // Valid objects and a valid template reference come before the error.
    const std::string text =
        "{\"objects\": [\n"
        "  {\"name\": \"Good\", \"components\": [{\"type\": \"TestSample\", \"label\": \"good\",\n"
        "    \"spark\": {\"template\": \"Templates/Loop.json\"}}]},\n"
        "  {\"name\": \"Bad\", \"components\": [{\"type\": \"TestSample\", \"count\": false}]}\n"
        "]}\n";
    EXPECT_THROW(loader.LoadSceneText(scene, text, FixturesDir() + "/half.json"), DataError);
    EXPECT_EQ(scene.ObjectCount(), count);
    EXPECT_EQ(scene.Find("Good"), nullptr);
    EXPECT_EQ(scene.RootObjects().front(), &before);
    EXPECT_TRUE(CallLog().empty());
    // The holder exists because RoundTrip.json brought in Spark, so it may be dereferenced. A
    // second child would be the Loop template, left over from the failed load.
    EXPECT_EQ(DataLoader::TemplateHolder(scene)->transform().childCount(), 1u);  // Spark only
}

// -2 is a valid number, so reading finds nothing wrong; SetVolume throws when the value is
// assigned, after objects have been made. The loader must turn that into a DataError and also undo
// "Good", which comes earlier and has no mistake.
TEST_F(DataErrorsMoreTest, ValueRefusedAtCommitIsRolledBack) {
    const std::string text =
        "{\"objects\": [\n"
        "  {\"name\": \"Good\", \"components\": [{\"type\": \"TestSample\", \"label\": "
        "\"good\"}]},\n"
        "  {\"name\": \"Bad\", \"components\": [{\"type\": \"TestSample\", \"volume\": -2,\n"
        "    \"spark\": {\"template\": \"Templates/Loop.json\"}}]}\n"
        "]}\n";
    EXPECT_THROW(loader.LoadSceneText(scene, text, FixturesDir() + "/late.json"), DataError);
    // Made, but never woken, never found, and gone at the end of the frame.
    EXPECT_EQ(scene.Find("Good"), nullptr);
    EXPECT_EQ(DataLoader::TemplateHolder(scene), nullptr);
    // Objects were already made here, so the count is checked only after a frame has had its
    // chance to remove them.
    scene.RunFrame(0.1f);
    EXPECT_EQ(scene.ObjectCount(), 0u);
    EXPECT_TRUE(CallLog().empty());
}

// A file that cannot be read has no position, so the message goes from the name straight to the
// reason, without line and column.
TEST_F(DataErrorsMoreTest, UnreadableFilesNameTheFile) {
    try {
        loader.LoadScene(scene, FixturesDir() + "/Missing.json");
        FAIL();
    } catch (const DataError& error) {
        EXPECT_EQ(std::string(error.what()), FixturesDir() + "/Missing.json: cannot read the file");
    }
    EXPECT_THROW(loader.LoadTemplate(scene, FixturesDir() + "/Templates/Missing.json"), DataError);
}

// LoadTemplate returns a single GameObject, so a second root is an error, while LoadScene accepts
// several. The expected position belongs to the fixture TwoRoots.json and depends on its layout.
TEST_F(DataErrorsMoreTest, TemplateFilesHoldOneRoot) {
    try {
        loader.LoadTemplate(scene, FixturesDir() + "/Templates/TwoRoots.json");
        FAIL();
    } catch (const DataError& error) {
        ASSERT_EQ(error.diagnostics().size(), 1u);
        EXPECT_EQ(error.diagnostics()[0].line, 1);
        EXPECT_EQ(error.diagnostics()[0].column, 14);
        EXPECT_NE(error.diagnostics()[0].message.find("exactly one root object, got 2"),
                  std::string::npos);
    }
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

}  // namespace
}  // namespace rollover::engine::datatest
