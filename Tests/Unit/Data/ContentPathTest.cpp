/*
 * Checks that ResolveContentPath accepts files inside a content root and refuses the rest with a
 * fitting reason. Each test gets a fresh folder tree on the real disk, because symbolic links
 * decide several cases: a path can look as if it stays inside and still lead out.
 */
#include "Engine/Data/ContentPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace rollover::engine {
namespace {

namespace fs = std::filesystem;

// A content root with a file, a subfolder, and symbolic links pointing in and out:
//   base/root/a.txt, base/root/sub/b.txt, base/outside/secret.txt,
//   base/root/out -> ../outside, base/root/in -> sub, base/root/secret -> ../outside/secret.txt
class ContentPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        base = fs::temp_directory_path() /
               ("rollover-content-" + std::to_string(std::random_device{}()));
        root = base / "root";
        fs::create_directories(root / "sub");
        fs::create_directories(base / "outside");
        std::ofstream(root / "a.txt") << "a";
        std::ofstream(root / "sub" / "b.txt") << "b";
        std::ofstream(base / "outside" / "secret.txt") << "secret";
        // A relative link target is read from the folder holding the link, so this one leads from
        // root to its sibling outside.
        fs::create_directory_symlink("../outside", root / "out");
        fs::create_directory_symlink("sub", root / "in");
        fs::create_symlink("../outside/secret.txt", root / "secret");
    }
    // remove_all deletes links themselves and does not follow them.
    void TearDown() override { fs::remove_all(base); }

    fs::path base, root;
};

TEST_F(ContentPathTest, AcceptsFilesInsideTheRoot) {
    for (const char* path : {"a.txt", "sub/b.txt", "sub/../a.txt", "./sub/b.txt", "in/b.txt"}) {
        const ContentResolution r = ResolveContentPath(root, path);
        ASSERT_TRUE(r.path) << path << ": " << r.error;
        // Compares the files on disk, not their spelling: in/b.txt and sub/b.txt are the same file
        // through the link.
        EXPECT_TRUE(fs::equivalent(r.path->resolved, root / path)) << path;
    }
    EXPECT_EQ(ResolveContentPath(root, "sub/../a.txt").path->path, "a.txt");
}

TEST_F(ContentPathTest, RefusesPathsLeavingTheRoot) {
    struct Case {
        std::string path;
        const char* fragment;
    };
    // The outside secret.txt exists, so its refusals are about where it lies, not about a missing
    // file. The fourth path goes down one folder and up two, ending one above the root.
    const Case cases[] = {
        {(base / "outside" / "secret.txt").string(), "is absolute"},
        {"/etc/hostname", "is absolute"},
        {"../outside/secret.txt", "leaves the content root"},
        {"sub/../../outside/secret.txt", "leaves the content root"},
        {"out/secret.txt", "leaves the content root"},  // a directory link leading out
        {"secret", "leaves the content root"},          // a file link leading out
        {"..", "leaves the content root"},
        {".", "is the content root itself"},
        {"missing.txt", "not found in the content root"},
        {"sub", "not found in the content root"},  // a folder is not a content file
        {"", "got an empty string"},
    };
    for (const Case& c : cases) {
        const ContentResolution r = ResolveContentPath(root, c.path);
        EXPECT_FALSE(r.path) << c.path;
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << c.path << ": " << r.error;
    }
}

TEST_F(ContentPathTest, ARootThatIsALinkStillHoldsItsFiles) {
    fs::create_directory_symlink("root", base / "linked");
    // The root's own link has to be followed as well: the file really lies under base/root, which
    // does not begin with base/linked.
    const ContentResolution r = ResolveContentPath(base / "linked", "sub/b.txt");
    ASSERT_TRUE(r.path) << r.error;
    EXPECT_FALSE(ResolveContentPath(base / "linked", "../outside/secret.txt").path);
}

}  // namespace
}  // namespace rollover::engine
