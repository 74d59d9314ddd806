/*
 * Checks how the text of a worlds file becomes World values and how those become cube templates,
 * against a small content root made afresh for each test. WorldsText writes a valid file, Replaced
 * changes one spot of it, and Parse or Problems hands the result to WorldsFile under a made-up
 * path inside the root. Reading either returns the worlds or throws a DataError that carries
 * located diagnostics. The template tests go one step further: they parse first, let
 * BuildCubeTemplates fill in the templateObject of the cubes, and then look at those objects while
 * their scene is alive.
 */
#include "Flow/WorldsFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClipCatalogue.h"
#include "Engine/Data/DataError.h"
#include "Engine/Scene/Scene.h"
#include "Flow/HelpClips.h"
#include "Flow/WorldTemplates.h"
#include "Puzzle/Cube.h"
#include "Puzzle/CubeTemplateBuilder.h"
#include "Unit/Flow/CubeFlowTestScene.h"
#include "Unit/Prefs/PrefsTestSupport.h"

namespace rollover {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Changes the first occurrence only, which the tests rely on to touch one world and leave the
// others as they were. When `from` does not occur, find gives npos and replace throws
// std::out_of_range, so a pattern that no longer fits WorldsText fails its test.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

// A worlds file of `worldCount` worlds; every cube is "../Cubes/one.cube" but the first of
// each world when `cube` is given. World w is on line w + 2.
std::string WorldsText(int worldCount, const std::string& cube = "") {
    const std::string plain = "{\"cube\": \"../Cubes/one.cube\"}";
    std::string text = "{\"worlds\": [\n";
    for (int w = 0; w < worldCount; ++w) {
        text += std::string(w ? "," : "") + "{\"colorTop\": \"#8fd3ff\", \"colorBottom\": " +
                "\"#fff1d680\", \"soundtrack\": \"world-" + std::to_string(w + 1) +
                "\", \"cubes\": [" + (cube.empty() ? plain : cube);
        // Counts from 1 because the first cube is already written, which makes the five cubes a
        // world must have.
        for (int c = 1; c < 5; ++c) {
            text += ", " + plain;
        }
        text += "]}\n";
    }
    return text + "]}\n";
}

// A content root with a cube file, a dialogue document and a bad one of each; the worlds file
// is read as if it were "Worlds/Worlds.json".
class WorldsFileTest : public ::testing::Test {
protected:
    WorldsFileTest() {
        Write("Cubes/one.cube", Fixture("one-field.cube"));
        Write("Cubes/bad.cube", Fixture("Bad/several-errors.cube"));
        Write("Dialogues/one.xml", testing::DialogueText(true, true));
        Write("Dialogues/bad.xml", "<dialogue xmlns=\"DialogueSchema.xsd\"><intro>");
    }

    static std::string Fixture(const std::string& name) {
        std::ifstream in(std::string(ROLLOVER_FIXTURES_DIR) + "/Cubes/" + name);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Makes the parent folders itself, so callers may write in any order. Binary mode keeps line
    // ends as given, and the temporary stream is closed at the end of its statement, so the file
    // is complete on return.
    void Write(const std::string& path, const std::string& text) const {
        const fs::path file = root.Path() / path;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // Nothing is written here and the folder "Worlds" is not made by the fixture. The path only
    // says where "../Cubes/one.cube" starts from and which file the problems name.
    fs::path File() const { return root.Path() / "Worlds" / "Worlds.json"; }

    // Without `sounds` a soundtrack may have any name that is not empty; with it the name must be
    // in the catalogue.
    std::vector<World> Parse(const std::string& text,
                             const engine::AudioClipCatalogue* sounds = nullptr) const {
        return WorldsFile::Parse(text, File(), {root.Path(), sounds});
    }

    // The problems reading `text` reports, as "line: message".
    std::vector<std::string> Problems(const std::string& text,
                                      const engine::AudioClipCatalogue* sounds = nullptr) const {
        std::vector<std::string> lines;
        try {
            Parse(text, sounds);
            // Stands in for a missing failure: the text matches no expected message, so a case
            // that reads after all fails and shows why.
            lines.push_back("read without a problem");
        } catch (const engine::DataError& error) {
            for (const engine::Diagnostic& problem : error.diagnostics()) {
                EXPECT_EQ(problem.file, File().string());
                lines.push_back(std::to_string(problem.line) + ": " + problem.message);
            }
        }
        return lines;
    }

    engine::testing::TemporaryDirectory root;
};

TEST_F(WorldsFileTest, ReadsTheWorldsInOrderWithPathsFromTheFilesFolder) {
    const std::vector<World> worlds = Parse(
        WorldsText(2,
                   "{\"cube\": \"../Cubes/one.cube\", \"dialogue\": \"../Dialogues/one.xml\", "
                   "\"video\": \"arrows\"}"));

    ASSERT_EQ(worlds.size(), 2u);
    EXPECT_EQ(worlds[1].soundtrack->name(), "world-2");
    // Six digits leave the colour opaque, so "#8fd3ff" gets alpha 1. With eight digits the last
    // two are the alpha: the 80 of "#fff1d680" is 128 / 255, about 0.5.
    EXPECT_EQ(worlds[0].colorTop, (engine::Rgba{0x8f / 255.0f, 0xd3 / 255.0f, 1.0f, 1.0f}));
    EXPECT_EQ(worlds[0].colorBottom,
              (engine::Rgba{1.0f, 0xf1 / 255.0f, 0xd6 / 255.0f, 0x80 / 255.0f}));
    ASSERT_EQ(worlds[0].cubes.size(), 5u);
    const CubeTemplate& first = worlds[0].cubes[0];
    // The path is kept relative to the content root with the ".." worked out: "Worlds" +
    // "../Cubes/one.cube" gives "Cubes/one.cube".
    EXPECT_EQ(first.cube.path, "Cubes/one.cube");
    // Asks whether both paths lead to the same file, so a different spelling of the temporary
    // folder does not matter.
    EXPECT_TRUE(fs::equivalent(first.cube.resolved, root.Path() / "Cubes/one.cube"));
    EXPECT_EQ(first.dialogue.path, "Dialogues/one.xml");
    EXPECT_EQ(first.video, "arrows");
    EXPECT_TRUE(worlds[0].cubes[1].dialogue.empty());
    EXPECT_TRUE(worlds[0].cubes[1].video.empty());
    // The second world now names the first one's soundtrack, and both must hold the very same
    // clip, not two of equal name.
    const std::vector<World> same = Parse(Replaced(WorldsText(2), "world-2", "world-1"));
    EXPECT_EQ(same[0].soundtrack, same[1].soundtrack) << "one clip per soundtrack name";
}

// One spoilt file and the problem it must give. The name becomes part of the test's name, so it
// has to be unique and made of letters, digits or underscores.
struct ProblemCase {
    const char* name;
    std::string text;
    std::string expected;  // "line: the start of the message"
};

class WorldsFileProblems : public WorldsFileTest,
                           public ::testing::WithParamInterface<ProblemCase> {};

TEST_P(WorldsFileProblems, NameTheLineThePathAndWhatWasExpected) {
    const std::vector<std::string> problems = Problems(GetParam().text);
    // One mistake must give one problem: a fault that set off further messages would fail here.
    // The assertion also guards the index below.
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_THAT(problems[0], HasSubstr(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorldsFileProblems,
    ::testing::Values(
        ProblemCase{"NotAnObject", "[]", "1: expected an object {\"worlds\": [...]}"},
        ProblemCase{"NoWorlds", "{\"worlds\": []}", "1: worlds: expected 1 to 9 worlds, got 0"},
        ProblemCase{"TenWorlds", WorldsText(10), "1: worlds: expected 1 to 9 worlds"},
        ProblemCase{"FourCubes",
                    Replaced(WorldsText(2), ", {\"cube\": \"../Cubes/one.cube\"}]", "]"),
                    "2: worlds[0].cubes: expected exactly 5 cubes"},
        ProblemCase{"ShortColour", Replaced(WorldsText(2), "#fff1d680", "#fff1d"),
                    "2: worlds[0].colorBottom: expected a colour \"#rrggbb\" or \"#rrggbbaa\""},
        ProblemCase{"MisspeltKey",
                    Replaced(WorldsText(2), "\"soundtrack\": \"world-1\", ",
                             "\"soundtrack\": \"world-1\", \"colorBotom\": 1, "),
                    "2: worlds[0]: unknown key \"colorBotom\" (did you mean \"colorBottom\"?)"},
        ProblemCase{"MissingCube", WorldsText(1, "{\"dialogue\": \"../Dialogues/one.xml\"}"),
                    "2: worlds[0].cubes[0]: missing \"cube\""},
        ProblemCase{"LeavesTheContentRoot", WorldsText(1, "{\"cube\": \"../../x.cube\"}"),
                    "2: worlds[0].cubes[0].cube: content path \"Worlds/../../x.cube\" leaves the "
                    "content root"},
        ProblemCase{"AbsolutePath", WorldsText(1, "{\"cube\": \"/etc/passwd\"}"), "is absolute"},
        ProblemCase{
            "NoSuchFile", WorldsText(1, "{\"cube\": \"../Cubes/two.cube\"}"),
            "2: worlds[0].cubes[0].cube: content file \"Worlds/../Cubes/two.cube\" not found"},
        ProblemCase{"EmptyVideo",
                    WorldsText(1, "{\"cube\": \"../Cubes/one.cube\", \"video\": \"\"}"),
                    "2: worlds[0].cubes[0].video: expected the name of a help video clip"},
        ProblemCase{"SecondWorld", Replaced(WorldsText(3), "\"world-2\"", "2"),
                    "3: worlds[1].soundtrack: expected the name of a sound clip"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldsFileTest, ListsEveryProblemAtOnce) {
    const std::string text =
        Replaced(Replaced(WorldsText(3), "\"world-1\"", "null"), "\"#8fd3ff\"", "\"blue\"");
    EXPECT_EQ(Problems(Replaced(text, "\"world-3\"", "\"\"")).size(), 3u);
}

TEST_F(WorldsFileTest, SoundtracksMustBeSoundsOfTheContentWhenTheyAreGiven) {
    engine::AudioClipCatalogue sounds;
    // Only the name counts for this check; no sound file is written at that path.
    sounds.Add("world-1", root.Path() / "Sounds/world-1.ogg");

    const std::vector<std::string> problems = Problems(WorldsText(2), &sounds);

    ASSERT_EQ(problems.size(), 1u);
    EXPECT_THAT(problems[0],
                HasSubstr("3: worlds[1].soundtrack: expected the name of a sound clip of the "
                          "content (one of \"world-1\"), got \"world-2\""));
    // The world must share the catalogue's own clip rather than make another of the same name.
    EXPECT_EQ(Parse(WorldsText(1), &sounds)[0].soundtrack, sounds.Find("world-1"));
}

TEST_F(WorldsFileTest, VideosMustNameHelpClipsOfTheContentWhenTheyAreGiven) {
    const HelpClips clips =
        HelpClips::FromFolder(fs::path(ROLLOVER_FIXTURES_DIR) / "Worlds" / HelpClips::kFolder);
    const std::string text =
        WorldsText(2, "{\"cube\": \"../Cubes/one.cube\", \"video\": \"rolling\"}");
    // The fixture's Parse has no parameter for help clips, so this one passes them, with no sound
    // catalogue to keep soundtracks out of the check.
    const auto parse = [&](const std::string& worlds) {
        return WorldsFile::Parse(worlds, File(), {root.Path(), nullptr, &clips});
    };
    EXPECT_EQ(parse(text)[1].cubes[0].video, "rolling");
    try {
        parse(Replaced(text, "rolling", "rollin"));
        ADD_FAILURE() << "an unknown clip was accepted";
    } catch (const engine::DataError& error) {
        ASSERT_EQ(error.diagnostics().size(), 1u);
        EXPECT_EQ(error.diagnostics()[0].line, 2);
        EXPECT_THAT(error.diagnostics()[0].message,
                    HasSubstr("worlds[0].cubes[0].video: expected the name of a help clip in "
                              "Clips (one of \"edges\", \"rolling\"), got \"rollin\""));
    }
}

TEST_F(WorldsFileTest, AWorldsFileOutsideTheContentRootIsRefused) {
    engine::testing::TemporaryDirectory elsewhere;
    try {
        // The text is valid and its folder is a second temporary one, so the place of the file is
        // the only thing left to refuse.
        WorldsFile::Parse(WorldsText(1), elsewhere.Path() / "Worlds.json", {root.Path(), nullptr});
        FAIL() << "read";
    } catch (const engine::DataError& error) {
        ASSERT_EQ(error.diagnostics().size(), 1u);
        EXPECT_THAT(error.diagnostics()[0].message, HasSubstr("outside the content root"));
    }
}

// What is not a file of some kilobytes is refused for what it is, before any JSON is read.
TEST_F(WorldsFileTest, ADirectoryOrAnEndlessDeviceIsRefusedSayingWhy) {
    const struct {
        fs::path file;
        const char* problem;
    } cases[] = {{root.Path() / "Cubes", "it is a directory"},
                 {"/dev/zero", "it is a device, not a regular file"}};
    for (const auto& c : cases) {
        try {
            // With "/" as the content root both paths lie inside it, so neither can be refused for
            // being outside. A reader that tried to take in all of /dev/zero would not come to an
            // end, so the kind of file has to be looked at first.
            WorldsFile::Read(c.file, {"/", nullptr});
            FAIL() << c.file;
        } catch (const engine::DataError& error) {
            ASSERT_EQ(error.diagnostics().size(), 1u);
            EXPECT_THAT(error.diagnostics()[0].message, HasSubstr(c.problem));
            EXPECT_THAT(error.diagnostics()[0].message, Not(HasSubstr("JSON")));
        }
    }
}

TEST_F(WorldsFileTest, TemplatesCarryTheCubesDialogueTextAndVideo) {
    std::vector<World> worlds = Parse(
        WorldsText(1,
                   "{\"cube\": \"../Cubes/one.cube\", \"dialogue\": \"../Dialogues/one.xml\", "
                   "\"video\": \"arrows\"}"));
    engine::Scene scene;
    CubeTemplateBuilder builder(scene);

    // The returned list holds the dialogues that could not be read; a cube file that fails is
    // thrown instead, as the next test shows.
    EXPECT_THAT(BuildCubeTemplates(worlds, builder), ::testing::IsEmpty());

    for (const CubeTemplate& cube : worlds[0].cubes) {
        ASSERT_NE(cube.templateObject.Get(), nullptr);
        EXPECT_FALSE(cube.templateObject->activeInHierarchy()) << "templates never wake";
    }
    const Cube* first = worlds[0].cubes[0].templateObject->GetComponent<Cube>();
    // The component holds the document's text itself, not the path the worlds file gave.
    EXPECT_EQ(first->dialogueAsset, testing::DialogueText(true, true));
    EXPECT_EQ(first->videoClip, "arrows");
    EXPECT_TRUE(worlds[0].cubes[1].templateObject->GetComponent<Cube>()->dialogueAsset.empty());
}

TEST_F(WorldsFileTest, TemplatesAreKeptOnlyWhenEveryCubeFileReads) {
    // The first world's bad cube is swapped for a good one with a broken dialogue, while the
    // second world keeps bad.cube. The failure thus comes from a later world than cubes that read
    // well.
    std::vector<World> worlds = Parse(Replaced(
        WorldsText(2, "{\"cube\": \"../Cubes/bad.cube\"}"), "{\"cube\": \"../Cubes/bad.cube\"}",
        "{\"cube\": \"../Cubes/one.cube\", \"dialogue\": \"../Dialogues/bad.xml\"}"));
    engine::Scene scene;
    CubeTemplateBuilder builder(scene);

    try {
        (void)BuildCubeTemplates(worlds, builder);
        FAIL() << "built";
    } catch (const engine::DataError& error) {
        std::vector<std::string> files;
        for (const engine::Diagnostic& problem : error.diagnostics()) {
            files.push_back(fs::path(problem.file).filename().string());
        }
        // Contains allows for bad.cube being listed several times, once for each of its errors.
        EXPECT_THAT(files, ::testing::Contains("bad.cube"));
        EXPECT_THAT(files, ::testing::Not(::testing::Contains("bad.xml")))
            << "a dialogue is no reason to refuse the worlds";
    }
    // Cubes of the first world have no template either, though their files read: it is all or
    // nothing.
    for (const World& world : worlds) {
        for (const CubeTemplate& cube : world.cubes) {
            EXPECT_EQ(cube.templateObject.Get(), nullptr);
        }
    }
}

TEST_F(WorldsFileTest, ADialogueThatDoesNotReadCostsOnlyItsOwnCubesDialogue) {
    // Only the first "bad.xml" is swapped for "one.xml", so world 0 has a good dialogue and world
    // 1 a broken one.
    std::vector<World> worlds = Parse(Replaced(
        WorldsText(2, "{\"cube\": \"../Cubes/one.cube\", \"dialogue\": \"../Dialogues/bad.xml\"}"),
        "{\"cube\": \"../Cubes/one.cube\", \"dialogue\": \"../Dialogues/bad.xml\"}",
        "{\"cube\": \"../Cubes/one.cube\", \"dialogue\": \"../Dialogues/one.xml\"}"));
    engine::Scene scene;
    CubeTemplateBuilder builder(scene);

    const std::vector<engine::Diagnostic> problems = BuildCubeTemplates(worlds, builder);

    ASSERT_EQ(problems.size(), 1u) << "told once";
    EXPECT_EQ(fs::path(problems[0].file).filename(), "bad.xml");
    EXPECT_EQ(problems[0].line, 1);
    // A column above 0 shows that the place inside the line is known too.
    EXPECT_GT(problems[0].column, 0);
    for (const World& world : worlds) {
        for (const CubeTemplate& cube : world.cubes) {
            EXPECT_NE(cube.templateObject.Get(), nullptr) << "every cube is built";
        }
    }
    // Looks the text up through the built template, so it may only be called after
    // BuildCubeTemplates has filled in the objects.
    const auto dialogueOf = [&worlds](std::size_t world) {
        return worlds[world].cubes[0].templateObject->GetComponent<Cube>()->dialogueAsset;
    };
    EXPECT_EQ(dialogueOf(0), testing::DialogueText(true, true));
    EXPECT_TRUE(dialogueOf(1).empty()) << "the broken document's cube has no dialogue";
}

}  // namespace
}  // namespace rollover
