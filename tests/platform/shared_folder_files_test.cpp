/*
 * Tests CreateNewFile, which makes a file with given text under a fresh name in a folder and
 * reports its path, or a failure through an error number, and ReadRegularFile, which reads a file
 * only when it is a regular one no larger than a limit. Each case checks the returned outcome as
 * well as what is left in the output arguments and on disk.
 */
#include "platform/shared_folder_files.h"

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "support/platform/captured_run.h"
#include "support/scratch_directory.h"

namespace fs = std::filesystem;

namespace {

// An empty program file suffix marks the POSIX build for these tests.
const bool kPosix = std::string(ProgramFileSuffix()).empty();

TEST(CreateNewFile, EachFileIsNewUnderANameOfItsOwn) {
    ScratchDirectory scratch("create_new_file");
    std::set<std::string> names;
    // An empty text, one line and 70000 bytes; each must be read back unchanged under a name of
    // its own.
    for (const std::string& text : {std::string(), std::string("one\n"), std::string(70000, 'x')}) {
        std::string path;
        uint32_t error = 0;
        ASSERT_TRUE(CreateNewFile(scratch.Path(), text, path, error)) << error;
        const std::string name = fs::path(path).filename().string();
        EXPECT_EQ(name.compare(0, 6, ".tavk-"), 0) << name;
        // A name is ".tavk-" followed by 12 more characters, 18 in all.
        EXPECT_EQ(name.size(), 18u) << name;
        EXPECT_EQ(fs::path(path).parent_path(), fs::path(scratch.Path()));
        EXPECT_EQ(ReadWholeFile(path), text);
        EXPECT_TRUE(names.insert(name).second) << "a name came twice: " << name;
    }
    if (kPosix) {
        std::string path;
        uint32_t error = 0;
        ASSERT_TRUE(CreateNewFile(scratch.Path(), "x", path, error));
        const fs::perms mode = fs::status(path).permissions();
        // Only the write bits for group and others are checked: the new file must not be writable
        // by anyone but its owner.
        EXPECT_EQ(mode & (fs::perms::group_write | fs::perms::others_write), fs::perms::none);
    }
}

TEST(CreateNewFile, AFolderThatCannotTakeOneLeavesNothing) {
    ScratchDirectory scratch("create_new_file_missing");
    std::string path = "unchanged";
    uint32_t error = 0;
    EXPECT_FALSE(CreateNewFile(scratch / "missing", "text", path, error));
    EXPECT_NE(error, 0u);
    // On failure the output path is left as it was and no partial file remains in the folder.
    EXPECT_EQ(path, "unchanged");
    EXPECT_TRUE(fs::is_empty(scratch.Path()));
}

TEST(ReadRegularFile, OnlyRegularFilesWithinTheLimit) {
    ScratchDirectory scratch("read_regular_file");
    const std::string ten = scratch.WriteFile("ten", "0123456789");
    fs::create_directory(scratch / "folder");
    const struct {
        std::string path;
        uint64_t limit;
        RegularFileRead result;
    } cases[] = {
        {ten, 10, RegularFileRead::kRead},
        {ten, 9, RegularFileRead::kTooLarge},
        {scratch / "missing", 10, RegularFileRead::kMissing},
        {scratch / "folder", 10, RegularFileRead::kNotRegular},
    };
    // The limit is inclusive: 10 bytes are read with a limit of 10 but are too large for 9. On
    // every other outcome the text is emptied, not left as "old".
    for (const auto& c : cases) {
        std::string text = "old";
        EXPECT_EQ(ReadRegularFile(c.path, true, c.limit, text), c.result) << c.path;
        EXPECT_EQ(text, c.result == RegularFileRead::kRead ? "0123456789" : "") << c.path;
    }
}

TEST(ReadRegularFile, LinksOnlyWhenFollowedAndPipesNeverWaitedOn) {
    if (!kPosix) GTEST_SKIP() << "links and named pipes are POSIX matters here";
    ScratchDirectory scratch("read_regular_link");
    const std::string file = scratch.WriteFile("file", "text");
    fs::create_symlink(file, scratch / "link");
    fs::create_symlink("/dev/zero", scratch / "zero");
    ASSERT_EQ(std::system(("mkfifo '" + (scratch / "pipe") + "'").c_str()), 0);
    const struct {
        std::string path;
        bool follow;
        RegularFileRead result;
    } cases[] = {
        {scratch / "link", true, RegularFileRead::kRead},
        {scratch / "link", false, RegularFileRead::kNotRegular},
        {scratch / "zero", true, RegularFileRead::kNotRegular},
        {scratch / "zero", false, RegularFileRead::kNotRegular},
        {scratch / "pipe", true, RegularFileRead::kNotRegular},
    };
    // A link is read only when followed; a link to /dev/zero is not regular either way, and the
    // pipe must be reported at once rather than waited on for a writer.
    for (const auto& c : cases) {
        std::string text;
        EXPECT_EQ(ReadRegularFile(c.path, c.follow, 1000, text), c.result)
            << c.path << (c.follow ? " followed" : "");
    }
}

}  // namespace
