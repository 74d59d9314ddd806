#include "Platform/Shared/ContentFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Unit/Prefs/PrefsTestSupport.h"

namespace rollover::frontend {
namespace {

namespace fs = std::filesystem;
using engine::testing::TemporaryDirectory;
using engine::testing::WriteFile;

// One layout of folders and where the rule should find the content in it. Paths are relative to
// a fresh directory; "prefix/bin/rollover" is the program, "source/Content" the build's folder.
struct Case {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    std::vector<const char*> withContent;  // folders that hold the loading scene
    std::vector<const char*> empty;        // folders that exist without it
    std::optional<const char*> given;      // --content
    std::optional<const char*> named;      // ROLLOVER_CONTENT
    std::optional<const char*> expected;   // none: no content found
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of Case. Failures
// then show the layout's name instead of its raw bytes.
void PrintTo(const Case& layout, std::ostream* out) {
    *out << layout.name;
}

class ContentFolderTest : public ::testing::TestWithParam<Case> {};

TEST_P(ContentFolderTest, FindsTheFolderTheRuleNames) {
    const Case& layout = GetParam();
    const TemporaryDirectory root;
    for (const char* folder : layout.withContent) {
        fs::create_directories(root.Path() / folder / "Scenes");
        // An empty object is enough: the folder counts because the file is there, whatever its
        // text.
        WriteFile(root.Path() / folder / "Scenes" / "Loading.json", "{}");
    }
    for (const char* folder : layout.empty) {
        fs::create_directories(root.Path() / folder);
    }
    const std::string named = layout.named ? (root.Path() / *layout.named).string() : "";
    // Takes the place of the real getenv, so the result does not depend on the environment the
    // tests run in. An unset variable gives null, as the real function does. The pointer leads
    // into `named`, which outlives the call below.
    const auto getenv = [&named](const char* variable) -> const char* {
        return std::string(variable) == "ROLLOVER_CONTENT" && !named.empty() ? named.c_str()
                                                                             : nullptr;
    };
    // No value means the option was not used, which lets the search go on; a folder that was given
    // but has no content ends it with none.
    const std::optional<fs::path> given =
        layout.given ? std::optional<fs::path>(root.Path() / *layout.given) : std::nullopt;

    // No program file is made, and in most layouts not even its bin folder, so the places around
    // it must be worked out from the path alone.
    const std::optional<fs::path> found =
        FindContentFolder(given, root.Path() / "prefix" / "bin" / "rollover",
                          root.Path() / "source" / "Content", getenv);

    if (layout.expected) {
        // Paths compare by their parts, not by the folder they reach:
        // "prefix/bin/../share/rollover/Content" would not equal the expected
        // "prefix/share/rollover/Content".
        EXPECT_EQ(found, root.Path() / *layout.expected);
    } else {
        EXPECT_EQ(found, std::nullopt);
    }
}

// After the name the columns are withContent, empty, given, named and expected, and {} leaves one
// out. Taken together the cases fix the order: command line, environment, next to the program, the
// prefix's share, the build's folder. To test one step, a layout also fills a place further down,
// so that picking the wrong one shows.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ContentFolderTest,
    ::testing::Values(
        Case{"AnInstalledGameReadsItsPrefixsShare",
             {"prefix/share/rollover/Content", "source/Content"},
             {},
             {},
             {},
             "prefix/share/rollover/Content"},
        Case{"ContentNextToTheProgramComesBeforeTheInstalledCopy",
             {"prefix/bin/Content", "prefix/share/rollover/Content"},
             {},
             {},
             {},
             "prefix/bin/Content"},
        Case{"AnInstalledFolderWithoutTheLoadingSceneDoesNotCount",
             {"source/Content"},
             {"prefix/share/rollover/Content"},
             {},
             {},
             "source/Content"},
        Case{"NamedByTheEnvironmentBeatsTheProgramsPlaces",
             {"elsewhere", "prefix/share/rollover/Content"},
             {},
             {},
             "elsewhere",
             "elsewhere"},
        Case{"TheCommandLineBeatsTheEnvironment",
             {"given", "elsewhere"},
             {},
             "given",
             "elsewhere",
             "given"},
        // A folder asked for by name is that one or none: a typo is not hidden by a fallback.
        Case{"AGivenFolderWithoutContentFindsNone",
             {"prefix/share/rollover/Content", "source/Content"},
             {"given"},
             "given",
             {},
             {}},
        Case{"ANamedFolderWithoutContentFindsNone",
             {"prefix/share/rollover/Content", "source/Content"},
             {"elsewhere"},
             {},
             "elsewhere",
             {}},
        Case{"NothingAnywhereFindsNone", {}, {"prefix/share/rollover"}, {}, {}, {}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rollover::frontend
