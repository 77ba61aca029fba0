// tavkproject over code no one in this project wrote: the googletest sources that Debian
// ships, through the compilation database CMake writes for them. It must list exactly the
// findings (file, line, column, check id, severity) that cppcheck reports when it reads the
// same database itself with the kit's engine options.
//
// Left out on both sides: the engine's whole-program checks (ids "ctu..."). The engine runs
// them over each translation unit when it analyses one source, as the kit has it do, and
// over the units of the whole run when it reads a database, so they differ by the engine's
// mode, not by how the database was read. kit_differential_test compares them source by
// source.

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "gtest/gtest.h"
#include "kit/findings.h"
#include "kit/kit_files.h"
#include "kit_fixture.h"

namespace fs = std::filesystem;

namespace {

const char kGoogletest[] = "/usr/src/googletest";

/// The lines of `text` that hold no finding of a whole-program check: none with ":ctu" (the
/// form of the template and of the findings below) or " ctu" (of the listing) before the id.
std::multiset<std::string> Lines(const std::string& text) {
    std::multiset<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const bool wholeProgram = line.find(":ctu") != std::string::npos ||
                                  line.find(" ctu") != std::string::npos;
        if (!line.empty() && !wholeProgram) lines.insert(line);
    }
    return lines;
}

/// Every finding of the findings files under `folder`, one line each in the form of the
/// engine's template below.
std::multiset<std::string> KitFindings(const std::string& folder) {
    std::string text;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".findings") continue;
        std::vector<Finding> findings;
        std::string problem;
        EXPECT_TRUE(ReadFindingsFile(entry.path().string(), findings, problem)) << problem;
        for (const Finding& f : findings) {
            text += f.file + ":" + std::to_string(f.line) + ":" + std::to_string(f.column) + ":" +
                    f.checkId + ":" + f.severity + "\n";
        }
    }
    return Lines(text);
}

TEST(ProjectDifferential, GoogletestThroughItsDatabaseGivesTheFindingsOfCppcheckOnIt) {
    if (!fs::exists(std::string(kGoogletest) + "/CMakeLists.txt")) {
        GTEST_SKIP() << "no googletest sources under " << kGoogletest;
    }
    const std::string cppcheck = FindOnPath("cppcheck");
    const std::string cmake = FindOnPath("cmake");
    ASSERT_FALSE(cppcheck.empty() || cmake.empty()) << "cppcheck and cmake must be installed";
    KitFixture zar("project_differential", "ZAR");
    KitFixture zoded("project_differential_cxx", "ZODED");
    const std::string build = zar.Path("build");
    const CapturedRun configured = RunCaptured(
        cmake, {"-S", kGoogletest, "-B", build, "-DCMAKE_EXPORT_COMPILE_COMMANDS=ON"},
        zar.Root(), zar.Path("cmake.out"), zar.Path("cmake.err"), 300000);
    ASSERT_EQ(configured.status, 0u) << ReadWholeFile(zar.Path("cmake.err"));
    const std::string database = build + "/compile_commands.json";

    const CapturedRun project =
        RunCaptured(fs::absolute("tavkproject").string(), {"-o", "out", "-jobs", "2", database},
                    zar.Root(), zar.Path("project.out"), zar.Path("project.err"), 600000);
    ASSERT_EQ(project.status, 0u) << ReadWholeFile(zar.Path("project.err"));

    const CapturedRun direct = RunCaptured(
        cppcheck,
        {"--project=" + database, "-q", "--enable=warning", "--max-configs=1",
         "--suppress=toomanyconfigs", "--template={file}:{line}:{column}:{id}:{severity}"},
        zar.Root(), zar.Path("direct.out"), zar.Path("direct.txt"), 600000);
    ASSERT_EQ(direct.status, 0u) << ReadWholeFile(zar.Path("direct.txt"));

    const std::multiset<std::string> expected = Lines(ReadWholeFile(zar.Path("direct.txt")));
    EXPECT_EQ(KitFindings(zar.Path("out")), expected);
    EXPECT_EQ(Lines(ReadWholeFile(zar.Path("out/warnings.txt"))).size(), expected.size());
    EXPECT_GT(expected.size(), 5u) << "the comparison should rest on real findings";
}

}  // namespace
