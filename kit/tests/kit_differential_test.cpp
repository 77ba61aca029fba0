// The kit over code no one in this project wrote: the googletest sources that Debian ships.
// Through Tavk, the kit must report exactly the findings (file, line, check id) that
// cppcheck reports when run directly on each source with the same defines and include
// folders and the kit's documented engine options.

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "gtest/gtest.h"
#include "kit/findings.h"
#include "kit/kit_files.h"
#include "kit_fixture.h"

namespace fs = std::filesystem;

namespace {

const std::string kGoogletest = kGoogletestFolder;
const std::string kDefine = kGoogletestDefine;

/// The googletest sources, less the one that includes all the others.
std::vector<std::string> Sources() {
    std::vector<std::string> sources;
    std::error_code error;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(std::string(kGoogletest) + "/src", error)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".cc" && name != "gtest-all.cc") {
            sources.push_back(entry.path().string());
        }
    }
    std::sort(sources.begin(), sources.end());
    return sources;
}

std::vector<std::string> SortedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

TEST(KitDifferential, GoogletestFindingsEqualThoseOfCppcheckRunDirectly) {
    const std::vector<std::string> sources = Sources();
    if (sources.empty()) GTEST_SKIP() << "no googletest sources under " << kGoogletest;
    const std::string cppcheck = FindOnPath("cppcheck");
    ASSERT_FALSE(cppcheck.empty()) << "cppcheck is not installed";

    KitFixture kit("kit_differential", "ZODED");
    const std::string include = std::string(kGoogletest) + "/include";
    const KitFixture::Result run = RunTavkOverGoogletest(kit, sources);
    ASSERT_EQ(run.run.status, 0u) << run.error;

    size_t total = 0;
    for (const std::string& source : sources) {
        const std::string report = kit.Path("direct.txt");
        const CapturedRun direct = RunCaptured(
            cppcheck,
            {"-q", "--enable=warning", "--max-configs=1", "--suppress=toomanyconfigs",
             "--language=c++", "-D" + std::string(kDefine), "-I" + include,
             "-I" + std::string(kGoogletest), "--template={file}:{line}:{id}", source},
            kit.Path("project"), kit.Path("direct.out"), report, 300000);
        ASSERT_TRUE(direct.started && !direct.timedOut && direct.status == 0) << source;

        std::vector<Finding> findings;
        std::string problem;
        ASSERT_TRUE(ReadFindingsFile(FindingsFileName(kit.Path("out"), source), findings, problem))
            << problem;
        std::string kitLines;
        for (const Finding& f : findings) {
            kitLines += f.file + ":" + std::to_string(f.line) + ":" + f.checkId + "\n";
        }
        EXPECT_EQ(SortedLines(kitLines), SortedLines(ReadWholeFile(report))) << source;
        total += findings.size();
    }
    EXPECT_GT(total, 10u) << "the comparison should rest on real findings";
}

}  // namespace
