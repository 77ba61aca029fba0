/*
 * Tests MakePrivateFolder. It creates a missing folder that only its owner may use and accepts an
 * existing one without touching its contents. It reports kCannotCreate when a parent folder is
 * missing, and kNotPrivate for a file, a folder others may enter, or a symbolic link. Permission
 * and link cases run only on POSIX, which OnPosix tells by an empty program file suffix.
 */
#include "platform/private_folder.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/platform/captured_run.h"
#include "support/scratch_directory.h"

namespace fs = std::filesystem;

namespace {

bool OnPosix() { return std::string(ProgramFileSuffix()).empty(); }

TEST(MakePrivateFolder, MakesAFolderOnlyItsUserMayUseAndTakesItAgain) {
    ScratchDirectory scratch("private_folder");
    const std::string folder = scratch / "cache";
    EXPECT_EQ(MakePrivateFolder(folder), PrivateFolderState::kReady);
    EXPECT_TRUE(fs::is_directory(folder));
    if (OnPosix()) {
        // Masking with perms::all compares only the nine permission bits. The result must be
        // owner_all even though the process umask could have cut bits.
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all)
            << "whatever the umask";
    }
    std::ofstream(folder + "/kept") << "kept\n";
    EXPECT_EQ(MakePrivateFolder(folder), PrivateFolderState::kReady);
    EXPECT_TRUE(fs::exists(folder + "/kept")) << "an existing folder is taken as it is";
    EXPECT_EQ(MakePrivateFolder(scratch / "missing/cache"), PrivateFolderState::kCannotCreate);
}

TEST(MakePrivateFolder, RefusesWhatIsNotAPrivateFolderOfTheUser) {
    ScratchDirectory scratch("private_folder_refused");
    std::ofstream(scratch / "file") << "a file\n";
    fs::create_directory(scratch / "target");
    struct Case {
        const char* name;
        bool posixOnly;
        void (*make)(const std::string& path, const std::string& target);
    };
    const Case cases[] = {
        {"file", false, [](const std::string&, const std::string&) {}},
        {"open", true,
         [](const std::string& path, const std::string&) {
             fs::create_directory(path);
             // Adding only others_exec is enough to make the folder count as not private.
             fs::permissions(path, fs::perms::owner_all | fs::perms::others_exec);
         }},
        {"link", true,
         [](const std::string& path, const std::string& target) {
             // The target itself is private, so the refusal rests on the path being a link and not
             // on the target's mode.
             fs::permissions(target, fs::perms::owner_all);
             fs::create_directory_symlink(target, path);
         }},
    };
    for (const Case& c : cases) {
        if (c.posixOnly && !OnPosix()) continue;
        c.make(scratch / c.name, scratch / "target");
        EXPECT_EQ(MakePrivateFolder(scratch / c.name), PrivateFolderState::kNotPrivate) << c.name;
    }
    // No case may have written anything into the link's target.
    EXPECT_TRUE(fs::is_empty(scratch / "target"));
}

}  // namespace
