// The clang static analyzer through the kit against clang run directly: with clang as the
// only engine, Tavk and the kit list exactly the (file, line, checker) that
// "clang --analyze --analyzer-output sarif" reports on each source with the same flags.
// The sources: a sample of the googletest sources Debian ships (clean code that clang must
// not be made to report on) and a small C++ source with defects only a path shows.

#include <algorithm>
#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "gtest/gtest.h"
#include "kit/findings.h"
#include "kit/kit_files.h"
#include "kit_fixture.h"

namespace fs = std::filesystem;

namespace {

const std::string kGoogletest = kGoogletestFolder;
const std::string kDefine = kGoogletestDefine;
/// The smaller googletest sources: gtest.cc alone takes clang more than a minute.
const char* const kSample[] = {"gtest-assertion-result.cc", "gtest-matchers.cc",
                               "gtest-test-part.cc", "gtest-typed-test.cc", "gtest-port.cc",
                               "gtest-filepath.cc"};

const char kPathDefects[] =
    "#include <cstdlib>\n"
    "struct Box { int size; };\n"
    "int Area(int k) {\n"
    "    Box *box = nullptr;\n"
    "    if (k > 3) box = new Box{k};\n"
    "    return box->size;\n"
    "}\n"
    "int Scale(int k) {\n"
    "    int *copy = static_cast<int *>(std::malloc(sizeof(int)));\n"
    "    if (copy == nullptr || k == 0) return 0;\n"
    "    *copy = k;\n"
    "    return 100 / (k - *copy);\n"
    "}\n";

/// "file:line:checker" of each result of a SARIF report clang wrote, sorted.
std::vector<std::string> DirectResults(const std::string& report) {
    std::vector<std::string> lines;
    const nlohmann::json log = nlohmann::json::parse(report, nullptr, false);
    if (log.is_discarded()) return {"(no SARIF log)"};
    for (const nlohmann::json& run : log.at("runs")) {
        for (const nlohmann::json& result : run.value("results", nlohmann::json::array())) {
            const nlohmann::json& place = result.at("locations").at(0).at("physicalLocation");
            std::string uri = place.at("artifactLocation").at("uri").get<std::string>();
            if (uri.compare(0, 7, "file://") == 0) uri.erase(0, 7);
            lines.push_back(uri + ":" +
                            std::to_string(place.at("region").at("startLine").get<int>()) + ":" +
                            result.at("ruleId").get<std::string>());
        }
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

TEST(KitClangDifferential, FindingsEqualThoseOfClangRunDirectly) {
    const std::string clang = FindOnPath("clang");
    if (clang.empty()) GTEST_SKIP() << "clang is not on the PATH";
    KitFixture kit("kit_clang_differential", "ZODED");
    std::vector<std::string> sources = {kit.WriteFile("project/path_defects.cc", kPathDefects)};
    for (const char* name : kSample) {
        const std::string source = std::string(kGoogletest) + "/src/" + name;
        if (fs::exists(source)) sources.push_back(source);
    }
    const std::string include = std::string(kGoogletest) + "/include";
    ScopedVariable engines("TAVK_KIT_ENGINES", "clang");
    const KitFixture::Result run = RunTavkOverGoogletest(kit, sources);
    ASSERT_EQ(run.run.status, 0u) << run.error;

    size_t total = 0;
    for (const std::string& source : sources) {
        const std::string report = kit.Path("direct.sarif");
        const CapturedRun direct = RunCaptured(
            clang,
            {"--analyze", "--analyzer-output", "sarif", "-x", "c++", "-D" + std::string(kDefine),
             "-I" + include, "-I" + std::string(kGoogletest), "-o", report, source},
            kit.Path("project"), kit.Path("direct.out"), kit.Path("direct.err"), 300000);
        ASSERT_TRUE(direct.started && !direct.timedOut && direct.status == 0) << source;

        std::vector<Finding> findings;
        std::string problem;
        ASSERT_TRUE(ReadFindingsFile(FindingsFileName(kit.Path("out"), source), findings, problem))
            << problem;
        std::vector<std::string> kitLines;
        for (const Finding& f : findings) {
            kitLines.push_back(f.file + ":" + std::to_string(f.line) + ":" + f.checkId);
        }
        std::sort(kitLines.begin(), kitLines.end());
        EXPECT_EQ(kitLines, DirectResults(ReadWholeFile(report))) << source;
        total += findings.size();
    }
    EXPECT_GE(total, 2u) << "the comparison should rest on real findings";
}

}  // namespace
