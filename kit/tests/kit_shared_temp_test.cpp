// The kit installed for every user: its temp folder is shared (mode 1777), and each user's
// runs keep their findings and pages in a folder of their own there. Runs as root with a
// second, ordinary user; skipped otherwise.

#include <filesystem>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "kit_fixture.h"
#include "support/platform/second_user.h"

namespace fs = std::filesystem;

namespace {

const char kNullDereference[] = "project/src/core/main.c:14: [152 nullPointer]";
const std::vector<std::string> kPlantedBugs = {
    kNullDereference,
    "project/src/core/inventory.c:24: [33 arrayIndexOutOfBounds]",
    "project/src/core/inventory.c:34: [147 memleak]",
    "project/src/io/load items.c:12: [306 uninitvar]",
    "project/src/io/load items.c:23: [147 memleak]",
};

// Root runs over the sample project with the default output folder, then an ordinary user
// does: each finds every planted bug in a listing of their own. An rc file that another user
// placed in the shared temp folder changes neither run.
TEST(KitSharedTemp, AnOrdinaryUserAfterRootListsItsFindings) {
    TestUser user;
    TestUser other;
    std::string why;
    if (!GetTestUser(1, user, why) || !GetTestUser(2, other, why)) GTEST_SKIP() << why;
    KitFixture kit("kit_shared_temp");
    // The via files without -op: everything goes to the default output folder.
    kit.WriteFile("project/project.via", "-maxerrors 50\n");
    kit.WriteFile("project/core.via", "-i \"@ROOT@/project/include\"\n");
    kit.WriteFile("project/io.via", "-i \"@ROOT@/project/include\"\n-d TRACE_LOADS\n");
    fs::permissions(kit.Temp(), fs::perms::all | fs::perms::sticky_bit);
    // The run via file's folder (TMP) is shared by both users, as /tmp is.
    fs::permissions(kit.Path("tmp"), fs::perms::all | fs::perms::sticky_bit);
    ASSERT_TRUE(OpenPathToEveryone(kit.Path("project")));
    ASSERT_TRUE(OpenPathToEveryone(fs::absolute("tavk").string()));

    const std::vector<std::string> arguments = {"ZAR", "-ip", "test", "-via",
                                                kit.Path("project/project.via"), "-list",
                                                "sources.lst"};
    const std::string capture = kit.Path("capture.");
    const std::vector<std::string> plant =
        CommandAsUser(other, "/bin/sh", {"-c", "echo '-nomsg 152' >'" + kit.Temp() + "/.zarrc'"});
    const CapturedRun plantedByOther = RunCaptured(plant[0], {plant.begin() + 1, plant.end()},
                                                   kit.Root(), capture + "out", capture + "err");
    ASSERT_EQ(plantedByOther.status, 0u) << "the other user could not place its rc file";

    const KitFixture::Result root = kit.RunTavk(arguments);
    ASSERT_EQ(root.run.status, 0u) << root.error;
    const std::vector<std::string> command =
        CommandAsUser(user, fs::absolute("tavk").string(), arguments);
    const CapturedRun ordinary = RunCaptured(command[0], {command.begin() + 1, command.end()},
                                             kit.Path("project"), capture + "out",
                                             capture + "err", 300000);
    EXPECT_EQ(ordinary.status, 0u) << ReadWholeFile(capture + "err");

    const std::string rootListing = kit.Temp() + "/tavk-0/warnings.txt";
    const std::string userListing =
        kit.Temp() + "/tavk-" + std::to_string(user.uid) + "/warnings.txt";
    EXPECT_EQ(kit.FindingKeys(ReadWholeFile(rootListing)), kPlantedBugs) << "root's listing";
    EXPECT_EQ(kit.FindingKeys(ReadWholeFile(userListing)), kPlantedBugs) << "the user's listing";
    EXPECT_FALSE(fs::exists(kit.Temp() + "/warnings.txt")) << "a listing in the shared folder";
}

}  // namespace
