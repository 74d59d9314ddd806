/*
 * Tests the preference store against real files in temporary directories. A typical test writes
 * through one store and opens another on the same path to stand for the next run, while a
 * LogCapture counts what is reported. Problems found on opening show up as warnings, and failed
 * saves as errors; in both cases the store goes on working from memory. The tests also fix what
 * happens to the files themselves: a damaged one is moved aside, one that cannot be read or is not
 * a regular file stays put, and a failed save leaves the old contents whole. The last test covers
 * how the path is chosen from the environment.
 */
#include "Engine/Prefs/FilePreferenceStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <string>

#include "Unit/Prefs/PrefsTestSupport.h"

namespace rollover::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::LogCapture;
using testing::ReadFile;
using testing::TemporaryDirectory;
using testing::WriteFile;

// The path is built from the directory, so the directory must be declared first. No file exists
// there until a test or a store writes one.
class FilePreferenceStoreTest : public ::testing::Test {
protected:
    TemporaryDirectory directory_;
    const std::filesystem::path path_ = directory_.Path() / "prefs.json";
};

TEST_F(FilePreferenceStoreTest, EveryWriteIsReadBackByTheNextRun) {
    // The quote, backslash and newline need escaping in JSON, and the last characters take two and
    // three bytes in UTF-8.
    const std::string awkwardText = "quote \" backslash \\ newline \n h\xC3\xA9 \xE2\x9C\x93";
    // Values that a careless conversion to text would lose: 0.1 has no exact binary form, the
    // smallest is subnormal, zero has a sign, and JSON has no number for infinity.
    const float floats[] = {0.1f,
                            -0.0f,
                            FLT_MAX,
                            -FLT_MAX,
                            FLT_MIN,
                            FLT_TRUE_MIN,
                            1.0f,
                            0.5f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    {
        FilePreferenceStore store(path_);
        store.SetInt("min", INT_MIN);
        store.SetInt("max", INT_MAX);
        store.SetString("text", awkwardText);
        store.SetString("empty", "");
        // Kept out of the array because NaN is not equal to itself, so the loop's comparison would
        // fail on a correct result.
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        for (std::size_t i = 0; i < std::size(floats); ++i) {
            store.SetFloat("float" + std::to_string(i), floats[i]);
        }
        store.SetString("deleted", "gone");
        // The key was saved a moment ago, so the deletion has to reach the file too, not just the
        // memory.
        store.DeleteKey("deleted");

        // Written already while the first store still lives: nothing waits for a flush.
        const FilePreferenceStore secondRun(path_);
        EXPECT_EQ(secondRun.GetInt("max"), INT_MAX);
    }
    // Capturing starts after the first store is gone, so the checks at the end cover this opening
    // and the reads.
    LogCapture log;
    const FilePreferenceStore store(path_);
    EXPECT_EQ(store.GetInt("min"), INT_MIN);
    EXPECT_EQ(store.GetInt("max"), INT_MAX);
    EXPECT_EQ(store.GetString("text"), awkwardText);
    EXPECT_EQ(store.GetString("empty"), "");
    // A missing value becomes 0 and fails the check, the same as a wrong one.
    EXPECT_TRUE(std::isnan(store.GetFloat("nan").value_or(0.0f)));
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        SCOPED_TRACE(floats[i]);
        const auto value = store.GetFloat("float" + std::to_string(i));
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, floats[i]);
        // Negative and positive zero compare equal, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(*value), std::signbit(floats[i]));
    }
    EXPECT_FALSE(store.HasKey("deleted"));
    EXPECT_TRUE(log.warnings.empty());
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(FilePreferenceStoreTest, KindsStayApartInTheFile) {
    {
        FilePreferenceStore store(path_);
        store.SetInt("whole", 1);
        // The same number as the int above. The two can be told apart later because the kind is
        // saved beside the value, not judged from how the number looks.
        store.SetFloat("real", 1.0f);
        store.SetString("text", "1");
    }
    const FilePreferenceStore store(path_);
    EXPECT_EQ(store.GetInt("whole"), 1);
    // Asking for another kind gives nothing, even where 1 could be converted without loss.
    EXPECT_EQ(store.GetFloat("whole"), std::nullopt);
    EXPECT_EQ(store.GetFloat("real"), 1.0f);
    EXPECT_EQ(store.GetInt("real"), std::nullopt);
    EXPECT_EQ(store.GetString("text"), "1");
    EXPECT_EQ(store.GetInt("text"), std::nullopt);
}

TEST_F(FilePreferenceStoreTest, AHandWrittenFileIsRead) {
    // The format: each key holds an object with a single member, whose name is the kind. A float
    // may be written as a whole number, and infinity is written as text.
    WriteFile(path_, R"({"LAST_CUBE": {"string": "3-2"}, "MUSIC_VOLUME": {"float": 1},
                         "DIALOGUES": {"int": 0}, "SFX_VOLUME": {"float": "-inf"}})");
    LogCapture log;
    const FilePreferenceStore store(path_);
    EXPECT_EQ(store.GetString("LAST_CUBE"), "3-2");
    EXPECT_EQ(store.GetFloat("MUSIC_VOLUME"), 1.0f);
    EXPECT_EQ(store.GetInt("DIALOGUES"), 0);
    EXPECT_EQ(store.GetFloat("SFX_VOLUME"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(log.warnings.empty());
}

TEST_F(FilePreferenceStoreTest, AFirstStartFindsNoFileAndCreatesTheDirectoryOnTheFirstWrite) {
    // Two levels of directories are missing here, and the first save must create both.
    const auto nested = directory_.Path() / "data" / "rollover" / "prefs.json";
    LogCapture log;
    FilePreferenceStore store(nested);
    EXPECT_FALSE(store.HasKey("LANGUAGE"));
    // Opening and reading leave the disk untouched; the directory appears with the first write.
    EXPECT_FALSE(std::filesystem::exists(nested.parent_path()));

    store.SetString("LANGUAGE", "fr");
    EXPECT_EQ(FilePreferenceStore(nested).GetString("LANGUAGE"), "fr");
    EXPECT_TRUE(log.warnings.empty());
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(FilePreferenceStoreTest, TextThatIsNotUtf8IsReportedAndTheRestStillSaved) {
    FilePreferenceStore store(path_);
    store.SetInt("DIALOGUES", 0);
    LogCapture log;
    // The byte 0xFF never occurs in UTF-8, so this text cannot go into JSON as it is.
    store.SetString("LANGUAGE", "d\xFF");
    EXPECT_EQ(log.errors.size(), 1u);
    // The running store still returns the original bytes. Just the copy in the file is altered, as
    // the next run shows.
    EXPECT_EQ(store.GetString("LANGUAGE"), "d\xFF");

    const FilePreferenceStore nextRun(path_);
    EXPECT_EQ(nextRun.GetInt("DIALOGUES"), 0);
    EXPECT_EQ(nextRun.GetString("LANGUAGE"), "d\xEF\xBF\xBD");  // the replacement character
    // The capture is still active, so this also covers the second opening: the file written with
    // the replacement is a valid one.
    EXPECT_TRUE(log.warnings.empty());
}

// Caps the size any file of this process may grow to, as a full disk would.
class FileSizeLimit {
public:
    // The limit and the signal handler belong to the whole process, so any other file written
    // during this object's life is limited as well. Keep its scope small.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        // Past the limit a write fails with EFBIG instead of raising this signal.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = previous_;
        // Lowering the soft limit alone leaves the hard limit in place, so the destructor can
        // raise it again without privileges.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // A copy would put the old limit and handler back a second time, possibly while another limit
    // is in force.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        // The limit is lifted before the signal gets its handler back, so no write can raise the
        // signal in between.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

TEST_F(FilePreferenceStoreTest, AWriteCutShortLeavesTheOldFileWhole) {
    FilePreferenceStore store(path_);
    store.SetString("LAST_CUBE", "2-1");
    // Taken from the disk, so that the later comparison is byte for byte.
    const std::string before = ReadFile(path_);

    LogCapture log;
    {
        // Room for a part of the new file only (the old one is smaller still, so the limit
        // does not depend on its exact size).
        const FileSizeLimit limit(before.size() + 8);
        // The 200 extra characters take the new contents far past the limit of 8 bytes more than
        // the old file, so the write must stop partway.
        store.SetString("LAST_CUBE", "2-2 " + std::string(200, 'x'));
    }
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_THAT(log.errors[0], HasSubstr(path_.string()));
    EXPECT_EQ(ReadFile(path_), before);
    EXPECT_THAT(directory_.Listing(), ElementsAre("prefs.json"));  // no temporary left over
    EXPECT_TRUE(store.SaveFailing());
    // The run goes on with what was written; the next successful write saves it.
    EXPECT_EQ(store.GetString("LAST_CUBE"), "2-2 " + std::string(200, 'x'));
    // This write concerns another key, yet it saves the text that failed before as well: a save
    // writes all preferences, not just the changed one.
    store.SetFloat("MUSIC_VOLUME", 0.5f);
    EXPECT_FALSE(store.SaveFailing());
    EXPECT_EQ(FilePreferenceStore(path_).GetString("LAST_CUBE"), "2-2 " + std::string(200, 'x'));
}

TEST_F(FilePreferenceStoreTest, AFailedRenameIsReportedAndCleanedUp) {
    FilePreferenceStore store(path_);
    // A directory with something in it cannot be replaced by a file.
    std::filesystem::create_directories(path_ / "occupied");
    LogCapture log;
    // The directory took the file's place after the store was opened, so the check made on opening
    // did not see it and the save gets as far as the rename.
    store.SetInt("whole", 3);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_THAT(log.errors[0], HasSubstr("rename"));
    // The one entry is the directory made above, not a saved file.
    EXPECT_THAT(directory_.Listing(), ElementsAre("prefs.json"));  // no temporary left over
    EXPECT_EQ(store.GetInt("whole"), 3);
}

// Whatever stands in the file's place that is not a file belongs to someone else: the store
// says why, keeps the run's preferences in memory and leaves it as it is.
TEST_F(FilePreferenceStoreTest, SomethingOtherThanAFileInItsPlaceIsLeftAlone) {
    // Each case builds its own obstacle at the path it is given, and the checks in the loop are
    // the same for all of them.
    struct Case {
        const char* description;
        std::function<void(const std::filesystem::path&)> make;
    };
    // The kinds fail in different ways if treated as files: an ordinary open of a FIFO for reading
    // waits for a writer, and a link to a device or to nowhere could be followed or replaced.
    const Case cases[] = {
        {"a directory with contents",
         [](const auto& path) {
             std::filesystem::create_directories(path);
             WriteFile(path / "inside", "kept");
         }},
        {"a FIFO", [](const auto& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"a device", [](const auto& path) { std::filesystem::create_symlink("/dev/null", path); }},
        {"a dangling link",
         [](const auto& path) { std::filesystem::create_symlink("nowhere", path); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        // A new directory for each case, so that the listing below shows what this case left and
        // nothing from the one before.
        TemporaryDirectory directory;
        const auto path = directory.Path() / "prefs.json";
        c.make(path);
        // symlink_status looks at the link itself and does not follow it, so for the device and
        // the dangling link this records that a link stands there.
        const auto typeBefore = std::filesystem::symlink_status(path).type();

        LogCapture log;
        FilePreferenceStore store(path);
        ASSERT_EQ(log.warnings.size(), 1u);
        EXPECT_THAT(log.warnings[0], HasSubstr("not a regular file"));
        EXPECT_THAT(log.warnings[0], HasSubstr("memory"));
        // Saving was given up on opening, so this write changes the memory and logs no error,
        // unlike a save that is tried and fails. SaveFailing still reports it.
        store.SetInt("whole", 3);
        EXPECT_EQ(store.GetInt("whole"), 3);
        EXPECT_TRUE(store.SaveFailing());
        EXPECT_TRUE(log.errors.empty());
        EXPECT_THAT(directory.Listing(), ElementsAre("prefs.json"));
        EXPECT_EQ(std::filesystem::symlink_status(path).type(), typeBefore);
    }
}

// A file this user may not read may hold the player's progress: it is neither set aside as
// damaged nor written over. Root reads any file, so the store is opened by a process that is
// not root.
TEST_F(FilePreferenceStoreTest, AFileThatCannotBeReadIsLeftInPlaceAndTheRunKeptInMemory) {
    const std::string saved = R"({"LAST_CUBE": {"string": "7-3"}})";
    WriteFile(path_, saved);
    // Mode 0 takes away reading even from the owner.
    ASSERT_EQ(::chmod(path_.c_str(), 0), 0);
    // Everyone may create and rename files in the directory, so the other user would be able to
    // replace the file. That it survives is then the store's doing and not the directory's.
    ASSERT_EQ(::chmod(directory_.Path().c_str(), 0777), 0);
    // The block runs in a child process, so giving up root there does not affect the other tests.
    // The group is changed before the user, because after setuid the process may no longer change
    // its group. The child ends with _Exit, which runs no destructors, so the temporary directory
    // is still there for the parent to examine.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                // A separate code for failing to give up root, so that it can be told from the
                // store misbehaving, which exits with 1. Either one fails the test.
                std::_Exit(2);
            }
            LogCapture log;
            FilePreferenceStore store(path_);
            store.SetString("LAST_CUBE", "1-2");
            const bool warned = log.warnings.size() == 1 &&
                                log.warnings[0].find("cannot be read") != std::string::npos &&
                                log.warnings[0].find("left as it is") != std::string::npos;
            const bool ok = warned && log.errors.empty() && store.SaveFailing() &&
                            store.GetString("LAST_CUBE") == "1-2";
            std::fprintf(stderr, "%s\n", ok ? "kept" : "not kept");
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "kept");
    EXPECT_THAT(directory_.Listing(), ElementsAre("prefs.json"));
    // The mode is restored so that a parent that is not root can read the file back.
    ASSERT_EQ(::chmod(path_.c_str(), 0600), 0);
    EXPECT_EQ(ReadFile(path_), saved);
}

TEST_F(FilePreferenceStoreTest, AnImpossibleDirectoryIsReportedNotThrown) {
    // A regular file stands where the path needs a directory, so creating the directory must fail,
    // even for root.
    WriteFile(directory_.Path() / "file", "not a directory");
    LogCapture log;
    FilePreferenceStore store(directory_.Path() / "file" / "prefs.json");
    // Opening alone does not count as a failed save; the flag is set by the first write.
    EXPECT_FALSE(store.SaveFailing()) << "nothing was written yet";
    EXPECT_NO_THROW(store.SetString("LANGUAGE", "en"));
    EXPECT_TRUE(store.SaveFailing());
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_THAT(log.errors[0], HasSubstr("directory"));
    EXPECT_EQ(store.GetString("LANGUAGE"), "en");
}

TEST_F(FilePreferenceStoreTest, ADamagedFileIsMovedAsideWithOneWarningAndDefaultsUsed) {
    // Beyond broken JSON, these are entries with no kind, an unknown kind, two kinds or a value
    // that does not match its kind. The numbers sit just outside their ranges: 2147483648 is
    // INT_MAX + 1, -2147483649 is INT_MIN - 1, and 1e39 is more than FLT_MAX, about 3.4e38.
    const char* const damaged[] = {
        "",
        "{\"LANGUAGE\": {\"string\": \"de\"}",  // cut off
        "[1, 2]",
        R"({"LANGUAGE": "de"})",
        R"({"LANGUAGE": {"text": "de"}})",
        R"({"LANGUAGE": {"string": "de", "int": 1}})",
        R"({"LANGUAGE": {"string": 5}})",
        R"({"DIALOGUES": {"int": 1.5}})",
        R"({"DIALOGUES": {"int": 2147483648}})",
        R"({"DIALOGUES": {"int": -2147483649}})",
        R"({"MUSIC_VOLUME": {"float": 1e39}})",
        // Numbers too large for a double stop the JSON reader itself.
        R"({"MUSIC_VOLUME": {"float": 1e999}})",
        R"({"DIALOGUES": {"int": -1e999}})",
        R"({"DIALOGUES": {"int": 1e400}, "LANGUAGE": {"string": "de"}})",
        R"({"MUSIC_VOLUME": {"float": "loud"}})",
        // One bad entry condemns the file: a half-read file would be saved back without it.
        R"({"LAST_CUBE": {"string": "4-1"}, "MUSIC_VOLUME": {"float": null}})",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        TemporaryDirectory directory;
        const auto path = directory.Path() / "prefs.json";
        WriteFile(path, text);

        LogCapture log;
        FilePreferenceStore store(path);
        ASSERT_EQ(log.warnings.size(), 1u);
        EXPECT_THAT(log.warnings[0], HasSubstr("prefs.json.damaged-1"));
        EXPECT_TRUE(log.errors.empty());
        // Matters for the last case, where this key's entry is valid and must still be dropped
        // along with the bad one.
        EXPECT_FALSE(store.HasKey("LAST_CUBE"));
        EXPECT_EQ(store.GetString("LANGUAGE", "en"), "en");
        EXPECT_THAT(directory.Listing(), ElementsAre("prefs.json.damaged-1"));
        // The file is moved and not rewritten, so whatever it held can still be recovered by hand.
        EXPECT_EQ(ReadFile(directory.Path() / "prefs.json.damaged-1"), text);

        // Writing starts a new, good file.
        store.SetString("LANGUAGE", "it");
        EXPECT_EQ(FilePreferenceStore(path).GetString("LANGUAGE"), "it");
        // Still the one warning from the first opening: neither the write nor the reopening of the
        // new file added another.
        EXPECT_EQ(log.warnings.size(), 1u);
    }
}

TEST_F(FilePreferenceStoreTest, AFileFarLargerThanPreferencesIsSetAsideUnread) {
    // 2 << 20 is 2,097,152 characters. The text is well formed and in the right format, so its
    // size is the sole reason to set it aside.
    WriteFile(path_, "{\"LANGUAGE\": {\"string\": \"" + std::string(2 << 20, 'x') + "\"}}");
    LogCapture log;
    const FilePreferenceStore store(path_);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_THAT(log.warnings[0], HasSubstr("larger than"));
    EXPECT_FALSE(store.HasKey("LANGUAGE"));
    EXPECT_THAT(directory_.Listing(), ElementsAre("prefs.json.damaged-1"));
}

// A writer killed between creating its temporary file and renaming it leaves the file behind;
// the next run clears such leftovers of its own file and nothing else.
TEST_F(FilePreferenceStoreTest, TemporaryFilesLeftByAKilledWriterAreRemovedOnOpening) {
    WriteFile(path_, R"({"LANGUAGE": {"string": "de"}})");
    // The store's temporary files have the file's name, \".tmp-\" and six characters. These two
    // match, one cut off in the middle and one still empty.
    WriteFile(directory_.Path() / "prefs.json.tmp-a1B2c3", "{\"LANGU");
    WriteFile(directory_.Path() / "prefs.json.tmp-Zz9_-x", "");
    // Each misses the pattern in one way: another file's name, seven characters, five characters,
    // or a different suffix.
    const char* const others[] = {"other.json.tmp-a1B2c3", "prefs.json.tmp-longer1",
                                  "prefs.json.tmp-short", "prefs.json.damaged-1"};
    for (const char* name : others) {
        WriteFile(directory_.Path() / name, "someone else's");
    }
    // The name has the right form with its six characters, but it is a directory, and just files
    // are removed.
    std::filesystem::create_directory(directory_.Path() / "prefs.json.tmp-dir123");

    LogCapture log;
    const FilePreferenceStore store(path_);
    EXPECT_EQ(store.GetString("LANGUAGE"), "de");
    EXPECT_THAT(
        directory_.Listing(),
        ElementsAre("other.json.tmp-a1B2c3", "prefs.json", "prefs.json.damaged-1",
                    "prefs.json.tmp-dir123", "prefs.json.tmp-longer1", "prefs.json.tmp-short"));
    EXPECT_TRUE(log.warnings.empty());
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(FilePreferenceStoreTest, AnEarlierDamagedFileIsNeverOverwritten) {
    // The first number is taken, so the newly damaged file has to move on to 2. Reusing 1 would
    // destroy the earlier contents.
    WriteFile(directory_.Path() / "prefs.json.damaged-1", "first damage");
    WriteFile(path_, "second damage");
    LogCapture log;
    const FilePreferenceStore store(path_);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_THAT(log.warnings[0], HasSubstr("prefs.json.damaged-2"));
    EXPECT_EQ(ReadFile(directory_.Path() / "prefs.json.damaged-1"), "first damage");
    EXPECT_EQ(ReadFile(directory_.Path() / "prefs.json.damaged-2"), "second damage");
}

// A variable that is not in the map counts as unset, which is different from one present with an
// empty value. The cases need both.
struct PathCase {
    const char* description;
    std::map<std::string, std::string> environment;
    std::filesystem::path expected;
};

TEST(FilePreferenceStorePathTest, TheEnvironmentChoosesTheFile) {
    // The first variable names the file itself and is used unchanged, even when relative. The
    // other two name directories, to which the rest of the path is added, and a relative data home
    // falls through to the home directory. With nothing set, the result is relative to the working
    // directory.
    const PathCase cases[] = {
        {"explicit file wins",
         {{"ROLLOVER_PREFS", "/tmp/mine.json"}, {"XDG_DATA_HOME", "/data"}, {"HOME", "/home/u"}},
         "/tmp/mine.json"},
        {"explicit file may be relative", {{"ROLLOVER_PREFS", "mine.json"}}, "mine.json"},
        {"data home",
         {{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/u"}},
         "/data/rollover/prefs.json"},
        {"home", {{"HOME", "/home/u"}}, "/home/u/.local/share/rollover/prefs.json"},
        {"empty values count as unset",
         {{"ROLLOVER_PREFS", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}},
         "/home/u/.local/share/rollover/prefs.json"},
        {"a relative data home is ignored",
         {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/u"}},
         "/home/u/.local/share/rollover/prefs.json"},
        {"nothing set", {}, "rollover/prefs.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        // Stands in for the system's getenv, null for an unset name included, so the process
        // environment is neither read nor changed. The returned pointers refer to strings in the
        // case table, which outlives the call.
        const auto getenv = [&](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(FilePreferenceStore::DefaultPath(getenv), c.expected);
    }
}

}  // namespace
}  // namespace rollover::engine
