/*
 * Checks that ReadTextFile returns a regular file's bytes unchanged, and for anything it refuses
 * gives no text but a problem that says why. Each test fills a temporary directory and reads
 * through ReadWithin, so a read stuck on a pipe becomes a failure after five seconds rather than a
 * hung run.
 */
#include "Engine/Data/TextFile.h"

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Unit/Data/PipeDeadline.h"
#include "Unit/Prefs/PrefsTestSupport.h"

namespace rollover::engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::TemporaryDirectory;
using testing::WriteFile;

TextFile ReadWithin(const fs::path& path, std::size_t maxBytes = kMaxTextFileBytes) {
    // The captures by reference stay valid because ReadBeforeDeadline waits for the read's result
    // before it returns, so path and maxBytes outlive the thread that uses them.
    return rollover::testing::ReadBeforeDeadline(path,
                                                 [&] { return ReadTextFile(path, maxBytes); });
}

class TextFileTest : public ::testing::Test {
protected:
    fs::path Path(const char* name) const { return directory.Path() / name; }

    TemporaryDirectory directory;
};

TEST_F(TextFileTest, ReadsRegularFilesWholeAndThroughLinks) {
    // The length 13 is given because a plain C string would end at the NUL, leaving only the 7
    // characters before it.
    WriteFile(Path("a.txt"), std::string("one\ntwo\0three", 13));
    WriteFile(Path("empty.txt"), "");
    fs::create_symlink(Path("a.txt"), Path("link.txt"));
    EXPECT_EQ(ReadWithin(Path("a.txt")).text, std::string("one\ntwo\0three", 13));
    EXPECT_EQ(ReadWithin(Path("link.txt")).text, std::string("one\ntwo\0three", 13));
    // An empty file still yields a text, unlike a refused file, whose text is absent.
    EXPECT_EQ(ReadWithin(Path("empty.txt")).text, "");
}

// Anything but a regular file is refused for what it is, at once: a named pipe would keep an
// open waiting for a writer, and a device may never end.
TEST_F(TextFileTest, RefusesAnythingButARegularFileSayingWhat) {
    ASSERT_EQ(::mkfifo(Path("pipe.clip").c_str(), 0600), 0);
    fs::create_directory(Path("folder.cube"));
    // The link is judged by its target, so it must be reported as a named pipe.
    fs::create_symlink(Path("pipe.clip"), Path("link-to-pipe"));
    const struct {
        fs::path path;
        const char* problem;
    } cases[] = {
        {Path("missing.cube"), "cannot read the file: no such file"},
        {Path("folder.cube"), "cannot read the file: it is a directory"},
        {Path("pipe.clip"), "cannot read the file: it is a named pipe"},
        {Path("link-to-pipe"), "cannot read the file: it is a named pipe"},
        {"/dev/null", "cannot read the file: it is a device"},
        {"/dev/zero", "cannot read the file: it is a device"},
    };
    for (const auto& c : cases) {
        const TextFile read = ReadWithin(c.path);
        EXPECT_FALSE(read.text) << c.path;
        EXPECT_THAT(read.problem, HasSubstr(c.problem)) << c.path;
    }
}

TEST_F(TextFileTest, AFileUpToTheCapIsReadAndOneByteMoreIsNot) {
    WriteFile(Path("at-cap"), std::string(10000, 'x'));
    WriteFile(Path("over-cap"), std::string(10001, 'x'));
    EXPECT_EQ(ReadWithin(Path("at-cap"), 10000).text, std::string(10000, 'x'));
    const TextFile over = ReadWithin(Path("over-cap"), 10000);
    EXPECT_FALSE(over.text);
    // The message names the cap that was passed in, not the file's own size of 10001.
    EXPECT_EQ(over.problem, "cannot read the file: larger than 10000 bytes");
}

}  // namespace
}  // namespace rollover::engine
