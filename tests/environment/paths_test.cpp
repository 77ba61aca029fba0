/*
 * Tests the path helpers, which split a path into positions, take its directory and file-name
 * parts, join parts, add a trailing separator, check for a directory and compare text with
 * optional case folding. Expectations are built from kSep, the separator of this build, so that
 * they hold on either platform. kOther is the separator that splitting and part-taking accept, but
 * that joining and trailing-separator checks do not count as already present. DirectoryExists gets
 * real files and folders from a scratch directory.
 */
#include "environment/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/scratch_directory.h"

namespace fs = std::filesystem;

namespace {

// The separator this build inserts, and the one it only accepts when splitting.
const std::string kSep = kPathSeparatorText;
// Whichever of '/' and '\' is not kPathSeparator.
const std::string kOther = kPathSeparator == '/' ? "\\" : "/";

struct SplitCase {
    const char* path;
    // lastSeparator is the index of the last separator, or 0 when there is none. nameStart is the
    // index just after that separator, extension is the index of the last dot after nameStart or
    // -1, and length is the path length. For "\file.c", lastSeparator is 0 and nameStart is 1,
    // while for "name" both are 0. So only nameStart tells a separator at index 0 apart from no
    // separator at all.
    int32_t lastSeparator, nameStart, extension, length;
};

TEST(SplitPathTest, FindsSeparatorNameAndExtension) {
    const SplitCase cases[] = {
        {"C:\\dir\\name.tar.gz", 6, 7, 15, 18},  // the last dot starts the extension
        {"name", 0, 0, -1, 4},
        {"a.b/c", 3, 4, -1, 5},                  // a dot before the separator is no extension
        {"", 0, 0, -1, 0},
        {"name.c", 0, 0, 4, 6},
        {"\\file.c", 0, 1, 5, 7},
        {"dir/sub\\", 7, 8, -1, 8},              // both separators count, the last one wins
        {"a\\b/c.d", 3, 4, 5, 7},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.path);
        // Started at 99 so that an output SplitPath leaves unset fails the comparison.
        int32_t lastSeparator = 99, nameStart = 99, extension = 99, length = 99;
        SplitPath(c.path, lastSeparator, nameStart, extension, length);
        EXPECT_EQ(lastSeparator, c.lastSeparator);
        EXPECT_EQ(nameStart, c.nameStart);
        EXPECT_EQ(extension, c.extension);
        EXPECT_EQ(length, c.length);
    }
}

struct PartCase {
    const char* path;
    const char* directory;
    const char* fileName;
};

// DirectoryPart keeps the text before the last separator and FileNamePart the text after it. A
// trailing separator therefore gives an empty file name, and a path without a separator gives an
// empty directory.
TEST(PathPartsTest, DirectoryAndFileNameParts) {
    const PartCase cases[] = {
        {"C:\\dir\\file.c", "C:\\dir", "file.c"},
        {"file.c", "", "file.c"},
        {"\\file.c", "", "file.c"},   // a separator in front is not part of the directory
        {"dir/sub/", "dir/sub", ""},
        {"C:\\dir\\", "C:\\dir", ""},
        {"a/b\\c.d", "a/b", "c.d"},
        {"", "", ""},
    };
    for (const PartCase& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(DirectoryPart(c.path), c.directory);
        EXPECT_EQ(FileNamePart(c.path), c.fileName);
    }
}

TEST(JoinPathTest, AddsSeparatorAndDotOnlyWhereMissing) {
    struct JoinCase {
        const char* directory;
        std::string name, extension, expected;
    };
    const std::string withSep = "dir" + kSep;
    const std::string withOther = "dir" + kOther;
    // A null or empty directory gives the name alone. An extension that already starts with a dot
    // gets no second one.
    const std::vector<JoinCase> cases = {
        {"C:\\dir", "name", "c", "C:\\dir" + kSep + "name.c"},
        {withSep.c_str(), "name", ".c", "dir" + kSep + "name.c"},
        {nullptr, "name", "", "name"},
        {"", "name", "", "name"},
        {"dir", "name", "tar.gz", "dir" + kSep + "name.tar.gz"},
        // Only this build's separator counts as already there.
        {withOther.c_str(), "name", "", "dir" + kOther + kSep + "name"},
    };
    for (const JoinCase& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(JoinPath(c.directory, c.name, c.extension), c.expected);
    }
}

// An empty directory becomes just the separator.
TEST(WithTrailingBackslashTest, AppendsSeparatorOnce) {
    EXPECT_EQ(WithTrailingBackslash(""), kSep);
    EXPECT_EQ(WithTrailingBackslash("dir"), "dir" + kSep);
    EXPECT_EQ(WithTrailingBackslash("dir" + kSep), "dir" + kSep);
    EXPECT_EQ(WithTrailingBackslash("dir" + kOther), "dir" + kOther + kSep);
}

TEST(WithTrailingBackslashTest, LongPathIsNotCut) {
    const std::string longPath(400, 'd');
    EXPECT_EQ(WithTrailingBackslash(longPath), longPath + kSep);
}

// The environment setup tidies a directory setting with these two together: exactly one
// trailing separator goes, everything else stays.
TEST(WithTrailingBackslashTest, TidyingDropsOneTrailingSeparator) {
    // WithTrailingBackslash adds a separator only when one is missing, and DirectoryPart then
    // drops the last one. So dir+sep+sep keeps one separator, and "" becomes kSep and then ""
    // again, because a leading separator is not part of the directory.
    const std::string dir = "C:" + kSep + "dir";
    const struct {
        std::string value, expected;
    } cases[] = {
        {dir + kSep, dir},
        {dir, dir},
        {dir + kSep + kSep, dir + kSep},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(DirectoryPart(WithTrailingBackslash(c.value)), c.expected);
    }
}

class DirectoryExistsTest : public testing::Test {
protected:
    // A fresh scratch directory for each test of this fixture.
    ScratchDirectory scratch_{"paths_directory_exists"};
};

TEST_F(DirectoryExistsTest, TrueOnlyForDirectories) {
    const std::string file = scratch_.WriteFile("file.txt", "x");
    fs::create_directories(scratch_ / "sub dir");
    const fs::path before = fs::current_path();

    EXPECT_TRUE(DirectoryExists(scratch_.Path()));
    EXPECT_TRUE(DirectoryExists(scratch_ / "sub dir"));
    // A trailing separator on a directory still counts as that directory.
    EXPECT_TRUE(DirectoryExists(scratch_.Path() + kSep));
    EXPECT_FALSE(DirectoryExists(file));
    EXPECT_FALSE(DirectoryExists(scratch_ / "missing"));
    EXPECT_FALSE(DirectoryExists(scratch_ / "missing" + kSep + "deeper"));
    EXPECT_FALSE(DirectoryExists(""));
    EXPECT_EQ(fs::current_path(), before);  // the test leaves the current directory alone
}

TEST_F(DirectoryExistsTest, FalseForDirectoryThatCannotBeEntered) {
    const std::string locked = scratch_ / "locked";
    scratch_.WriteFile("locked/inner.txt", "x");
    // Leaves the owner without search permission, so the directory can be listed but not entered.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_write);
    // A privileged user, and a platform without search permission, still get in.
    const bool canEnter = std::ifstream(scratch_ / "locked/inner.txt").is_open();
    if (!canEnter) {
        EXPECT_FALSE(DirectoryExists(locked));
    }
    // Permissions are restored before the skip, because GTEST_SKIP ends the test at once and would
    // otherwise leave the directory locked.
    fs::permissions(locked, fs::perms::owner_all);
    if (canEnter) GTEST_SKIP() << "the directory can still be entered here";
}

TEST(TextEqualsTest, CaseAndLengthVariants) {
    const struct {
        const char *a, *b;
        // A length of 0 compares the whole of both texts. Otherwise only the first length
        // positions count, and a text that ends within them must end at the same place as the
        // other.
        uint32_t length;
        bool caseSensitive, expected;
    } cases[] = {
        {"ZODED", "ZODED", 0, true, true},
        {"ZODED", "zoded", 0, true, false},
        {"ZODED", "zoded", 0, false, true},
        {"ZAR", "ZARX", 0, true, false},
        {"ZAR", "ZARX", 0, false, false},   // a text that ends earlier differs
        {"ZARX", "ZAR", 0, false, false},
        {"ZARX", "ZARY", 3, true, true},    // only the first n positions count
        {"zarx", "ZARY", 3, false, true},
        {"ZARX", "ZARY", 4, false, false},
        {"ZA", "ZA", 5, true, true},        // both end within the n positions
        {"za", "ZA", 5, false, true},
        {"ZA", "ZAR", 5, true, false},
        {"ZA", "ZAR", 5, false, false},
        {"", "", 0, false, true},
        {"", "A", 0, false, false},
        {"[", "{", 0, false, false},        // only a to z fold
        {"@", "`", 0, false, false},
        {"\xE9", "\xC9", 0, false, false},  // 8-bit letters keep their case
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b + " / " + std::to_string(c.length) +
                     (c.caseSensitive ? " case" : " nocase"));
        EXPECT_EQ(TextEquals(c.a, c.b, c.length, c.caseSensitive), c.expected);
        // The case-insensitive rows also hold for TextEqualsIgnoreCase with the same length.
        if (!c.caseSensitive) {
            EXPECT_EQ(TextEqualsIgnoreCase(c.a, c.b, c.length), c.expected);
        }
    }
}

// Compares whole texts with the default length, so neither name matches a prefix of the other.
TEST(TextEqualsTest, ProductNames) {
    EXPECT_TRUE(TextEqualsIgnoreCase("ZODED", "zoded"));
    EXPECT_FALSE(TextEqualsIgnoreCase("ZAR", "ZODED"));
    EXPECT_FALSE(TextEqualsIgnoreCase("ZODED", "ZAR"));
}

}  // namespace
