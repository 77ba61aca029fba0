// The kit on a machine that other users share: an output folder every user may write, and a
// second, unprivileged user who plants names in it before a root run.

#include <filesystem>
#include <string>
#include <vector>

#include "environment/paths.h"
#include "gtest/gtest.h"
#include "kit/findings.h"
#include "kit_fixture.h"
#include "support/platform/second_user.h"

namespace fs = std::filesystem;

namespace {

// Only the file's owner may read this text; the checks look for its "root only" words in the run's
// output and in each listed file, and compare the whole file after the run to see it unchanged.
const char kSecret[] = "root only: not to be overwritten or shown\n";
// The one key FindingKeys should give for the sample project's main.c: path from the root, line,
// message number and check id.
const char kNullDereference[] = "project/src/core/main.c:14: [152 nullPointer]";

/// The names of the kit's output for `source` in an output folder, with the names that
/// earlier versions wrote their parts under: whatever a second user may plant.
std::vector<std::string> OutputNames(const std::string& source) {
    // Each of the four output names goes in twice, plain and with ".part" (8 names), then the
    // stem's ".findings.engine", then five names built on FileNamePart of the source, so 14 names
    // in all.
    const std::string stem = OutputNameStem(source);
    std::vector<std::string> names;
    for (const std::string& file : {stem + ".findings", stem + ".html", std::string("warnings.txt"),
                                    std::string("warnings.html")}) {
        names.push_back(file);
        names.push_back(file + ".part");
    }
    names.push_back(stem + ".findings.engine");
    const std::string plain = FileNamePart(source);
    for (const char* suffix : {".findings", ".findings.part", ".findings.engine", ".html",
                               ".html.part"}) {
        names.push_back(plain + suffix);
    }
    return names;
}

/// The names in `folder` that start with `prefix`.
std::vector<std::string> NamesStartingWith(const std::string& folder, const std::string& prefix) {
    // Only the folder's own entries are read, not those of its subfolders.
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // compare(0, n, prefix) is zero only when the name begins with the whole prefix; a shorter
        // name compares unequal.
        if (name.compare(0, prefix.size(), prefix) == 0) found.push_back(name);
    }
    return found;
}

struct PlantedKind {
    std::string name;
    std::string plant;  ///< shell commands run as the second user; "$n" is each name
    bool listed;        ///< the run replaces the planted name and lists the findings
};

// A link to the owner-only file, a FIFO (opening one can block until its other end opens, which
// the one-minute timeout shows), and a folder, which the run cannot replace and must refuse.
const PlantedKind kPlantedKinds[] = {
    {"link_to_a_root_only_file", "ln -s \"$secret\" \"$n\"", true},
    {"fifo", "mkfifo \"$n\"", true},
    {"folder", "mkdir \"$n\"", false},
};

class KitPlantedNames : public testing::TestWithParam<PlantedKind> {};

TEST_P(KitPlantedNames, AreNeverFollowedOpenedOrWaitedOn) {
    const PlantedKind& kind = GetParam();
    TestUser attacker;
    std::string why;
    if (!GetTestUser(1, attacker, why)) GTEST_SKIP() << why;
    KitFixture kit("kit_planted_" + kind.name);
    const std::string shared = kit.Path("shared");
    fs::create_directories(shared);
    // Mode 1777 lets every user create entries while the sticky bit keeps them from removing or
    // renaming those of others.
    fs::permissions(shared, static_cast<fs::perms>(01777));
    ASSERT_TRUE(OpenPathToEveryone(shared));
    const std::string secret = kit.WriteFile("secret", kSecret);
    // Mode 0600; the bits are compared again after the run, so a permission change made through a
    // planted link shows.
    fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write);
    const std::string source = kit.Path("project/src/core/main.c");

    // The script's $0 is "plant", $1 the shared folder and $2 the secret; after shift 2 the names
    // are the positional parameters "for n" walks, and any failed plant command exits 1, which the
    // status check below catches.
    std::vector<std::string> plant = {"-c",
                                      "cd \"$1\" && secret=$2 && shift 2 && for n; do " +
                                          kind.plant + " || exit 1; done",
                                      "plant", shared, secret};
    const std::vector<std::string> names = OutputNames(source);
    plant.insert(plant.end(), names.begin(), names.end());
    // CommandAsUser gives a whole command line: its first element is the program to start and the
    // rest are that program's arguments.
    const std::vector<std::string> asAttacker = CommandAsUser(attacker, "/bin/sh", plant);
    const std::vector<std::string> arguments(asAttacker.begin() + 1, asAttacker.end());
    const CapturedRun planted = RunCaptured(asAttacker[0], arguments, shared,
                                            kit.Path("plant.out"), kit.Path("plant.err"));
    ASSERT_EQ(planted.status, 0u) << ReadWholeFile(kit.Path("plant.err"));

    const std::string via = kit.WriteFile("shared.via", "-op \"@ROOT@/shared\"\n");
    // 60000 ms, well under the default 300000, so a run blocked on a FIFO ends within a minute and
    // reports timedOut.
    const KitFixture::Result result =
        kit.RunTavk({"ZAR", "-ip", "test", "-via", via, "-source", source}, 60000);
    EXPECT_FALSE(result.run.timedOut) << "a planted name made the run wait";
    EXPECT_EQ(ReadWholeFile(secret), kSecret) << "written through a planted link";
    EXPECT_EQ(fs::status(secret).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(result.output.find("root only"), std::string::npos);
    // Names starting with ".tavk-" are new files the run made in the output folder; none may
    // remain afterwards.
    EXPECT_EQ(NamesStartingWith(shared, ".tavk-"), std::vector<std::string>())
        << "a new file was left behind";
    if (kind.listed) {
        EXPECT_EQ(result.run.status, 0u) << result.error;
        for (const std::string& file : {FindingsFileName(shared, source),
                                        AnnotatedSourceName(shared, source),
                                        shared + "/warnings.txt", shared + "/warnings.html"}) {
            // symlink_status does not follow links, so a planted link left in place fails even
            // when its target is a regular file.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << file;
            EXPECT_EQ(ReadWholeFile(file).find("root only"), std::string::npos) << file;
        }
        EXPECT_EQ(kit.FindingKeys(ReadWholeFile(shared + "/warnings.txt")),
                  std::vector<std::string>{kNullDereference});
    } else {
        // For a planted folder the run must fail and name the findings file it could not replace.
        EXPECT_NE(result.error.find("cannot replace '" + FindingsFileName(shared, source) + "'"),
                  std::string::npos)
            << result.error;
    }
}

// Each kind's name field names its test, as in Kinds/KitPlantedNames.fifo.
INSTANTIATE_TEST_SUITE_P(Kinds, KitPlantedNames, testing::ValuesIn(kPlantedKinds),
                         [](const testing::TestParamInfo<PlantedKind>& param) {
                             return param.param.name;
                         });

}  // namespace
