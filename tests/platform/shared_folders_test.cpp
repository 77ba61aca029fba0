/*
 * Tests three folder helpers. FolderWritableByOthers tells from the mode bits whether group or
 * others may write a folder. MakePrivateFolder makes a folder that only its owner may use, or
 * reports what already stands at the name. SameFolder tells whether two paths reach one folder.
 * Mode checks run on POSIX only; on Windows FolderWritableByOthers is expected to answer false for
 * every folder.
 */
#include "platform/shared_folders.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/path_separator.h"
#include "support/scratch_directory.h"

namespace fs = std::filesystem;

namespace {

// 0700: read, write and search for the owner alone.
constexpr fs::perms kOwnerOnly = fs::perms::owner_all;

TEST(SharedFolders, AFolderIsSharedWhenItsGroupOrOthersMayWriteIt) {
    ScratchDirectory scratch("shared_folders_modes");
    const struct {
        const char* name;
        fs::perms mode;
        bool shared;  ///< on POSIX; no folder is on Windows
    } cases[] = {
        {"owner_only", kOwnerOnly, false},
        {"read_by_all", kOwnerOnly | fs::perms::group_read | fs::perms::others_read |
                            fs::perms::group_exec | fs::perms::others_exec, false},
        {"group_write", kOwnerOnly | fs::perms::group_write, true},
        {"others_write", kOwnerOnly | fs::perms::others_write, true},
        {"sticky_for_all", fs::perms::all | fs::perms::sticky_bit, true},
    };
    const bool posix = kPathSeparator == '/';
    // Read and search rights for all are not enough; only a group or others write bit makes a
    // folder shared, even with the sticky bit set.
    for (const auto& c : cases) {
        const std::string folder = scratch / c.name;
        fs::create_directory(folder);
        fs::permissions(folder, c.mode);
        EXPECT_EQ(FolderWritableByOthers(folder), posix && c.shared) << c.name;
    }
    // A missing path and a regular file are never counted as shared folders.
    EXPECT_FALSE(FolderWritableByOthers(scratch / "missing"));
    EXPECT_FALSE(FolderWritableByOthers(scratch.WriteFile("file", "")));
}

// What stands at the name decides; nothing that stood there is changed.
TEST(SharedFolders, APrivateFolderIsMadeOrWhatStandsThereIsNamed) {
    if (kPathSeparator != '/') GTEST_SKIP() << "private folders are made on POSIX only";
    ScratchDirectory scratch("shared_folders_private");
    fs::create_directory(scratch / "own");
    fs::permissions(scratch / "own", kOwnerOnly);
    fs::create_directory(scratch / "open");
    // 0750: the group may read and search but not write, and this still counts as open to others
    // here.
    fs::permissions(scratch / "open", kOwnerOnly | fs::perms::group_read | fs::perms::group_exec);
    scratch.WriteFile("file", "kept");
    std::error_code error;
    fs::create_symlink(scratch / "own", scratch / "link", error);
    if (error) GTEST_SKIP() << "symbolic links cannot be made here";
    const struct {
        const char* name;
        PrivateFolderState state;
        fs::perms modeAfter;  ///< what stands there afterwards (the link itself for "link")
    } cases[] = {
        {"missing", PrivateFolderState::kReady, kOwnerOnly},
        {"own", PrivateFolderState::kReady, kOwnerOnly},
        {"open", PrivateFolderState::kOpenToOthers,
         kOwnerOnly | fs::perms::group_read | fs::perms::group_exec},
        {"file", PrivateFolderState::kNotFolder, fs::perms::unknown},
        {"link", PrivateFolderState::kLink, fs::perms::unknown},
        {"no_such_folder/below", PrivateFolderState::kCannotMake, fs::perms::unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each name is tried once, in order; "missing" is made as 0700, "own" is kept, and the
        // others are reported without being changed.
        const PrivateFolder made = MakePrivateFolder(scratch / c.name);
        EXPECT_EQ(made.state, c.state);
        // fs::perms::unknown marks a case whose mode is not checked; symlink_status keeps the link
        // itself from being followed.
        if (c.modeAfter != fs::perms::unknown) {
            EXPECT_EQ(fs::symlink_status(scratch / c.name).permissions() & fs::perms::mask,
                      c.modeAfter);
        }
    }
    // Asking again about "open" gives the same answer, with its mode reported as the number 0750.
    EXPECT_EQ(MakePrivateFolder(scratch / "open").mode, 0750u);
    EXPECT_NE(MakePrivateFolder(scratch / "no_such_folder/below").reason, "");
    EXPECT_TRUE(fs::is_symlink(scratch / "link"));
    EXPECT_EQ(ReadWholeFile(scratch / "file"), "kept");
}

TEST(SharedFolders, SameFolderLooksThroughNamesToTheFolder) {
    ScratchDirectory scratch("shared_folders_same");
    fs::create_directory(scratch / "a");
    fs::create_directory(scratch / "b");
    const std::string file = scratch.WriteFile("f", "");
    EXPECT_TRUE(SameFolder(scratch / "a", scratch / "a"));
    // A path through b and .. still reaches a, so names are resolved rather than compared as text.
    EXPECT_TRUE(SameFolder(scratch / "a", scratch.Path() + kPathSeparator + "b" +
                                              kPathSeparator + ".." + kPathSeparator + "a"));
    EXPECT_FALSE(SameFolder(scratch / "a", scratch / "b"));
    // A file, even against itself, and a missing folder both give false.
    EXPECT_FALSE(SameFolder(file, file)) << "a file is no folder";
    EXPECT_FALSE(SameFolder(scratch / "a", scratch / "missing"));
}

}  // namespace
