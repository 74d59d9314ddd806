/*
 * Checks help clips from the timeline up to the files on disk. Timeline tests build a small cube
 * from text, add rolls, drags and undos, and sample the frame at chosen times, where each accepted
 * move makes the timeline longer. Script tests feed faulty text to the parser and compare the
 * reported place and message. The last tests stage a clip that was read from disk and load whole
 * folders.
 */
#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "Engine/Data/DataError.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"
#include "Flow/HelpClip.h"
#include "Flow/HelpClipTimeline.h"
#include "Flow/HelpClips.h"
#include "Puzzle/Layout/CubeFileParser.h"
#include "Unit/Data/PipeDeadline.h"
#include "Unit/Prefs/PrefsTestSupport.h"

namespace rollover {
namespace {

namespace fs = std::filesystem;
using engine::Float3;
using ::testing::HasSubstr;

const fs::path kFixtureClips = fs::path(ROLLOVER_FIXTURES_DIR) / "Worlds" / "Clips";

// A cube of size 3 whose top face has these three rows and whose other faces are solid.
CubeLayout Layout(const std::string& top) {
    // The text is the size followed by the six faces; the top goes first, which FieldAt relies on.
    std::string text = "size 3\ntop\n" + top;
    for (const char* face : {"front", "bottom", "left", "right", "back"}) {
        text += std::string(face) + "\nO O O\nO O O\nO O O\n";
    }
    CubeParseResult parsed = ParseCubeFile(text, "test.cube");
    EXPECT_TRUE(parsed.Ok()) << (parsed.errors.empty() ? "" : parsed.errors[0].ToString());
    return *parsed.layout;
}

int FieldAt(const CubeLayout& layout, int row, int column) {
    // Rows and columns count from 0: on a cube of size 3, row 1 and column 2 give field 5.
    return row * layout.Size() + column;  // the top face comes first
}

void ExpectNear(const Float3& actual, const Float3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A roll turns the block about its leading lower edge onto the next field; the slippery tile
// carries it on, and the fragment goes only when the block arrives on it.
TEST(HelpClipTimeline, ARollTurnsTheBlockOverAndASlideCarriesItOn) {
    const CubeLayout layout = Layout("O O O\nOP ~ O*\nO O F\n");
    HelpClipTimeline timeline(layout);
    // Moves are appended, so the length before a move is the time at which it starts. Sampling
    // relative to it keeps the test independent of whatever the timeline opens with.
    const double start = timeline.length();
    // An empty result means the move was accepted; a refusal comes back as its message.
    ASSERT_EQ(timeline.Roll({1, 0, 0}), std::nullopt);
    const int fragment = FieldAt(layout, 1, 2);
    const Float3 from = layout.Field(FieldAt(layout, 1, 0)).position.ToFloat3();

    const ClipFrame half = timeline.At(start + 0.5 * HelpClipTimeline::kStepSeconds);
    // Half way over the edge the block's centre is straight above the edge, lifted by the
    // half diagonal of a unit cube.
    ExpectNear(half.player.position, from + Float3{0.5f, std::sqrt(0.5f) - 0.5f, 0.0f});
    EXPECT_FALSE(half.state.taken.Contains(fragment));

    // The one roll takes two steps: the turn onto the slippery tile fills the first and the slide
    // the second. At 1.5 steps the block is half way through the slide, so x is 1.5 fields on.
    const ClipFrame sliding = timeline.At(start + 1.5 * HelpClipTimeline::kStepSeconds);
    ExpectNear(sliding.player.position, from + Float3{1.5f, 0.0f, 0.0f});
    EXPECT_FALSE(sliding.state.taken.Contains(fragment));

    const ClipFrame after = timeline.At(timeline.length());
    ExpectNear(after.player.position, layout.Field(fragment).position.ToFloat3());
    EXPECT_TRUE(after.state.taken.Contains(fragment));
}

// Undo plays the roll back; a plain fragment comes back with it, an irreversible one never.
TEST(HelpClipTimeline, UndoPlaysTheRollBackAndKeepsIrreversibleFragmentsTaken) {
    const CubeLayout layout = Layout("O! O O\nOP O O\nO* O F\n");
    HelpClipTimeline timeline(layout);
    const int golden = FieldAt(layout, 0, 0);
    const int plain = FieldAt(layout, 2, 0);
    const Float3 start = layout.Field(layout.PlayerField()).position.ToFloat3();
    // Both passes share one timeline. The undo puts the block back on its first field, so the
    // second roll starts where the first did. A shift of -1 in z leads to row 2 and +1 to row 0.
    for (const auto& [shift, fragment, stays] : {std::tuple{engine::Int3{0, 0, -1}, plain, false},
                                                 std::tuple{engine::Int3{0, 0, 1}, golden, true}}) {
        ASSERT_EQ(timeline.Roll(shift), std::nullopt);
        EXPECT_TRUE(timeline.At(timeline.length()).state.taken.Contains(fragment));
        const double undoStart = timeline.length();
        ASSERT_EQ(timeline.Undo(), std::nullopt);
        const ClipFrame back = timeline.At(undoStart + 0.5 * HelpClipTimeline::kStepSeconds);
        EXPECT_GT(back.player.position.y, start.y) << "half way back the block stands on its edge";
        const ClipFrame end = timeline.At(timeline.length());
        ExpectNear(end.player.position, start);
        EXPECT_EQ(end.state.taken.Contains(fragment), stays);
    }
    // Both rolls have been undone by now, so the history is empty.
    EXPECT_EQ(timeline.Undo(), "there is no move to undo");
}

// A vanish tile goes as the block leaves it; a dragged tile moves field by field.
TEST(HelpClipTimeline, VanishTilesGoOnLeavingAndDraggedTilesFollowThePath) {
    const CubeLayout vanishing = Layout("O O O\nOP x O\nO O F\n");
    HelpClipTimeline rolls(vanishing);
    const int vanish = FieldAt(vanishing, 1, 1);
    ASSERT_EQ(rolls.Roll({1, 0, 0}), std::nullopt);
    EXPECT_FALSE(rolls.At(rolls.length()).state.vanished.Contains(vanish));
    const double leaving = rolls.length();
    ASSERT_EQ(rolls.Roll({1, 0, 0}), std::nullopt);
    // Just 0.01 s into the second roll the tile is already gone: it vanishes as the roll begins,
    // not when the block lands.
    EXPECT_TRUE(rolls.At(leaving + 0.01).state.vanished.Contains(vanish));
    // The field behind the block is the vanished tile, so rolling back onto it is refused.
    EXPECT_EQ(rolls.Roll({-1, 0, 0}), "the arrows offer no roll that way here");

    const CubeLayout holed = Layout("O O O\nOP . O\nO Om F\n");
    HelpClipTimeline drags(holed);
    const int hole = FieldAt(holed, 1, 1);
    const int movable = FieldAt(holed, 2, 1);
    // The hole blocks the roll at first. The same roll is accepted further down, once the tile has
    // been dragged there.
    EXPECT_EQ(drags.Roll({1, 0, 0}), "the arrows offer no roll that way here");
    const double start = drags.length();
    // A path begins with the field the tile lies on and then lists each field it moves to, here a
    // single step.
    const int path[] = {movable, hole};
    ASSERT_EQ(drags.Drag(path), std::nullopt);
    const ClipFrame half = drags.At(start + 0.5 * HelpClipTimeline::kDragStepSeconds);
    // This is an index among the movable tiles, not a field; the same index is used on
    // movableTiles below.
    EXPECT_EQ(half.draggedTile, 0);
    ExpectNear(
        half.draggedTilePosition,
        (holed.Field(hole).position.ToFloat3() + holed.Field(movable).position.ToFloat3()) * 0.5f);
    EXPECT_EQ(drags.At(drags.length()).state.movableTiles[0], hole);
    EXPECT_EQ(drags.Roll({1, 0, 0}), std::nullopt) << "the dragged tile bridges the hole";
    // The last roll left the block on the dragged tile at row 1, column 1, so that tile may not
    // move. If the drag were accepted, value_or would give an empty text and the match would fail.
    const int intoTheBlock[] = {FieldAt(holed, 1, 1), FieldAt(holed, 1, 0)};
    EXPECT_THAT(drags.Drag(intoTheBlock).value_or(""), HasSubstr("player stands on it"));
}

struct ScriptCase {
    const char* name;
    std::string script;
    std::string problem;  // "LINE:COLUMN: message" after the file name
};

class HelpClipScripts : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(HelpClipScripts, NameTheLineTheColumnAndWhatWasExpected) {
    // The script is passed in as text. The path gives the folder in which its cube is looked up
    // and the file name that begins each message.
    const fs::path file = kFixtureClips / "test.clip";
    try {
        HelpClip::Parse(GetParam().script, file);
        // Reached only if the parser threw nothing, which would otherwise let the case pass
        // unnoticed.
        ADD_FAILURE() << "read without a problem";
    } catch (const engine::DataError& error) {
        EXPECT_THAT(error.what(), HasSubstr(file.string() + ":" + GetParam().problem));
    }
}

// Lines and columns count from 1, and blank lines and indentation count too, so "jump" after an
// empty line and two spaces is at 3:3. A bad word is reported at its own column: in "drag top 1 1
// up" the direction starts at 14. A move the game refuses is reported at its command, column 1. A
// clip without moves has only a line.
INSTANTIATE_TEST_SUITE_P(
    Problems, HelpClipScripts,
    ::testing::Values(
        ScriptCase{"NoCubeFirst", "roll right\n", "1:1: expected \"cube FILE\" first"},
        ScriptCase{"CubeOutsideTheFolder", "cube ../Cubes/one-field.cube\nroll right\n",
                   "1:6: expected the name of a .cube file in the clip's folder"},
        ScriptCase{"CubeMissing", "cube nothing.cube\nroll right\n",
                   "1:6: the clip's cube does not read"},
        ScriptCase{"UnknownCommand", "cube plain.cube\n\n  jump\n",
                   "3:3: expected roll, drag, undo, wait or view, got \"jump\""},
        ScriptCase{"UnknownDirection", "cube plain.cube\nroll sideways # no\n",
                   "2:6: expected right, left, up or down, got \"sideways\""},
        ScriptCase{"RefusedMove", "cube plain.cube\nundo\n",
                   "2:1: the game refuses this move: there is no move to undo"},
        ScriptCase{"MoveAfterTheWin",
                   "cube plain.cube\nroll right\nroll right\nroll down\nroll left\n",
                   "5:1: the game refuses this move: the cube is won"},
        ScriptCase{"NotDraggable", "cube plain.cube\ndrag top 1 1 right\n",
                   "2:1: the game refuses this move: there is no movable tile"},
        ScriptCase{"DragOffTheFace", "cube plain.cube\ndrag top 1 1 up\n",
                   "2:14: that step leaves the face"},
        ScriptCase{"RowOutOfRange", "cube plain.cube\ndrag top 4 1 up\n",
                   "2:10: expected a row or column from 1 to 3"},
        ScriptCase{"WaitOfNoTime", "cube plain.cube\nroll right\nwait 0\n",
                   "3:6: expected seconds above 0"},
        ScriptCase{"PitchTooSteep", "cube plain.cube\nview 0 90\nroll right\n",
                   "2:8: expected a pitch in degrees from -89 to 89"},
        ScriptCase{"NoMove", "cube plain.cube\nview 0 50\n", "2: a clip shows at least one move"}),
    [](const auto& info) { return std::string(info.param.name); });

// A clip's stage holds the cube's pieces and a camera; posing it moves only the stage.
TEST(HelpClip, StagesItsCubeAndPosesItFromTheTime) {
    const std::shared_ptr<const HelpClip> clip = HelpClip::Read(kFixtureClips / "rolling.clip");
    EXPECT_EQ(clip->name(), "rolling");
    engine::Scene stage("Stage", engine::Scene::Offstage{});
    const auto playback = clip->Stage(stage);
    ASSERT_EQ(engine::Camera::Enabled(stage).size(), 1u);
    engine::GameObject* player = stage.Find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetComponent<engine::MeshRenderer>()->mesh(), "player");

    // The time is absolute, so the stage can be posed at the start and then at the end without
    // playing what lies between.
    playback->Show(0.0);
    const Float3 start = player->transform().position();
    playback->Show(clip->length());
    const Float3 end = player->transform().position();
    // Only the difference is checked, one field along x, so the test does not depend on where the
    // cube places its player.
    ExpectNear(end - start, {1.0f, 0.0f, 0.0f});
}

TEST(HelpClip, TheContentsClipsAllRead) {
    const HelpClips clips =
        HelpClips::FromFolder(fs::path(ROLLOVER_SOURCE_DIR) / "Content" / HelpClips::kFolder);
    // The list is exact and sorted, with the names lacking their extension. Adding or removing a
    // clip in the content folder means changing it here; a clip that does not read throws and
    // fails the test.
    EXPECT_EQ(clips.Names(),
              (std::vector<std::string>{"arrows", "drag", "irreversible", "slippery", "vanish"}));
    EXPECT_TRUE(HelpClips::FromFolder(kFixtureClips / "none").Names().empty());
}

// The loader opens every clip of the folder: a named pipe among them is refused, not waited on.
TEST(HelpClip, ANamedPipeAmongTheClipsIsRefusedNotWaitedOn) {
    const engine::testing::TemporaryDirectory folder;
    fs::copy(kFixtureClips / "rolling.clip", folder.Path());
    // A clip looks for its cube in its own folder. Without these copies rolling.clip would be
    // refused as well, and the error could not be pinned on the pipe.
    for (const auto& cube : fs::directory_iterator(kFixtureClips)) {
        if (cube.path().extension() == ".cube") {
            fs::copy(cube.path(), folder.Path());
        }
    }
    const fs::path pipe = folder.Path() / "pipe.clip";
    // Opening a pipe for reading normally blocks until a writer comes, and none does here; hence
    // the deadline around the load.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string problem = testing::ReadBeforeDeadline(pipe, [&] {
        try {
            HelpClips::FromFolder(folder.Path());
            // A load that succeeds gives this text, which does not match the message expected
            // below.
            return std::string("read");
        } catch (const engine::DataError& error) {
            return std::string(error.what());
        }
    });
    EXPECT_THAT(problem, HasSubstr("pipe.clip: cannot read the file: it is a named pipe"));
    EXPECT_THAT(problem, ::testing::Not(HasSubstr("rolling.clip")));
}

}  // namespace
}  // namespace rollover
